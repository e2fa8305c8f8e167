// The scene list's layout: the panel at the left edge, its scrolling list of
// items, the add button and the bar that holds it on long lists.
#include "creation/screen/scenes/scene_panel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/screen_widgets.h"

namespace ScenePanel {

namespace {

using namespace screen_widgets;

constexpr glm::vec4 PANEL_COLOUR{0.30f, 0.36f, 0.48f, 0.96f};
constexpr glm::vec4 PREVIEW_COLOUR{0.62f, 0.78f, 0.92f, 1.0f};
constexpr glm::vec4 NUMBER_COLOUR{0.98f, 0.62f, 0.25f, 1.0f};
constexpr glm::vec4 REMOVE_COLOUR{0.9f, 0.35f, 0.35f, 1.0f};
constexpr float TABLET_PANEL_WIDTH = 240.0f;
constexpr glm::vec2 TABLET_ITEM_SIZE{200.0f, 168.0f};
constexpr float ADD_BUTTON_HEIGHT = 72.0f;
constexpr float BAR_HEIGHT = 104.0f;

SceneItem* MakeItem(engine::Transform& content, glm::vec2 size, bool phone) {
    engine::RectTransform* root = Rect("SceneItem", &content, {0.5f, 1.0f}, {0, 0}, size);
    auto* item = root->gameObject()->AddComponent<SceneItem>();
    item->borderImage = Paint(root, item->unselectedStyle);
    const glm::vec2 pictureSize = size - glm::vec2(16.0f, 16.0f);
    item->previewImage =
        Paint(Rect("Preview", root, {0.5f, 0.5f}, {0, 0}, pictureSize), PREVIEW_COLOUR, false);
    item->previewImage->preserveAspect = true;
    engine::RectTransform* number = Rect("IndexWrapper", root, {0.0f, 1.0f}, {28, -28}, {40, 40});
    Paint(number, NUMBER_COLOUR, false);
    item->indexWrapperRect = number;
    item->text = Label("Index", number, {0.5f, 0.5f}, {0, 0}, {40, 40}, "1", 24, WHITE);
    UIButton* remove = SilentButton("RemoveButton", root, {1.0f, 1.0f}, {-24, -24}, {44, 44},
                                    REMOVE_COLOUR, "X", 26);
    engine::Ref<SceneItem> self = item;
    remove->onClick().AddListener([self] {
        if (self) self->RemoveHandler();
    });
    item->removeButton = remove;
    auto* tap = root->gameObject()->AddComponent<UIButton>();
    tap->audioId = 0;
    tap->onClick().AddListener([self] {
        if (self) self->ClickHandler();
    });
    if (phone) {
        item->selectedIndexWrapperPaddingTop = SceneItem::SELECTED_TEXT_PADDING_TOP_ON_PHONE;
        item->unselectedIndexWrapperPaddingTop = SceneItem::UNSELECTED_TEXT_PADDING_TOP_ON_PHONE;
    }
    return item;
}

}  // namespace

Main* BuildScenePanel(engine::GameObject& canvas, bool phone) {
    const float width = phone ? Main::PANEL_SIZE_ON_PHONE : TABLET_PANEL_WIDTH;
    const glm::vec2 itemSize = phone ? SceneItem::ITEM_SIZE_ON_PHONE : TABLET_ITEM_SIZE;
    engine::RectTransform* root =
        Rect("ScenePanel", &canvas.transform(), {0.5f, 0.5f}, {0, 0}, {width, 0});
    root->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    root->SetPivot({0.0f, 0.5f});
    root->SetSizeDelta({width, 0.0f});
    Paint(root, PANEL_COLOUR);  // takes the taps between the items
    auto* panel = root->gameObject()->AddComponent<Main>();

    engine::RectTransform* viewport = Stretch("Viewport", root);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* list = Rect("Content", viewport, {0.5f, 1.0f}, {0, 0}, {width, 0});
    list->SetPivot({0.5f, 1.0f});
    auto* content = list->gameObject()->AddComponent<ScenePanelContent>();
    content->itemSize = itemSize;
    if (phone) {
        content->spacing = ScenePanelContent::GROUP_SPACING_ON_PHONE;
        content->paddingTop = ScenePanelContent::GROUP_PADDING_TOP_ON_PHONE;
    }
    auto* scroll = root->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    UIButton* add = SilentButton("AddButton", list, {0.5f, 1.0f}, {0, 0},
                                 {itemSize.x, ADD_BUTTON_HEIGHT}, GREEN, "+", 48);
    auto* addButton = add->gameObject()->AddComponent<AddButton>();
    addButton->image = add->gameObject()->GetComponent<engine::Image>();
    addButton->panel = panel;
    engine::Ref<AddButton> addRef = addButton;
    add->onClick().AddListener([addRef] {
        if (addRef) addRef->ClickHandler();
    });
    // The bar's colour stays white: the add button shows its own.
    addButton->image->color = WHITE;
    add->gameObject()->GetComponent<engine::Image>()->color = WHITE;
    if (auto* label = add->GetText()) label->color = GREEN;

    engine::RectTransform* bar =
        Rect("Mask", root, {0.5f, 0.0f}, {0, BAR_HEIGHT * 0.5f}, {width, BAR_HEIGHT});
    Paint(bar, PANEL_COLOUR);
    bar->gameObject()->SetActive(false);
    content->mask = bar;
    content->addButton = addButton;

    panel->content = content;
    panel->itemPrefab = [itemSize, phone](engine::Transform& parent) {
        return MakeItem(parent, itemSize, phone);
    };
    root->gameObject()->SetActive(false);
    return panel;
}

}  // namespace ScenePanel
