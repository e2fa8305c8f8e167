/*
 * Builds the lobby's course, menu, template and start pages and the cards of their rows in code,
 * and registers the builders under the template paths of both platforms. A builder returns a root
 * without a parent, and the names of its children matter, because parts of a page are looked up by
 * path. Pages and cards that get a script of their own here stay inactive while they are put
 * together, so the script is first activated with its parts and fields in place. The interactive
 * cards also get an animation made here, whose key distance has to match the snapping distance of
 * their list.
 */
#include "screens/lobby/course_page_templates.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/model.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "framework/core/assets_loader.h"
#include "framework/ui/screen_widgets.h"
#include "lessons/course/course_templates.h"
#include "screens/lobby/interactive_lesson_list_parts.h"
#include "screens/lobby/lobby_templates.h"
#include "screens/lobby/protocol_dialog.h"
#include "screens/lobby/ui_newbie_page.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using glm::vec4;
using namespace screen_widgets;

const vec4 kSky{0.56f, 0.79f, 0.96f, 1.0f};
const vec4 kOrange{0.98f, 0.62f, 0.25f, 1.0f};
const vec4 kGrey{0.82f, 0.84f, 0.88f, 1.0f};
const vec4 kCream{1.0f, 0.97f, 0.9f, 1.0f};
const vec4 kGold{1.0f, 0.82f, 0.3f, 1.0f};

constexpr const char* kCardAnimation = "Spines/InteractiveLesson/lesson_SkeletonData";

// A horizontal scroll area "ScrollView" with "Viewport/Content", its snapping
// component T on the scroll view.
template <class T>
T* MakeRow(Transform* parent, glm::vec2 position, glm::vec2 size) {
    RectTransform* view = Rect("ScrollView", parent, {0.5f, 0.5f}, position, size);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* viewport = Stretch("Viewport", view);
    Paint(viewport, CLEAR);  // takes the drags between the cards
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Content is anchored and pivoted at the left edge, so when it is made wider for more cards it
    // grows to the right and the first card keeps its place.
    RectTransform* content = Rect("Content", viewport, {0.0f, 0.5f}, {0, 0}, size);
    content->SetPivot({0.0f, 0.5f});
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = true;
    scroll->vertical = false;
    // Inertia is off so that the scroll rect does not go on gliding after a drag while T moves the
    // row to a card.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // T is added before its sRect is set, so the caller must keep the parent inactive until
    // MakeRow has returned, as MakeNewbiePage does.
    T* row = view->gameObject()->AddComponent<T>();
    row->sRect = scroll;
    return row;
}

// ---- the beginner course ----

// The place of the guide character, whose dressed picture the page puts in.
void MakeGuideCharacter(Transform* parent) {
    RectTransform* body = Rect("KBody", parent, {0.5f, 0.5f}, {0, 70}, {240, 360});
    // Just the image is disabled, not the object: KBody can still be found by path, and no blank
    // white box shows before the picture is put in.
    Paint(body, vec4(1.0f), false)->SetEnabled(false);
}

GameObject* MakeNewbieItem() {
    RectTransform* root = Rect("NewbieItem", nullptr, {0.0f, 0.5f}, {0, 0}, {360, 480});
    root->gameObject()->SetActive(false);
    Paint(root, kCream);
    root->gameObject()->AddComponent<UIButton>();
    MakeGuideCharacter(root);
    // Lock, Gift_Close and Gift_Open share the middle of this panel and are all left active; the
    // builder does not choose between them.
    RectTransform* panel = Rect("Panel", root, {0.5f, 0.0f}, {0, 70}, {120, 100});
    RectTransform* lock = Rect("Lock", panel, {0.5f, 0.5f}, {0, 0}, {80, 90});
    Paint(lock, {0.45f, 0.47f, 0.52f, 1}, false);
    Paint(Rect("Shackle", lock, {0.5f, 1.0f}, {0, 10}, {50, 30}), {0.6f, 0.62f, 0.66f, 1}, false);
    RectTransform* closed = Rect("Gift_Close", panel, {0.5f, 0.5f}, {0, 0}, {96, 80});
    Paint(closed, {0.95f, 0.4f, 0.45f, 1}, false);
    Paint(Rect("Ribbon", closed, {0.5f, 0.5f}, {0, 0}, {18, 80}), kGold, false);
    RectTransform* open = Rect("Gift_Open", panel, {0.5f, 0.5f}, {0, -10}, {96, 60});
    Paint(open, {0.95f, 0.4f, 0.45f, 1}, false);
    Paint(Rect("Star", open, {0.5f, 1.0f}, {0, 30}, {40, 40}), kGold, false);
    // Added after the parts above, so they exist when the root is activated and the component
    // wakes.
    root->gameObject()->AddComponent<NewbieItem>();
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

GameObject* MakeNewbieEndItem() {
    // The same size and anchor as NewbieItem, so it fits the row as one more card, but it carries
    // no NewbieItem component and code that walks the cards must expect that.
    RectTransform* root = Rect("NewbieEndItem", nullptr, {0.0f, 0.5f}, {0, 0}, {360, 480});
    Paint(root, {1.0f, 1.0f, 1.0f, 0.5f});
    root->gameObject()->AddComponent<UIButton>();
    Label("Words", root, {0.5f, 0.5f}, {0, 0}, {300, 80}, "更多课程，敬请期待", 28);
    return root->gameObject();
}

GameObject* MakeNewbiePage() {
    RectTransform* root = Stretch("UINewbiePage", nullptr);
    // Kept inactive until the row has both its scroll rect and its smoothing.
    root->gameObject()->SetActive(false);
    Paint(Stretch("Bg", root), kSky, false);
    Label("Title", root, {0.5f, 1.0f}, {0, -60}, {400, 60}, "新手课程", 36);
    auto* row = MakeRow<NewbieScrollView>(root, {0, -30}, {1024, 540});
    row->smoothing = 3.0f;
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// ---- the interactive course ----

engine::SkeletonAnimation* CardAnimation(const char* name, Transform* parent, glm::vec2 position,
                                         vec4 colour) {
    RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, position, {56, 56});
    Paint(rect, colour, false);
    auto* spine = rect->gameObject()->AddComponent<engine::SkeletonAnimation>();
    // The markers of a card share this one skeleton asset; name, place and colour are what tell
    // them apart.
    spine->skeletonData = AssetsLoader::Load<engine::SkeletonDataAsset>(kCardAnimation);
    // A marker starts hidden, so a new card shows none until one is switched on by name.
    rect->gameObject()->SetActive(false);
    return spine;
}

// A card's pose along the row, by its place from 0 to 1 (the state "scroll"):
// in the centre at full size, the cards beside it a card and a gap apart at 0.8.
constexpr float kCardStep = 490.0f;

std::shared_ptr<const engine::Model> CardPoseModel() {
    using InteractiveLessonListPage::ScrollView;
    auto model = std::make_shared<engine::Model>();
    model->name = "InteractiveLessonCellPose";
    model->nodes.push_back({});
    model->nodes[0].name = "InteractiveLessonCell";
    model->animatedNodes = {0};
    // The keys must rise, so the interval has to lie between 0 and 0.5. With 0.2, for example, the
    // times would be 0, 0.3, 0.5, 0.7 and 1.
    const float step = ScrollView::CELL_INTERVAL;
    const std::vector<float> times{0.0f, 0.5f - step, 0.5f, 0.5f + step, 1.0f};
    // Both channels drive node 0 and start without values; the loop adds one value per time, which
    // keeps the two lists equally long.
    engine::Model::Channel place{0, engine::Model::Channel::Path::Position, times, {}};
    engine::Model::Channel size{0, engine::Model::Channel::Path::Scale, times, {}};
    for (float t : times) {
        // One interval away from the centre is one card step. With an interval of 0.2, time 0.3
        // gives -490, 0.5 gives 0 and time 1 gives 0.5 / 0.2 * 490 = 1225.
        place.values.emplace_back((t - 0.5f) / step * kCardStep, 0.0f, 0.0f, 0.0f);
        // The exact comparison holds because the middle time is the literal 0.5f itself, not a
        // computed value. At 0.8 a 460 wide neighbour is 368 wide, so its near edge lies at 490 -
        // 184 = 306, which is 76 from the centre card's edge at 230.
        const float scale = t == 0.5f ? 1.0f : 0.8f;
        size.values.emplace_back(scale, scale, scale, 0.0f);
    }
    // The clip lasts 1.0, the same length the controller gives its state, so a card's place from 0
    // to 1 can serve directly as the time in the clip. Change one length and the other must
    // follow.
    model->clips.push_back({InteractiveLessonListPage::Cell::SCROLL_STATE, 1.0f, {place, size}});
    return model;
}

std::shared_ptr<const engine::AnimatorController> CardPoseController() {
    std::string error;
    auto controller = engine::AnimatorController::Parse(
        R"({ "layers": [ { "name": "Base Layer", "weight": 1, "entry": "scroll",
             "states": [ { "name": "scroll", "length": 1.0, "loop": false } ] } ] })",
        "InteractiveLessonCell", &error);
    // A failed parse is logged and the null controller is still returned to the card's builder.
    if (!controller) engine::Log::Error("The card pose does not read: {}", error);
    return controller;
}

GameObject* MakeInteractiveCell() {
    using InteractiveLessonListPage::Cell;
    RectTransform* root = Rect("InteractiveLessonCell", nullptr, {0.5f, 0.5f}, {0, 0}, {460, 420});
    root->gameObject()->SetActive(false);
    Paint(Rect("BG", root, {0.5f, 0.5f}, {0, 0}, {460, 1500}), {1, 1, 1, 0.0f}, false);
    Paint(root, kCream);
    root->gameObject()->AddComponent<UIButton>();
    RectTransform* image = Rect("Image", root, {0.5f, 1.0f}, {0, -150}, {420, 260});
    Paint(Rect("Preview", image, {0.5f, 0.5f}, {0, 0}, {420, 260}), kGrey, false);
    // The mask lies over the preview and starts fully transparent, so the card looks unlocked
    // until the mask is given a colour.
    Paint(Rect("LockerMask", image, {0.5f, 0.5f}, {0, 0}, {420, 260}), CLEAR, false);
    CardAnimation("lessonUnlocking", image, {170, 100}, kGold);
    CardAnimation("lessonCompleted", image, {170, 100}, GREEN);
    CardAnimation("lessonUnlocked", image, {170, 100}, kOrange);
    CardAnimation("lessonEnter", image, {0, 0}, {1, 1, 1, 0.8f});
    Label("Title", root, {0.5f, 0.0f}, {0, 60}, {420, 60}, "", 30);
    auto* pose = root->gameObject()->AddComponent<engine::Animator>();
    pose->SetController(CardPoseController());
    // The bound objects correspond by position to the model's animated nodes: node 0 is the card's
    // root, so the pose moves and scales the whole card.
    pose->BindModel(CardPoseModel(), {root->gameObject()});
    // At speed 0 the animation does not run by itself; the card stays at whatever place along the
    // row it was last given.
    pose->speed = 0.0f;
    root->gameObject()->AddComponent<Cell>();
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

GameObject* MakeInteractiveListPage() {
    RectTransform* root = Stretch("UIInteractiveLessonListPage", nullptr);
    root->gameObject()->SetActive(false);
    // Fills the whole screen behind the 4:3 picture, so no edge is left bare where the picture
    // does not reach.
    Paint(Stretch("Backdrop", root), {0.98f, 0.86f, 0.62f, 1}, false);
    // The background picture, 4:3, made to span the screen's width.
    RectTransform* bg = Rect("Bg", root, {0.5f, 0.5f}, {0, 0}, {1024, 768});
    Paint(bg, {0.99f, 0.9f, 0.7f, 1}, false);
    Paint(Rect("Hill", bg, {0.5f, 0.0f}, {0, 90}, {1024, 180}), {0.85f, 0.93f, 0.7f, 1}, false);
    bg->gameObject()->AddComponent<InteractiveLessonListPage::BackgroundHandler>()->rect = bg;
    Label("Title", root, {0.5f, 1.0f}, {0, -60}, {400, 60}, "互动课程", 36);
    RectTransform* view = Rect("ScrollView", root, {0.5f, 0.5f}, {0, -20}, {1024, 480});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    Paint(view, CLEAR);  // takes the drags between the cards
    auto* row = view->gameObject()->AddComponent<InteractiveLessonListPage::ScrollView>();
    row->scroller = view->gameObject()->AddComponent<SnapScroller>();
    // The same constant spaces the cards in CardPoseModel. If the two differed, a drag of one
    // card's width would no longer bring the next card exactly to the centre.
    row->scroller->cellInterval = kCardStep;
    // Unlike the beginner row, this one has no ScrollRect: Content just fills the view, and the
    // cards get their offsets from their own poses.
    row->content = Stretch("Content", view);
    Label("Status", root, {0.5f, 0.0f}, {0, 40}, {900, 40}, "", 24);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

GameObject* MakeInteractivePage() {
    RectTransform* root = Stretch("UIInteractivePage", nullptr);
    Paint(Stretch("Bg", root), {0.1f, 0.12f, 0.18f, 1});
    Label("Playing", root, {0.5f, 0.5f}, {0, 0}, {600, 60}, "课程进行中…", 32, WHITE);
    return root->gameObject();
}

// ---- the menu, the templates, the start ----

GameObject* MakeMainPage() {
    RectTransform* root = Stretch("UIMainPage", nullptr);
    Paint(Stretch("Bg", root), kSky);
    Button("SettingBtn", root, {1.0f, 1.0f}, {-70, -60}, {100, 76}, kGrey, "设置");
    RectTransform* modes = Rect("ModeContent", root, {0.5f, 0.5f}, {0, 0}, {800, 300});
    // With centres at -200 and 200 and a width of 340, the two buttons leave a gap of 60 and span
    // 740 of the 800 available.
    Button("CreationBtn", modes, {0.5f, 0.5f}, {-200, 0}, {340, 240}, kOrange, "创作", 44);
    Button("SubjectBtn", modes, {0.5f, 0.5f}, {200, 0}, {340, 240}, GREEN, "新手课程", 44);
    return root->gameObject();
}

GameObject* MakeTemplatePage() {
    RectTransform* root = Stretch("UITemplatePage", nullptr);
    Paint(Stretch("Bg", root), kSky);
    Label("Title", root, {0.5f, 1.0f}, {0, -60}, {400, 60}, "从模板开始", 36);
    Button("ProjectBtn", root, {1.0f, 1.0f}, {-100, -60}, {160, 76}, kGrey, "我的作品");
    RectTransform* grid = Rect("ItemGrid", root, {0.5f, 0.5f}, {0, -20}, {800, 320});
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {320, 300};
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The grid places and sizes its children, so the zero position given here has no effect and
    // the size merely repeats cellSize. Two cells take 640 of the 800 width.
    Button("Template1", grid, {0.5f, 0.5f}, {0, 0}, {320, 300}, kOrange, "模板一", 36);
    Button("Template2", grid, {0.5f, 0.5f}, {0, 0}, {320, 300}, GREEN, "模板二", 36);
    return root->gameObject();
}

GameObject* MakeStartPage() {
    RectTransform* root = Stretch("UIStartPage", nullptr);
    Paint(Stretch("Bg", root), kSky);
    Label("Title", root, {0.5f, 0.5f}, {0, 80}, {600, 80}, "欢迎来到故事舞台", 44);
    // Added last, so the dialog is drawn over the background and the title.
    MakeProtocolDialog(root);
    return root->gameObject();
}

}  // namespace

void RegisterCoursePageTemplates() {
    lessons::RegisterCourseTemplates();
    for (const char* platform : {"Pad", "Phone"}) {
        // Both platforms get the same builders under different paths, such as
        // "Prefab/Lobby/Pad/UIMainPage" and "Prefab/Lobby/Phone/UIMainPage". A layout meant for
        // one of them needs its own builder.
        const std::string folder = std::string("Prefab/Lobby/") + platform + "/";
        engine::Resources::RegisterTemplate(folder + "UINewbiePage", MakeNewbiePage);
        engine::Resources::RegisterTemplate(folder + "NewbieItem", MakeNewbieItem);
        engine::Resources::RegisterTemplate(folder + "NewbieEndItem", MakeNewbieEndItem);
        engine::Resources::RegisterTemplate(folder + "UIInteractiveLessonListPage",
                                            MakeInteractiveListPage);
        engine::Resources::RegisterTemplate(folder + "InteractiveLessonCell", MakeInteractiveCell);
        engine::Resources::RegisterTemplate(folder + "UIInteractivePage", MakeInteractivePage);
        engine::Resources::RegisterTemplate(folder + "UIMainPage", MakeMainPage);
        engine::Resources::RegisterTemplate(folder + "UITemplatePage", MakeTemplatePage);
        engine::Resources::RegisterTemplate(folder + "UIStartPage", MakeStartPage);
    }
}
