/*
 * Lays out the dressing panels, the list entry and the model in code and registers each maker
 * under its template path. The makers build a root, switch it off, add components and fill their
 * references, and switch it on at the end, so that no component becomes active half wired. Object
 * names matter here: the category lists, the custom panel and the gesture code look some of these
 * objects up by name. The tabs and the lists are matched by their position alone, so both must be
 * added in the same order.
 */
#include "screens/dressup/dress_room_templates.h"

#include "engine/files/resources.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/screen_widgets.h"
#include "screens/dressup/dress_categories.h"
#include "screens/dressup/gesture_manager.h"
#include "screens/dressup/ui_custom_dress.h"
#include "screens/dressup/ui_dress_root.h"
#include "stage/actor/actor_templates.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;
using namespace screen_widgets;

const vec4 kPanel{1.0f, 0.98f, 0.95f, 0.96f};
const vec4 kTab{0.86f, 0.83f, 0.93f, 1.0f};
const vec4 kTabActive{0.62f, 0.45f, 0.9f, 1.0f};
const vec4 kEntry{0.8f, 0.74f, 0.94f, 1.0f};
const vec4 kGrey{0.55f, 0.58f, 0.65f, 1.0f};
const vec4 kCloud{1.0f, 1.0f, 1.0f, 0.9f};
constexpr const char* CLOUD_SPRITE = "Textures/DressUp/cloud";
constexpr vec2 kEntrySize{130, 130};

// A touch that begins here does not turn the model.
void IgnoreSlide(RectTransform* rect) { rect->gameObject()->tag = GestureManager::IGNORE_TAG; }

// One list entry: a background, a selection image over it and the icon on top. The order in which
// the children are made is their order under the root, so the icon is not covered by the selection
// image.
GameObject* MakeCategoryItem() {
    RectTransform* root = Rect("CategoryItem", nullptr, {0.5f, 0.5f}, {0, 0}, kEntrySize);
    root->gameObject()->SetActive(false);
    Paint(root, kEntry);
    auto* item = root->gameObject()->AddComponent<ListViewItem>();
    item->selectImage =
        Paint(Rect("Select", root, {0.5f, 0.5f}, {0, 0}, kEntrySize), kTabActive, false);
    item->selectImage->color.a = item->transparent;  // as the list shows an unselected entry
    // The icon is 16 smaller than the entry both ways, 114 by 114 in 130 by 130, which leaves an
    // edge of 8 on each side where the selection colour shows. A picture that is not square keeps
    // its shape inside that room.
    item->icon = Paint(Rect("Icon", root, {0.5f, 0.5f}, {0, 0}, kEntrySize - 16.0f), WHITE, false);
    item->icon->preserveAspect = true;
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// A list of one tab: a clipped viewport over a grid of entries.
template <class C>
C* MakeCategory(const char* name, RectTransform* parent) {
    RectTransform* root = Rect(name, parent, {0.5f, 0.0f}, {0, 290}, {470, 560});
    IgnoreSlide(root);
    auto* category = root->gameObject()->AddComponent<C>();
    category->listMain = root->gameObject()->AddComponent<ListView>();
    // Category::Init finds the contents by the path "Viewport/Contents", so these two names and
    // their nesting must stay as they are; otherwise the list has no parent for its entries and
    // InitItems returns at once.
    RectTransform* viewport = Stretch("Viewport", root);
    Paint(viewport, CLEAR);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* contents = Rect("Contents", viewport, {0.5f, 1.0f}, {0, 0}, {450, 560});
    // With anchor and pivot both at the top, the contents grow downwards as rows are added and the
    // first row stays at the top.
    contents->SetPivot({0.5f, 1.0f});
    auto* grid = contents->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Three columns take 3 * 130 + 2 * 14 = 418 of the contents' width of 450, so a larger entry
    // or gap must be checked against that width.
    grid->cellSize = kEntrySize;
    grid->spacing = {14, 14};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    // Lets the height follow the number of rows, which is what the scrolling measures: seven
    // entries make three rows and 3 * 130 + 2 * 14 = 418, while four rows need 562.
    auto* fitter = contents->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = root->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = contents;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    return category;
}

// One tab button with its marker. The colour painted here, kTab, is the one TabButton::Awake keeps
// as the unselected colour; activeImage is the colour of the selected state, and the marker is
// shown in that state.
TabButton* MakeTab(const char* name, RectTransform* parent, float x, const char* words) {
    UIButton* button =
        SilentButton(name, parent, {0.5f, 1.0f}, {x, -48}, {106, 64}, kTab, words, 26);
    IgnoreSlide(RectTransform::Of(*button->gameObject()));
    auto* tab = button->gameObject()->AddComponent<TabButton>();
    tab->activeImage = kTabActive;
    RectTransform* marker = Rect("SelectImage", RectTransform::Of(*button->gameObject()),
                                 {0.5f, 0.0f}, {0, -6}, {60, 6});
    Paint(marker, kTabActive, false);
    tab->selectImage = marker->gameObject();
    return tab;
}

// What every dressing panel has: a cloud over the model (a big one for the
// tablet, a small one for the phone) and the back button.
void AddCloudsAndBack(UIDressBase& panel, RectTransform* root) {
    // Both clouds use the one loaded sprite. Both are built whatever the device, and
    // UIDressBase::InitUI leaves on the one that suits the screen.
    auto cloud = engine::Resources::Load<engine::Sprite>(CLOUD_SPRITE);
    RectTransform* pad = Rect("RightCloudPad", root, {0.0f, 1.0f}, {330, -70}, {240, 120});
    Paint(pad, kCloud, false)->sprite = cloud;
    RectTransform* phone = Rect("RightCloudPhone", root, {0.0f, 1.0f}, {300, -60}, {160, 80});
    Paint(phone, kCloud, false)->sprite = cloud;
    panel.rightCloudPad = pad->gameObject();
    panel.rightCloudPhone = phone->gameObject();

    UIButton* back =
        SilentButton("BackButton", root, {0.0f, 1.0f}, {60, -50}, {96, 64}, kGrey, "返回", 24);
    IgnoreSlide(RectTransform::Of(*back->gameObject()));
    panel.backBtn = back->gameObject()->AddComponent<BackButton>();
}

// The kept panel has no widgets beyond the shared clouds and back button.
GameObject* MakeRandomDress() {
    RectTransform* root = Stretch("UIRandomDress", nullptr);
    root->gameObject()->SetActive(false);
    AddCloudsAndBack(*root->gameObject()->AddComponent<UIRandomDress>(), root);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// The custom panel: the model's area with the save button on the left, the tabs and their lists on
// the right. ContentPanel is tagged against sliding, while ModelPanel is not, so a finger may turn
// the model there.
GameObject* MakeCustomDress() {
    RectTransform* root = Stretch("UICustomDress", nullptr);
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<UICustomDress>();

    AddCloudsAndBack(*panel, root);

    RectTransform* model = Rect("ModelPanel", root, {0.0f, 0.5f}, {300, 0}, {460, 700});
    panel->modelPanel = model;
    // Nothing is painted here: UICustomDress::Init looks this object up by name, and its rectangle
    // frames the icon that Save captures.
    Rect("ModelsRawImage", model, {0.5f, 0.5f}, {0, 20}, {380, 600});
    panel->saveBtn = Button("SaveButton", model, {0.5f, 0.0f}, {0, 40}, {200, 72}, GREEN, "保存");
    IgnoreSlide(RectTransform::Of(*panel->saveBtn->gameObject()));

    RectTransform* content = Rect("ContentPanel", root, {1.0f, 0.5f}, {-280, 0}, {500, 700});
    Paint(content, kPanel);
    IgnoreSlide(content);
    panel->contentPanel = content;
    auto* tabs = content->gameObject()->AddComponent<TabView>();
    const char* names[] = {"FaceTab", "HairTab", "ClothTab", "JewelryTab"};
    const char* words[] = {"表情", "发型", "衣服", "饰品"};
    for (int i = 0; i < 4; ++i)
        tabs->tabButtons.emplace_back(MakeTab(names[i], content, -180.0f + 120.0f * i, words[i]));
    // TabView pairs the list at index i with the tab at index i, so this order must match the
    // names above. The saved selection handed to SetSelectItem follows the same order.
    tabs->categories.emplace_back(MakeCategory<UIFace>("UIFace", content));
    tabs->categories.emplace_back(MakeCategory<UIHair>("UIHair", content));
    tabs->categories.emplace_back(MakeCategory<UICloth>("UICloth", content));
    tabs->categories.emplace_back(MakeCategory<UIJewelry>("UIJewelry", content));
    panel->uiCommon = tabs;
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// Reuses the child's body template under another name, so that template must be registered by the
// time this runs; a null body is passed on to the caller.
GameObject* MakeDressModel() {
    GameObject* body = engine::Resources::InstantiateTemplate(KBODY_TEMPLATE);
    if (body) body->name = "DressModel";
    return body;
}

}  // namespace

void RegisterDressRoomTemplates() {
    engine::Resources::RegisterTemplate(CUSTOM_DRESS_TEMPLATE, MakeCustomDress);
    engine::Resources::RegisterTemplate(RANDOM_DRESS_TEMPLATE, MakeRandomDress);
    engine::Resources::RegisterTemplate(Category::ITEM_TEMPLATE, MakeCategoryItem);
    engine::Resources::RegisterTemplate(UIDressRoot::MODEL_TEMPLATE, MakeDressModel);
}
