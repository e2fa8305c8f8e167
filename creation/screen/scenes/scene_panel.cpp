/*
 * Keeps the side panel's list of scenes in step with the scene objects themselves. Each list item
 * creates and owns the handle to one KScene, and the item's object name is the scene id by which
 * it is looked up. Taps go out to the controller, while the changes to the list are made in Main,
 * which creates, selects and removes items and then has the content laid out again. Layout has a
 * fixed order: size and positions first, then the place of the add button, then the scroll to the
 * selected item. ScenePanelList offers the same operations to callers that may have no panel.
 */
#include "creation/screen/scenes/scene_panel.h"

#include <algorithm>
#include <stdexcept>

#include "creation/controller/game_controller.h"
#include "creation/controller/stage_sounds.h"
#include "creation/screen/ide_config.h"
#include "creation/screen/k_components.h"
#include "engine/animation/ease.h"
#include "engine/core/engine.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/scene_preview_store.h"

namespace ScenePanel {

namespace {

constexpr glm::vec4 FULL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 FADED{1.0f, 1.0f, 1.0f, 0.7f};

// A missing texture gives a null sprite, which clears the preview image. The size is read before
// the texture is moved into the sprite.
std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> texture) {
    if (!texture) return nullptr;
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    return std::make_shared<engine::Sprite>(
        engine::Sprite{"ScenePreview", std::move(texture), whole});
}

// Canvas units to screen pixels where object is drawn.
float CanvasScaleOf(const engine::GameObject& object) {
    auto* canvas = object.GetComponentInParent<engine::Canvas>(true);
    // The lower bound keeps callers from dividing by 0 when the canvas has no scale yet; an object
    // outside a canvas counts as unscaled.
    return canvas ? std::max(canvas->scaleFactor(), 0.001f) : 1.0f;
}

}  // namespace

// ---- SceneItem ----

KScene* SceneItem::Setup(const std::string& name, int siblingIndex) {
    gameObject()->name = name;
    transform().SetSiblingIndex(siblingIndex);
    engine::GameObject* object = engine::Resources::InstantiateTemplate(KSCENE_TEMPLATE);
    KScene* scene = object ? object->GetComponent<KScene>() : nullptr;
    if (!scene) {
        engine::Log::Error("The scene template {} makes no scene", KSCENE_TEMPLATE);
        if (object) engine::DestroyImmediate(object);
        return nullptr;
    }
    object->name = name;
    scene->SetIndex(siblingIndex);
    // Set here so that the store is in place before CreateKScene asks the scene to load its
    // preview.
    if (panel) scene->previewStore = panel->previews;
    kScene_ = scene;
    UpdateIndex();
    return scene;
}

void SceneItem::SetSelected(bool selected) {
    if (borderImage) borderImage->color = selected ? selectedStyle : unselectedStyle;
    if (indexWrapperRect)
        indexWrapperRect->SetAnchoredPositionY(
            -(selected ? selectedIndexWrapperPaddingTop : unselectedIndexWrapperPaddingTop));
    // Tied to selection, so only the selected scene offers removal. Main::SelectScene withdraws
    // the button again when a single scene is left.
    SetRemovable(selected);
    if (kScene_) kScene_->SetSceneActive(selected);
    isSelected_ = selected;
}

void SceneItem::SetRemovable(bool removable) {
    if (removeButton) removeButton->gameObject()->SetActive(removable);
}

// The scene gets the position counted from 0 and the label shows it counted from 1: the item at
// position 2 reads "3".
void SceneItem::UpdateIndex() {
    const int position = transform().GetSiblingIndex();
    if (kScene_) kScene_->SetIndex(position);
    if (text) text->text = std::to_string(position + 1);
}

// Selection goes through the controller and not straight to Main, so the controller takes part in
// the change.
void SceneItem::ClickHandler() {
    if (!panel) return;
    panel->PlaySound(IDEConfig::CLICK_SOUND);
    if (panel->controller) panel->controller->SelectScene(gameObject()->name);
}

void SceneItem::RemoveHandler() {
    if (!panel) return;
    // A copy, because the removal renders the item and its name short-lived while the id is still
    // needed.
    const std::string name = gameObject()->name;
    // Only a GUID names a preview file: an id read from a project steers no path.
    if (panel->deletePreview && engine::IsGuid(name)) panel->deletePreview(name);
    panel->PlaySound(IDEConfig::REMOVE_SCENE_SOUND);
    if (panel->controller) panel->controller->RemoveScene(name);
}

void SceneItem::SetPreview(std::shared_ptr<engine::Texture2D> texture) {
    if (previewImage) previewImage->sprite = SpriteOf(std::move(texture));
}

void SceneItem::UpdatePreview() {
    if (kScene_) SetPreview(kScene_->GetUpdatedPreview());
}

engine::RectTransform* SceneItem::GetRect() const {
    return engine::RectTransform::Of(*gameObject());
}

void SceneItem::OnEnable() {
    // Only the selected scene's preview is refreshed when the list appears.
    if (!isSelected_) return;
    engine::Ref<SceneItem> self = this;
    // Put off to the end of the frame. By then the item may be gone or no longer selected, so both
    // are checked again.
    engine::Engine::Current().AtEndOfFrame([self] {
        if (self && self->IsSelected()) self->UpdatePreview();
    });
}

// ---- AddButton ----

void AddButton::ClickHandler() {
    if (!panel) return;
    panel->PlaySound(IDEConfig::CLICK_SOUND);
    // A tap still sounds while an earlier one is being handled, but does nothing more.
    if (!isClickFinished_) return;
    isClickFinished_ = false;
    if (panel->GetKSceneCount() >= Main::SCENE_LIMIT) {
        // At the limit the button stays locked until the shake completes; its callback opens it
        // again, so quick taps do not stack shakes.
        InitAnimationSequence();
        panel->PlaySound(IDEConfig::REFUSED_SOUND);
        return;
    }
    if (panel->controller) panel->controller->AddScene();
    isClickFinished_ = true;
}

void AddButton::InitAnimationSequence() {
    engine::RectTransform& rect = *engine::RectTransform::Of(*gameObject());
    // The resting x is taken once, so a shake never starts from a shaken place.
    if (!restingX_) restingX_ = rect.anchoredPosition().x;
    const float x0 = *restingX_;
    engine::Ref<AddButton> self = this;
    engine::Sequence shake = engine::Tweens::NewSequence();
    // Three moves of 0.1 s each: 5 units to the right, 5 to the left of the resting place, then
    // back to it, 0.3 s in all.
    shake.Insert(0.0f, engine::UITweens::AnchorPosX(rect, x0 + 5.0f, 0.1f))
        .Insert(0.1f, engine::UITweens::AnchorPosX(rect, x0 - 5.0f, 0.1f))
        .Insert(0.2f, engine::UITweens::AnchorPosX(rect, x0, 0.1f));
    shake.SetLink(this);
    shake.OnComplete([self] {
        if (!self) return;
        // The number of scenes may have changed during the shake, so the colour is worked out
        // afresh.
        self->UpdateButtonStyle();
        self->isClickFinished_ = true;
    });
    sequence_ = shake;
}

void AddButton::UpdateButtonStyle() {
    if (!image || !panel) return;
    const glm::vec4 colour = panel->GetKSceneCount() >= Main::SCENE_LIMIT ? FADED : FULL;
    // Written only when it differs, so an unchanged button is left alone.
    if (image->color != colour) image->color = colour;
}

// ---- ScenePanelContent ----

engine::RectTransform* ScenePanelContent::rect() const {
    return engine::RectTransform::Of(*gameObject());
}

// The add button has two homes: last in the content while the list fits the screen, and inside the
// mask bar when it does not.
bool ScenePanelContent::AddButtonInContent() const {
    return addButton && addButton->transform().parent() == &transform();
}

// The place just before the add button, or the end when the button is in the bar. Three items and
// the button make 4 children, so the new item goes to 3. Ask before creating the item, since the
// new child would be counted too.
int ScenePanelContent::GetNewSiblingIndex() const {
    const int children = transform().childCount();
    return AddButtonInContent() ? children - 1 : children;
}

// The add button carries no SceneItem and so drops out, as do items already destroyed; the order
// is that of the list.
std::vector<SceneItem*> ScenePanelContent::Items() const {
    std::vector<SceneItem*> items;
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* item = transform().GetChild(i)->gameObject()->GetComponent<SceneItem>())
            if (!item->gameObject()->IsDestroyed()) items.push_back(item);
    return items;
}

void ScenePanelContent::UpdateSizeY() {
    const int n = ItemCount();
    // Callers must make sure there is an item: UpdateScenePanel returns early on an empty list,
    // and RemoveScene starts from at least two.
    if (n <= 0) throw std::logic_error("child count should not be 0");
    // Items and the add button top to bottom, spacing apart.
    float y = -paddingTop;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject* child = transform().GetChild(i)->gameObject();
        if (child->IsDestroyed()) continue;
        engine::RectTransform* r = engine::RectTransform::Of(*child);
        // Places each child by its middle. With a top padding of 10, a spacing of 10 and children
        // 100 high, the first stands at -60 and the second at -170.
        r->SetAnchoredPositionY(y - r->sizeDelta().y * 0.5f);
        y -= r->sizeDelta().y + spacing;
    }
    const float barHeight = mask ? mask->sizeDelta().y : 0.0f;
    // The bar's height is reserved whether or not the bar is shown, which leaves room for the add
    // button. Three items 100 high, a spacing of 10 and a bar of 120 give 10 + 330 + 120 = 460.
    rect()->SetSizeDelta({rect()->sizeDelta().x, spacing + n * (itemSize.y + spacing) + barHeight});
}

// Compares in canvas units: a screen 1080 pixels high at a scale of 1.5 counts as 720.
bool ScenePanelContent::IsHigherThanScreenHeight(float value) const {
    return engine::Screen::height() / CanvasScaleOf(*gameObject()) < value;
}

void ScenePanelContent::UpdateMaskVisibility() {
    if (addButton) addButton->UpdateButtonStyle();
    if (!mask || !addButton) return;
    // Relies on a size that UpdateSizeY has already set. The bar's active state records where the
    // button is, so the button moves only when the answer changes.
    const bool tall = IsHigherThanScreenHeight(rect()->sizeDelta().y);
    engine::RectTransform* button = engine::RectTransform::Of(*addButton->gameObject());
    if (tall && !mask->gameObject()->activeSelf()) {
        mask->gameObject()->SetActive(true);
        addButton->transform().SetParent(mask.get(), false);
        button->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        button->SetAnchoredPositionY((mask->sizeDelta().y - button->sizeDelta().y) * -0.5f);
    } else if (!tall && mask->gameObject()->activeSelf()) {
        mask->gameObject()->SetActive(false);
        addButton->transform().SetParent(&transform(), false);
        button->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // Last again, so that GetNewSiblingIndex can count on the button closing the list. The
        // layout is then redone because the button is back among the content's children.
        addButton->transform().SetAsLastSibling();
        UpdateSizeY();
    }
}

// Scrolls only as far as needed to bring the selected item into view, and leaves the content alone
// when the item already shows.
void ScenePanelContent::UpdateSelectedItemsPosition() {
    Main* main = gameObject()->GetComponentInParent<Main>(true);
    SceneItem* item = main ? main->CurrentItem() : nullptr;
    if (!item) return;
    const float a = rect()->anchoredPosition().y;
    // The item's top, measured down from the content's top.
    const float b = item->GetRect()->anchoredPosition().y + item->GetRect()->sizeDelta().y * 0.5f;
    const float barHeight = mask ? mask->sizeDelta().y : 0.0f;
    const float screenHeight = engine::Screen::height() / CanvasScaleOf(*gameObject());
    // Scrolled too far down the list. With a top padding of 10 and the item's top at -560, the
    // largest offset is 550, which leaves the padding above the item. The bound of 0 keeps the
    // first item from pulling the content down.
    if (a > -paddingTop - b) {
        rect()->SetAnchoredPositionY(std::max(0.0f, -paddingTop - b));
        return;
    }
    // The smallest offset that shows the item's lower edge above the bar. With a bar of 120, a
    // height of 100, a top at -560 and a screen of 720, it is 120 + 100 + 560 - 720 = 60.
    const float c = barHeight + item->GetRect()->sizeDelta().y - b - screenHeight;
    if (a < c) rect()->SetAnchoredPositionY(c);
}

void ScenePanelContent::UpdateScenesIndex() {
    for (SceneItem* item : Items()) item->UpdateIndex();
}

KScene* ScenePanelContent::GetKScene(const std::string& sceneID) const {
    for (SceneItem* item : Items())
        if (item->gameObject()->name == sceneID) return item->GetKScene();
    return nullptr;
}

void ScenePanelContent::OnEnable() { UpdateSelectedItemsPosition(); }

// ---- Main ----

engine::RectTransform* Main::rect() const { return engine::RectTransform::Of(*gameObject()); }

float Main::CanvasScale() const { return CanvasScaleOf(*gameObject()); }

bool Main::IsShown() const { return gameObject()->activeSelf(); }

void Main::PlaySound(int id) const {
    if (sounds) sounds->PlayEffect(id);
}

void Main::Show() {
    // Ignores further calls while the panel is sliding in; the flag drops when the slide
    // completes.
    if (isShowing_) return;
    isShowing_ = true;
    const float width = rect()->sizeDelta().x;
    // The screen's left edge measured from its middle, in canvas units: 1920 pixels at a scale of
    // 1.5 give -640. A panel 300 wide starts at -940 and slides to -640.
    const float left = -(engine::Screen::width() * 0.5f / CanvasScale());
    gameObject()->SetActive(true);
    rect()->SetAnchoredPositionX(left - width);

    // The dimmed screen behind the panel closes it once the panel has arrived.
    engine::Transform* canvas = transform().parent();
    // A blocker left from an earlier showing is replaced, so the dimming never doubles.
    if (blocker_) engine::DestroyImmediate(blocker_.get());
    auto* blocker = engine::GameObject::Create<engine::RectTransform>("Blocker");
    blocker->transform().SetParent(canvas, false);
    auto* blockerRect = engine::RectTransform::Of(*blocker);
    blockerRect->SetAnchors({0, 0}, {1, 1});
    blockerRect->SetOffsetMin({0, 0});
    blockerRect->SetOffsetMax({0, 0});
    blocker->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.4f};
    auto* tap = blocker->AddComponent<UIButton>();
    tap->audioId = 0;
    // Takes no tap until the slide has ended, so an early tap cannot start Hide against the
    // running slide.
    tap->SetInteractable(false);
    engine::Ref<Main> self = this;
    tap->onClick().AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker;
    transform().SetAsLastSibling();  // the panel is lifted above its blocker

    // Held by its own Ref, because Hide may destroy the blocker before the slide completes.
    engine::Ref<UIButton> tapRef = tap;
    engine::UITweens::AnchorPosX(*rect(), left, SLIDE_SECONDS)
        .SetEase(engine::Ease::InSine)
        .SetLink(this)
        .OnComplete([self, tapRef] {
            if (tapRef) tapRef->SetInteractable(true);
            if (self) self->isShowing_ = false;
        });
    UpdateScenePanel();
    if (currItem_) currItem_->UpdatePreview();
}

void Main::Hide() {
    // The blocker goes at once, while the panel stays active until it has slid out; IsShown
    // therefore remains true during the slide.
    if (blocker_) engine::Destroy(blocker_.get());
    blocker_ = nullptr;
    const float left = -(engine::Screen::width() * 0.5f / CanvasScale());
    engine::Ref<Main> self = this;
    engine::UITweens::AnchorPosX(*rect(), left - rect()->sizeDelta().x, SLIDE_SECONDS)
        .SetEase(engine::Ease::OutSine)
        .SetLink(this)
        .OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
}

// Makes an item with its scene at the end of the list. A full list, a missing template or a failed
// Setup returns null and leaves the count as it was.
SceneItem* Main::CreatSceneItem(const std::string& name, bool select) {
    if (kSceneCount_ >= SCENE_LIMIT) {
        engine::Log::Warning("The scene list is full; no scene {}", name);
        return nullptr;
    }
    // Taken before the item is created as a child of the content, which would raise the number by
    // one.
    const int position = content->GetNewSiblingIndex();
    SceneItem* item = itemPrefab ? itemPrefab(content->transform()) : nullptr;
    if (!item) {
        engine::Log::Error("The scene list has no item template; no scene {}", name);
        return nullptr;
    }
    engine::GameObject* object = item->gameObject();
    // Setup reads the preview store through this pointer, so it comes first.
    item->panel = this;
    if (!item->Setup(name, position)) {
        engine::DestroyImmediate(object);
        return nullptr;
    }
    ++kSceneCount_;
    // Starts hidden and unselected. Selecting goes through SelectScene, which also releases the
    // previous item.
    item->SetSelected(false);
    if (select) SelectScene(name);
    return item;
}

KScene* Main::AddScene() {
    KScene* scene = AddScene(engine::NewGuid());
    if (scene) UpdateScenePanel();
    return scene;
}

// Leaves the layout to the caller: both the overload without a name and ScenePanelList::AddScene
// call UpdateScenePanel afterwards.
KScene* Main::AddScene(const std::string& name) {
    SceneItem* item = CreatSceneItem(name, true);
    if (!item) return nullptr;
    item->SetPreview(item->GetKScene()->GetPreview());
    return item->GetKScene();
}

KScene* Main::CreateKScene(const std::string& name) {
    SceneItem* item = CreatSceneItem(name, false);
    if (!item) return nullptr;
    KScene* scene = item->GetKScene();
    // It stays shown while the project's actors are restored into it; the
    // first selection hides the others.
    scene->SetSceneActive(true);
    // The id names the preview's file, so only a GUID is used to read one; with another id the
    // scene is still created, without a preview.
    if (engine::IsGuid(name)) {
        scene->LoadPreview();
        item->SetPreview(scene->preview);
    } else {
        engine::Log::Warning("The scene id {} is no GUID; its preview is not read", name);
    }
    content->UpdateSizeY();
    return scene;
}

KScene* Main::SelectScene(const std::string& sceneID) {
    SceneItem* found = nullptr;
    for (SceneItem* item : content->Items())
        if (item->gameObject()->name == sceneID) found = item;
    // An unknown id returns null and leaves the current selection as it is.
    if (!found) return nullptr;
    if (found == currItem_.get()) return found->GetKScene();
    // The old item is released before the new one is selected, so no two items show the selected
    // style.
    if (currItem_) currItem_->SetSelected(false);
    // Scenes still shown from loading go too: only the selected one is seen.
    for (SceneItem* item : content->Items())
        if (item != found && item->GetKScene()) item->GetKScene()->SetSceneActive(false);
    found->SetSelected(true);
    if (content->ItemCount() <= 1) found->SetRemovable(false);  // the last scene stays
    currItem_ = found;
    return found->GetKScene();
}

// Removes only the selected scene, and only while another remains to take its place; otherwise it
// returns null and changes nothing. On success it returns the neighbour that is now selected.
KScene* Main::RemoveScene(const std::string& sceneID) {
    std::vector<SceneItem*> items = content->Items();
    if (items.size() < 2 || !currItem_ || currItem_->gameObject()->name != sceneID) return nullptr;
    const auto at =
        static_cast<size_t>(std::find(items.begin(), items.end(), currItem_.get()) - items.begin());
    if (KScene* scene = currItem_->GetKScene()) scene->Remove();
    // Out of the list at once; the object goes at the end of the frame, since
    // the tap on its own remove button is still being handled.
    engine::GameObject* removed = currItem_->gameObject();
    removed->SetActive(false);
    removed->transform().SetParent(nullptr, false);
    engine::Destroy(removed);
    // Cleared before SelectScene, which would otherwise restyle the removed item.
    currItem_ = nullptr;
    items = content->Items();
    // The item that moves into the freed place, or the new last one. From A, B, C, removing B (at
    // 1) selects C, while removing C (at 2) is held to 1 and selects B.
    SceneItem* neighbour = items[std::min(at, items.size() - 1)];
    SelectScene(neighbour->gameObject()->name);
    // Lowered before UpdateMaskVisibility, which colours the add button by this count.
    --kSceneCount_;
    content->UpdateScenesIndex();
    content->UpdateSizeY();
    content->UpdateMaskVisibility();
    return neighbour->GetKScene();
}

KScene* Main::GetKScene(const std::string& sceneID) const { return content->GetKScene(sceneID); }

glm::vec2 Main::GetKSceneItemSize() const { return content->GetKSceneItemSize(); }

void Main::UpdateScenePanel() {
    // UpdateSizeY throws on an empty list. The three steps depend on one another: the height
    // decides the bar, and the scroll needs the final positions.
    if (content->ItemCount() == 0) return;
    content->UpdateSizeY();
    content->UpdateMaskVisibility();
    content->UpdateSelectedItemsPosition();
}

// ---- ScenePanelList ----

KScene* ScenePanelList::AddScene(const std::string& name) {
    if (!panel_) return nullptr;
    KScene* scene = panel_->AddScene(name);
    if (scene) panel_->UpdateScenePanel();
    return scene;
}

KScene* ScenePanelList::CreateScene(const std::string& name) {
    return panel_ ? panel_->CreateKScene(name) : nullptr;
}

bool ScenePanelList::SelectScene(const std::string& name) {
    return panel_ && panel_->SelectScene(name);
}

// Returns the id of the scene selected in its place, or nothing when there is no panel, no
// selection or just one scene. Setup gave the scene object the same name as its item, so that name
// is the id.
std::optional<std::string> ScenePanelList::RemoveSelectedScene() {
    if (!panel_ || !panel_->CurrentItem()) return std::nullopt;
    KScene* neighbour = panel_->RemoveScene(panel_->CurrentItem()->gameObject()->name);
    if (!neighbour) return std::nullopt;
    return neighbour->gameObject()->name;
}

int ScenePanelList::Count() const { return panel_ ? panel_->GetKSceneCount() : 0; }

}  // namespace ScenePanel
