/*
 * Makes the screen's canvas and panels and, in a second step, joins their buttons to the
 * controller. BuildIDELayout creates the objects and returns pointers to them in an IDELayout,
 * without adding click listeners itself. AssignHandles follows once the controller exists: it
 * gives the handles to the panels and buttons and adds the listeners. Names and the order of
 * creation matter, because the ending panel copies the size and place of its back button from the
 * running panel's EditingButton, which must therefore be there first.
 */
#include "creation/screen/ide_layout.h"

#include "creation/screen/ide_config.h"
#include "creation/screen/interaction/interaction_panel.h"
#include "engine/ui/canvas.h"
#include "framework/ui/back_button.h"
#include "framework/ui/screen_widgets.h"
#include "stage/scene/stage_controller.h"

namespace {

using namespace screen_widgets;
using glm::vec2;
using glm::vec4;

constexpr vec4 DIM{0.0f, 0.0f, 0.0f, 0.55f};
constexpr vec2 STAGE_SIZE{580.0f, 435.0f};
constexpr float STAGE_TOP = 96.0f;  // from the screen's top, leaving a row for the buttons
constexpr float EDITOR_WIDTH_GUESS = 420.0f;  // until the editor is built
constexpr float TOP_ROW_Y = -44.0f;
constexpr vec2 ICON_BUTTON{72.0f, 72.0f};

// Pivot and anchor at the same corner of the parent, so position is the
// distance from it.
engine::RectTransform* Corner(engine::RectTransform* rect, vec2 corner) {
    rect->SetAnchors(corner, corner);
    rect->SetPivot(corner);
    return rect;
}

engine::GameObject* MakeCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("WSCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1024.0f, 768.0f};
    // Only the height sets the scale, so the canvas is 768 units high on any screen and its width
    // varies: 2400 by 1080 pixels gives a factor of 1.406 and about 1707 units across. The 384 in
    // BuildIDELayout relies on this.
    scaler->matchWidthOrHeight = 1.0f;
    canvas->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

RunningPanel* MakeRunningPanel(engine::RectTransform* stage, bool phone) {
    engine::RectTransform* root = Stretch("RunningPanel", stage);
    auto* panel = root->gameObject()->AddComponent<RunningPanel>();
    // Dark bands beside the stage: on a wide screen the running stage leaves
    // the sides, which nothing else draws while it runs.
    for (float side : {0.0f, 1.0f}) {
        // Anchored along one side of the stage with the pivot on the band's facing edge: the left
        // band (side 0) has pivot x 1, so its right edge meets the stage's left and its 4096 units
        // run outwards. A height of 0 means the stage's full height.
        engine::RectTransform* band =
            Rect(side == 0.0f ? "LeftBand" : "RightBand", root, {0, 0}, {0, 0}, {0, 0});
        band->SetAnchors({side, 0.0f}, {side, 1.0f});
        band->SetPivot({1.0f - side, 0.5f});
        band->SetSizeDelta({4096.0f, 0.0f});
        band->SetAnchoredPosition({0.0f, 0.0f});
        Paint(band, {0.1f, 0.12f, 0.16f, 1.0f}, false);
    }
    const vec2 size = phone ? vec2(88, 88) : vec2(96, 96);
    const float y = phone ? -24.0f : -16.0f;
    UIButton* editing = SilentButton("EditingButton", root, {0, 0}, {0, 0}, size, GREY, "停止", 26);
    Corner(engine::RectTransform::Of(*editing->gameObject()), {0, 1})
        ->SetAnchoredPosition({phone ? 20.0f : 16.0f, y});
    UIButton* prev =
        SilentButton("PrevSceneButton", root, {0, 0}, {0, 0}, size, BLUE, "上一幕", 22);
    // The three items on the right are placed by their right edges, 216, 112 and 8 units in. At 96
    // wide they stand 8 apart, at the phone's 88 they stand 16 apart; wider than 104 they would
    // overlap.
    Corner(engine::RectTransform::Of(*prev->gameObject()), {1, 1})->SetAnchoredPosition({-216, y});
    panel->prevSceneButton = prev->gameObject()->AddComponent<PrevSceneButton>();
    engine::RectTransform* index =
        Corner(Rect("SceneIndexPanel", root, {0, 0}, {0, 0}, size), {1, 1});
    index->SetAnchoredPosition({-112, y});
    Paint(index, WHITE, false);
    auto* number = index->gameObject()->AddComponent<SceneIndexPanel>();
    number->text = Label("Text", index, {0.5f, 0.5f}, {0, 0}, size, "1", 40);
    panel->sceneIndexPanel = number;
    UIButton* next =
        SilentButton("NextSceneButton", root, {0, 0}, {0, 0}, size, GREEN, "下一幕", 22);
    Corner(engine::RectTransform::Of(*next->gameObject()), {1, 1})->SetAnchoredPosition({-8, y});
    auto* nextButton = next->gameObject()->AddComponent<NextSceneButton>();
    nextButton->image = next->gameObject()->GetComponent<engine::Image>();
    panel->nextSceneButton = nextButton;
    root->gameObject()->SetActive(false);
    return panel;
}

EndingPanel* MakeEndingPanel(engine::GameObject& canvas, engine::RectTransform* stage,
                             RunningPanel& running) {
    engine::RectTransform* root = Stretch("EndingPanel", &canvas.transform());
    Paint(root, DIM);
    auto* panel = root->gameObject()->AddComponent<EndingPanel>();
    panel->endImage = engine::RectTransform::Of(
        *Label("EndImage", root, {0.5f, 0.5f}, {0, 90}, {480, 120}, "故事讲完啦", 64, WHITE)
             ->gameObject());
    panel->restartBtn = engine::RectTransform::Of(
        *SilentButton("RestartBtn", root, {0.5f, 0.5f}, {0, -60}, {220, 88}, GREEN, "再看一遍", 30)
             ->gameObject());
    // The lookup goes by name, so renaming the button in MakeRunningPanel means renaming it here
    // and in AssignHandles.
    engine::RectTransform* editing =
        engine::RectTransform::Of(*running.transform().Find("EditingButton")->gameObject());
    UIButton* back =
        SilentButton("BackBtn", root, {0, 0}, {0, 0}, editing->sizeDelta(), GREY, "返回", 26);
    panel->backBtn = Corner(engine::RectTransform::Of(*back->gameObject()), {0, 1});
    panel->backBtn->SetAnchoredPosition(editing->anchoredPosition());
    panel->editingBtn = editing;
    panel->wsCanvas = engine::RectTransform::Of(canvas);
    panel->stage = stage;
    root->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

IDELayout BuildIDELayout(bool phone) {
    IDELayout layout;
    layout.canvas = MakeCanvas();
    engine::Transform* canvas = &layout.canvas->transform();

    // 384 is half the canvas height: 384 - 96 - 217.5 puts the centre 70.5 above the middle and
    // the top edge at 288, which is 96 below the screen's top.
    engine::RectTransform* stage = Rect("Stage", canvas, {0.5f, 0.5f},
                                        {0, 384.0f - STAGE_TOP - STAGE_SIZE.y * 0.5f}, STAGE_SIZE);
    layout.stage = stage->gameObject()->AddComponent<StageController>();

    engine::RectTransform* right =
        Rect("RightPanel", canvas, {1, 0}, {0, 0}, {EDITOR_WIDTH_GUESS, 0});
    // Fixed to the right edge over the full height, with the pivot on that edge too, so a new
    // width moves only the left side. The size is set again below because with stretched anchors
    // the height is counted from the parent's, 0 meaning equal.
    right->SetAnchors({1, 0}, {1, 1});
    right->SetPivot({1, 0.5f});
    right->SetSizeDelta({EDITOR_WIDTH_GUESS, 0});
    // It takes the taps on the editor's empty parts, which would else reach the stage behind.
    Paint(right, {0.93f, 0.95f, 0.98f, 1.0f});
    layout.rightPanel = right->gameObject()->AddComponent<RightPanel>();

    engine::RectTransform* editing = Stretch("EditingPanel", canvas);
    layout.editingPanel = editing->gameObject();
    layout.interactionPanel = BuildInteractionPanel(*editing)->gameObject();
    UIButton* back =
        SilentButton("BackButton", editing, {0, 0}, {0, 0}, ICON_BUTTON, GREY, "返回", 24);
    Corner(engine::RectTransform::Of(*back->gameObject()), {0, 1})->SetAnchoredPosition({12, -8});
    back->audioId =
        IDEConfig::CLICK_SOUND;  // the app's click: these two have no handler sound of their own
    layout.backButton = back->gameObject()->AddComponent<BackButton>();
    UIButton* scenes =
        SilentButton("SceneButton", editing, {0, 0}, {0, 0}, {110, 80}, BLUE, "1", 40);
    Corner(engine::RectTransform::Of(*scenes->gameObject()), {0, 0})->SetAnchoredPosition({12, 24});
    layout.sceneButton = scenes->gameObject()->AddComponent<SceneButton>();
    layout.sceneButton->text = scenes->GetText();
    layout.startButton =
        SilentButton("StartButton", editing, {0, 0}, {0, 0}, {180, 100}, GREEN, "开始", 40);
    layout.startButton->audioId = IDEConfig::CLICK_SOUND;
    engine::RectTransform* start = engine::RectTransform::Of(*layout.startButton->gameObject());
    // Phones get the start button at mid-height by the left edge; tablets get it near the bottom
    // left corner, beyond the scene button, which ends at 12 + 110 = 122.
    if (phone) {
        start->SetAnchors({0, 0.5f}, {0, 0.5f});
        start->SetAnchoredPosition({100, 0});
    } else {
        start->SetAnchors({0, 0}, {0, 0});
        start->SetAnchoredPosition({302, 84});
    }

    UIButton* remove =
        SilentButton("RemoveButton", canvas, {0, 0}, {0, 0}, ICON_BUTTON, WHITE, "删除", 24);
    // Provisional: -(420 + 12) = -432 holds until the builder puts in the editor's real width.
    Corner(engine::RectTransform::Of(*remove->gameObject()), {1, 1})
        ->SetAnchoredPosition({-(EDITOR_WIDTH_GUESS + 12), -8});
    layout.removeButton = remove->gameObject()->AddComponent<RemoveButton>();
    layout.removeButton->image = remove->gameObject()->GetComponent<engine::Image>();
    layout.removeButton->SetIconActive(false);
    // Below the editing panel, so that the scene list's blocker dims it too.
    remove->transform().SetSiblingIndex(editing->GetSiblingIndex());

    layout.runningPanel = MakeRunningPanel(stage, phone);
    layout.endingPanel = MakeEndingPanel(*layout.canvas, stage, *layout.runningPanel);
    return layout;
}

// Call it once per layout: each call adds the listeners again, so a second one would make a tap
// run its handler twice.
void AssignHandles(const IDELayout& layout, const ScreenHandles& handles) {
    RunningPanel& running = *layout.runningPanel;
    running.handles = handles;
    running.prevSceneButton->handles = handles;
    running.nextSceneButton->handles = handles;
    running.sceneIndexPanel->handles = handles;
    layout.endingPanel->handles = handles;
    layout.sceneButton->handles = handles;
    layout.removeButton->handles = handles;
    layout.rightPanel->handles = handles;

    // Binds a handler to the UIButton on the component's own object, which must have one. The
    // listener tests that component before the call, and the handlers below use their captured
    // Refs without a test of their own, so what they capture must live as long as the component.
    auto bind = [](engine::Component* on, auto handler) {
        auto* button = on->gameObject()->GetComponent<UIButton>();
        engine::Ref<engine::Component> target = on;
        button->onClick().AddListener([target, handler] {
            if (target) handler();
        });
    };
    engine::Ref<RunningPanel> panel = &running;
    bind(running.prevSceneButton.get(), [panel] { panel->GotoPrevSceneHandler(); });
    bind(running.nextSceneButton.get(), [panel] { panel->GotoNextSceneHandler(); });
    // The running panel keeps no pointer to this button, hence the search by name and a listener
    // that tests the panel itself.
    if (engine::Transform* editing = running.transform().Find("EditingButton"))
        editing->gameObject()->GetComponent<UIButton>()->onClick().AddListener([panel] {
            if (panel) panel->EditingButtonHandler();
        });
    engine::Ref<EndingPanel> ending = layout.endingPanel;
    // The ending panel keeps its buttons as rects, so the UIButton is fetched here and serves as
    // the component that bind tests.
    bind(layout.endingPanel->restartBtn->gameObject()->GetComponent<UIButton>(),
         [ending] { ending->RestartButtonHandler(); });
    bind(layout.endingPanel->backBtn->gameObject()->GetComponent<UIButton>(),
         [ending] { ending->BackButtonHandler(); });
    engine::Ref<SceneButton> scene = layout.sceneButton;
    bind(layout.sceneButton, [scene] { scene->ClickHandler(); });
    engine::Ref<RemoveButton> remove = layout.removeButton;
    bind(layout.removeButton, [remove] { remove->ClickHandler(); });
}
