#pragma once
// The scene list: a panel that slides in from the left edge over a dimming
// blocker, one item per scene of the open project in story order (its number,
// a preview of its stage, and on the selected item a remove button), then the
// add button. The list owns the scene objects: an item's position is its
// scene's index, and exactly the selected item's scene is shown on the stage.
//
// While the list is taller than the screen the add button sits in a bar at
// the bottom of the panel instead of after the last item, so it stays in
// reach; new items still go after the last scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "creation/controller/scene_list.h"
#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_button.h"

class GameController;
class IStageSounds;
class KScene;
class ScenePreviewStore;

namespace ScenePanel {

class Main;

class SceneItem : public engine::Component {
  public:
    static constexpr float SELECTED_TEXT_PADDING_TOP_ON_TABLET = 26.0f;
    static constexpr float UNSELECTED_TEXT_PADDING_TOP_ON_TABLET = 28.0f;
    static constexpr float SELECTED_TEXT_PADDING_TOP_ON_PHONE = 28.0f;
    static constexpr float UNSELECTED_TEXT_PADDING_TOP_ON_PHONE = 30.0f;
    static constexpr glm::vec2 ITEM_SIZE_ON_PHONE{192.0f, 184.0f};

    glm::vec4 selectedStyle{1.0f, 0.75f, 0.2f, 1.0f};  // the border of the selected item
    glm::vec4 unselectedStyle{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> previewImage;
    engine::RectRef indexWrapperRect;
    engine::Ref<UIButton> removeButton;
    engine::Ref<Main> panel;
    float selectedIndexWrapperPaddingTop = SELECTED_TEXT_PADDING_TOP_ON_TABLET;
    float unselectedIndexWrapperPaddingTop = UNSELECTED_TEXT_PADDING_TOP_ON_TABLET;

    // Names the item, puts it at siblingIndex and makes its scene object at the
    // top level of the engine scene; null when the scene cannot be made.
    KScene* Setup(const std::string& name, int siblingIndex);
    void SetSelected(bool selected);
    void SetRemovable(bool removable);
    // Its list position becomes its scene's index; the number shows position + 1.
    void UpdateIndex();
    void ClickHandler();
    void RemoveHandler();
    void SetPreview(std::shared_ptr<engine::Texture2D> texture);
    void UpdatePreview();
    bool IsSelected() const { return isSelected_; }
    engine::RectTransform* GetRect() const;
    KScene* GetKScene() const { return kScene_.get(); }

  protected:
    void OnEnable() override;

  private:
    engine::Ref<KScene> kScene_;
    bool isSelected_ = false;
};

class AddButton : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<Main> panel;

    void ClickHandler();
    // Half transparent while the list is full.
    void UpdateButtonStyle();
    bool IsClickFinished() const { return isClickFinished_; }

  private:
    void InitAnimationSequence();

    engine::Sequence sequence_;
    std::optional<float> restingX_;
    bool isClickFinished_ = true;
};

class ScenePanelContent : public engine::Component {
  public:
    static constexpr float GROUP_PADDING_TOP_ON_PHONE = 24.0f;
    static constexpr float GROUP_SPACING_ON_PHONE = 12.0f;
    static constexpr float GROUP_SPACING_ON_TABLET = 16.0f;

    engine::RectRef mask;  // the bar that holds the add button on long lists
    engine::Ref<AddButton> addButton;
    float spacing = GROUP_SPACING_ON_TABLET;
    float paddingTop = GROUP_SPACING_ON_TABLET;
    glm::vec2 itemSize{200.0f, 168.0f};

    engine::RectTransform* rect() const;
    int GetNewSiblingIndex() const;
    // The scene items in list order.
    std::vector<SceneItem*> Items() const;
    int ItemCount() const { return static_cast<int>(Items().size()); }
    // Lays the items out top to bottom and sizes the content to them; throws
    // std::logic_error on a list without items.
    void UpdateSizeY();
    void UpdateMaskVisibility();
    void UpdateSelectedItemsPosition();
    void UpdateScenesIndex();
    bool IsHigherThanScreenHeight(float value) const;
    KScene* GetKScene(const std::string& sceneID) const;
    glm::vec2 GetKSceneItemSize() const { return itemSize; }

  protected:
    void OnEnable() override;

  private:
    bool AddButtonInContent() const;
};

class Main : public engine::Component {
  public:
    static constexpr int SCENE_LIMIT = ISceneList::SCENE_LIMIT;
    static constexpr float PANEL_SIZE_ON_PHONE = 240.0f;
    static constexpr float CONTENT_TOP_OFFSET_ON_PHONE = 24.0f;
    static constexpr float SLIDE_SECONDS = 0.5f;

    // Makes one item under the content (the layout's item template).
    std::function<SceneItem*(engine::Transform& content)> itemPrefab;
    engine::Ref<ScenePanelContent> content;
    engine::Ref<GameController> controller;
    std::shared_ptr<IStageSounds> sounds;
    std::shared_ptr<ScenePreviewStore> previews;
    // Deletes the stored preview of a removed scene (none: nothing is deleted).
    std::function<void(const std::string& sceneId)> deletePreview;

    void Show();
    void Hide();
    bool IsShowing() const { return isShowing_; }
    bool IsShown() const;
    // A new scene under a new GUID, appended and selected.
    KScene* AddScene();
    KScene* AddScene(const std::string& name);
    // A scene of a project being loaded, with its stored preview; not selected.
    KScene* CreateKScene(const std::string& name);
    KScene* SelectScene(const std::string& sceneID);
    // Removes the selected item; the newly selected neighbour, or null when refused.
    KScene* RemoveScene(const std::string& sceneID);
    KScene* GetKScene(const std::string& sceneID) const;
    int GetKSceneCount() const { return kSceneCount_; }
    glm::vec2 GetKSceneItemSize() const;
    SceneItem* CurrentItem() const { return currItem_.get(); }
    void UpdateScenePanel();
    void PlaySound(int id) const;
    engine::RectTransform* rect() const;

  private:
    SceneItem* CreatSceneItem(const std::string& name, bool select);
    float CanvasScale() const;

    engine::Ref<SceneItem> currItem_;
    engine::Ref<engine::GameObject> blocker_;
    int kSceneCount_ = 0;
    bool isShowing_ = false;
};

// The list as the controller's ISceneList.
class ScenePanelList : public ISceneList {
  public:
    explicit ScenePanelList(Main& panel) : panel_(&panel) {}

    KScene* AddScene(const std::string& name) override;
    KScene* CreateScene(const std::string& name) override;
    bool SelectScene(const std::string& name) override;
    std::optional<std::string> RemoveSelectedScene() override;
    int Count() const override;

  private:
    engine::Ref<Main> panel_;
};

// Builds the panel under canvas, hidden at the left edge.
Main* BuildScenePanel(engine::GameObject& canvas, bool phone);

}  // namespace ScenePanel
