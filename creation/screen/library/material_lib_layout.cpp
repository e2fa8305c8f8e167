/*
 * Builds the library panel in code: title bar, scrolling column of sections, dimming mask and the
 * button that opens it. BuildMaterialLib registers the templates, puts MaterialLib on the root and
 * then fills the column, an order the cells rely on because they look for the library among their
 * parents when they wake. The shelf and the catalogue share the Section and Cell helpers, and the
 * widgets that callers need later come back in MaterialLibLayout.
 */
#include "creation/screen/library/material_lib_layout.h"

#include <string>
#include <vector>

#include "creation/screen/library/material_cells.h"
#include "creation/screen/library/material_lib.h"
#include "creation/screen/library/ui_character_panel.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "framework/ui/screen_widgets.h"
#include "stage/scene/k_terrain.h"

namespace {

using namespace screen_widgets;
using glm::vec2;
using glm::vec4;

constexpr vec4 PANEL{0.96f, 0.94f, 0.88f, 1.0f};
constexpr vec4 TITLE_BAR{0.98f, 0.7f, 0.3f, 1.0f};
constexpr vec4 CELL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 BADGE{0.93f, 0.27f, 0.27f, 1.0f};
constexpr vec4 DIM{0.0f, 0.0f, 0.0f, 0.45f};
// Used both for the shelf's grid and for the actor cells themselves, as TILE_SIZE is for the
// catalogue; a cell and its grid should agree.
constexpr vec2 CELL_SIZE{100.0f, 112.0f};
constexpr vec2 TILE_SIZE{100.0f, 80.0f};
constexpr float TITLE_HEIGHT = 64.0f;
constexpr float SECTION_TITLE_HEIGHT = 32.0f;
// Three cells of width 100 with two gaps of 8 need 316 units, so a wider cell or a fourth column
// needs a wider panel.
constexpr int COLUMNS = 3;

// A refused drop's puff: a grey square that fades where the drag image stood.
class DeleteEffect : public engine::Component {
  public:
    static constexpr float LIFE = 0.4f;

  protected:
    // Ends in Destroy on both paths, so refused drops leave no effect objects behind on the
    // canvas.
    void Start() override {
        engine::GameObject* self = gameObject();
        if (auto* image = self->GetComponent<engine::Image>())
            engine::UITweens::Fade(*image, 0.0f, LIFE).OnComplete([self] {
                engine::Destroy(self);
            });
        else
            engine::Destroy(self);
    }
};

engine::GameObject* MakeDeleteEffect() {
    engine::RectTransform* rect = Rect("DeleteAnimation", nullptr, {0.5f, 0.5f}, {0, 0}, {96, 96});
    Paint(rect, {0.55f, 0.55f, 0.55f, 0.7f}, false);
    rect->gameObject()->AddComponent<DeleteEffect>();
    return rect->gameObject();
}

// A cell's look: its picture (or colour), its caption, a button that tints when pressed.
engine::RectTransform* CellLook(const char* name, engine::Transform* parent, vec2 size, vec4 colour,
                                const std::string& caption) {
    // The zero position is only a start value; the grid the cell stands in lays it out.
    engine::RectTransform* cell = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    engine::Image* picture = Paint(cell, colour);
    picture->preserveAspect = false;
    auto* button = cell->gameObject()->AddComponent<engine::Button>();
    // The button applies its state colours to this graphic, so it is the picture that shows the
    // pressed colour MaterialItem sets.
    button->targetGraphic = picture;
    // Actor cells pass an empty caption and get no label object at all.
    if (!caption.empty()) {
        engine::Text* label =
            Label("Caption", cell, {0.5f, 0.0f}, {0, 16}, {size.x, 28}, caption, 20, INK);
        label->raycastTarget = false;
    }
    return cell;
}

// The badge is found again by its name, both when the cell wakes and on the drag image, so it must
// keep NEW_LABEL and stay directly under the cell. It starts hidden until SetNewLabel shows it.
void AddBadge(engine::RectTransform* cell) {
    engine::RectTransform* badge =
        Rect(ActorMaterialItem::NEW_LABEL, cell, {1.0f, 1.0f}, {-18, -14}, {36, 24});
    Paint(badge, BADGE, false);
    Label("Text", badge, {0.5f, 0.5f}, {0, 0}, {36, 24}, "新", 16, WHITE)->raycastTarget = false;
    badge->gameObject()->SetActive(false);
}

// Built inactive: the cell wakes once it stands in its shelf, where it finds the library.
engine::GameObject* MakeActorItem() {
    engine::RectTransform* cell = CellLook("ActorItem", nullptr, CELL_SIZE, CELL, "");
    // If the cell were active, adding the component below would wake it with no parent, and it
    // would never find its library.
    cell->gameObject()->SetActive(false);
    // Has to come before the cell wakes, since Awake looks for the badge only once.
    AddBadge(cell);
    cell->gameObject()->AddComponent<ActorMaterialItem>();
    return cell->gameObject();
}

// A column entry: its title and a grid that grows with its cells.
engine::RectTransform* Section(const char* name, engine::Transform* content,
                               const std::string& title, vec2 cellSize) {
    // Heading and grid are made with no width or height of their own, because the content's
    // vertical layout controls both for its children.
    engine::RectTransform* heading =
        Label((std::string(name) + "Title").c_str(), content, {0.5f, 1.0f}, {0, 0},
              {0, SECTION_TITLE_HEIGHT}, title, 24, INK)
            ->rectTransform();
    heading->GetComponent<engine::Text>()->raycastTarget = false;
    // Gives the column a fixed height for the heading instead of one measured from its text.
    heading->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight =
        SECTION_TITLE_HEIGHT;
    // The grid's height follows its rows: three shelf cells fill one row of 112, and a fourth
    // makes two rows, 2 * 112 + 8 = 232.
    engine::RectTransform* grid = Rect(name, content, {0.5f, 1.0f}, {0, 0}, {0, 0});
    auto* cells = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    cells->cellSize = cellSize;
    cells->spacing = {8.0f, 8.0f};
    cells->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = COLUMNS;
    cells->childAlignment = engine::TextAnchor::UpperCenter;
    return grid;
}

// The grid already hangs under the library, so an item added to an active grid finds it on waking.
// Fields such as resName can be set afterwards, because they are read only at a drop or tap.
template <class Item>
Item* Cell(const char* name, engine::RectTransform* grid, vec4 colour, const std::string& caption,
           vec2 size = TILE_SIZE) {
    engine::RectTransform* cell = CellLook(name, grid, size, colour, caption);
    return cell->gameObject()->AddComponent<Item>();
}

UICharacterPanel* BuildShelf(engine::Transform* content) {
    engine::RectTransform* grid = Section("CharacterPanel", content, "角色", CELL_SIZE);
    grid->gameObject()->SetActive(false);  // the shelf wakes once its parts are set
    auto* shelf = grid->gameObject()->AddComponent<UICharacterPanel>();
    // The shelf gets the template's name rather than an object, so the name must be registered
    // before a cell is made from it.
    shelf->itemPrefab = ACTOR_ITEM_TEMPLATE;
    shelf->parent = grid->gameObject();
    const char* fixed[] = {UICharacterPanel::DEFAULT0, UICharacterPanel::DEFAULT1};
    const vec4 looks[] = {{0.55f, 0.75f, 0.98f, 1.0f}, {0.98f, 0.7f, 0.8f, 1.0f}};
    // The index ties name, picture and colour together: i = 1 gives DEFAULT1, "Sprites/default1"
    // and the second colour. A third fixed cell needs an entry in both arrays and a higher bound.
    for (int i = 0; i < 2; ++i) {
        auto* item = Cell<ActorMaterialItem>(fixed[i], grid, CELL, "", CELL_SIZE);
        item->SetIconSprite(std::string("Sprites/default") + std::to_string(i));
        if (!item->Icon()->sprite) item->Icon()->color = looks[i];  // no picture: its colour
    }
    // Added after the two fixed cells, so it takes the third place and completes the first row.
    shelf->addBtn =
        SilentButton("AddCharacterButton", grid, {0.5f, 0.5f}, {0, 0}, CELL_SIZE, BLUE, "+", 56);
    grid->gameObject()->SetActive(true);
    return shelf;
}

// Adds the sections in the order they appear down the column. Prop and sprite names go to
// AddKActor as they are, while a ground name is joined to TERRAIN_TEMPLATE_FOLDER, and none of
// them is looked up until the cell is used.
void BuildCatalogue(engine::Transform* content) {
    engine::RectTransform* props = Section("Props", content, "道具", TILE_SIZE);
    Cell<PropMaterialItem>("BoxItem", props, {0.8f, 0.6f, 0.35f, 1.0f}, "箱子")->resName = "Box";
    engine::RectTransform* sprites = Section("Sprites", content, "小动物", TILE_SIZE);
    Cell<SpriteMaterialItem>("BirdItem", sprites, {0.98f, 0.85f, 0.3f, 1.0f}, "小鸟")->resName =
        "Bird";

    engine::RectTransform* grounds = Section("Grounds", content, "地面", TILE_SIZE);
    Cell<GroundMaterialItem>("GrassItem", grounds, {0.45f, 0.75f, 0.35f, 1.0f}, "草地")->resName =
        "Grass";
    Cell<GroundMaterialItem>("SandItem", grounds, {0.93f, 0.83f, 0.6f, 1.0f}, "沙地")->resName =
        "Sand";

    engine::RectTransform* skies = Section("Skies", content, "天空", TILE_SIZE);
    const struct {
        const char* name;
        const char* caption;
    } skyCells[] = {{"Day", "白天"}, {"Sunset", "黄昏"}};
    for (const auto& sky : skyCells) {
        // One name serves three uses: "Day" makes the cell "DayItem", the texture path ending in
        // "Day" and the sprite's name.
        const std::string cell = std::string(sky.name) + "Item";
        auto* item = Cell<SkyMaterialItem>(cell.c_str(), skies, CELL, sky.caption);
        // Loaded now, unlike the grounds, because the cell shows the texture as its own picture.
        item->texture =
            engine::Resources::Load<engine::Texture2D>(std::string(SKY_TEXTURE_FOLDER) + sky.name);
        // Without a texture the cell stays a plain white tile with its caption.
        if (!item->texture) continue;
        auto picture = std::make_shared<engine::Sprite>();
        picture->name = sky.name;
        // The picture and the cell share one texture, so showing it costs no second load.
        picture->texture = item->texture;
        picture->rect = {0.0f, 0.0f, static_cast<float>(item->texture->width()),
                         static_cast<float>(item->texture->height())};
        item->gameObject()->GetComponent<engine::Image>()->sprite = std::move(picture);
    }
}

}  // namespace

void RegisterMaterialLibTemplates() {
    engine::Resources::RegisterTemplate(ACTOR_ITEM_TEMPLATE, MakeActorItem);
    engine::Resources::RegisterTemplate(InstantiateTypeItem::DELETE_EFFECT, MakeDeleteEffect);
}

MaterialLibLayout BuildMaterialLib(RightPanel& rightPanel, engine::Transform& buttonsParent,
                                   vec2 buttonPosition) {
    // Comes first so that the shelf can make actor cells from the moment it wakes in BuildShelf.
    RegisterMaterialLibTemplates();
    MaterialLibLayout layout;
    engine::RectTransform* root = Stretch("MaterialLib", &rightPanel.transform());
    Paint(root, PANEL);
    // Must be on the root before any cell is built: cells search their parents for it once, in
    // Awake.
    layout.lib = root->gameObject()->AddComponent<MaterialLib>();

    engine::RectTransform* title =
        Rect("LibraryTitle", root, {0.5f, 1.0f}, {0, 0}, {0, TITLE_HEIGHT});
    // The anchors span the panel's width, so a size delta of 0 in x means full width and only the
    // height is fixed.
    title->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title->SetPivot({0.5f, 1.0f});
    title->SetSizeDelta({0.0f, TITLE_HEIGHT});
    Paint(title, TITLE_BAR);
    Label("Text", title, {0.5f, 0.5f}, {0, 0}, {240, TITLE_HEIGHT}, "素材库", 30, WHITE);
    UIButton* close =
        SilentButton("CloseButton", title, {1.0f, 0.5f}, {-56, 0}, {96, 48}, BLUE, "积木", 24);
    // Only stored here; the click is connected in MaterialLib::Init, which skips a missing button.
    layout.lib->closeButton = close;

    engine::RectTransform* view = Stretch("LibraryScrollView", root);
    // Lowers the top edge by the title's height, so the list starts under the bar.
    view->SetOffsetMax({0.0f, -TITLE_HEIGHT});
    Paint(view, CLEAR);  // takes the drags between the cells
    view->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = Rect("LibraryContent", view, {0.5f, 1.0f}, {0, 0}, {0, 0});
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Hung from its top edge, so the column grows downwards as cells are added and its first
    // section stays in place.
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {16, 16, 8, 24};
    column->spacing = 4.0f;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    // Sets the content's height from its sections; the scroll rect needs it to know how far the
    // list can move.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Set before the cells are built, since each copies it in Start to pass on the drags it does
    // not take.
    layout.lib->scrollView = scroll;

    layout.characters = BuildShelf(content);
    BuildCatalogue(content);

    // The last child of the root is drawn over the title and the list. It starts hidden, and the
    // caller gets it in layout.mask.
    engine::RectTransform* mask = Stretch("MaterialLibMask", root);
    Paint(mask, DIM);
    mask->gameObject()->SetActive(false);
    layout.mask = mask->gameObject();

    layout.libraryButton = SilentButton("MaterialLibButton", &buttonsParent, {1.0f, 1.0f},
                                        buttonPosition, {72, 72}, TITLE_BAR, "素材", 24);
    engine::RectTransform* button = engine::RectTransform::Of(*layout.libraryButton->gameObject());
    // Moving the pivot to the top right corner changes what the position refers to, so the
    // position is set again afterwards and places that corner.
    button->SetPivot({1.0f, 1.0f});
    button->SetAnchoredPosition(buttonPosition);
    // The listener holds a Ref and tests it, so a click after the right panel is gone does
    // nothing.
    engine::Ref<RightPanel> right = &rightPanel;
    layout.libraryButton->onClick().AddListener([right] {
        if (right) right->SwitchActivePanel();
    });
    return layout;
}
