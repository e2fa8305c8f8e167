#pragma once
// The scenes of the open project as the scene list holds them: in the list's
// order, each an item with its scene object, one of them selected (shown, the
// others hidden). The controller changes the list only through this interface;
// the scene list of the screen implements it with its items on screen.
//
// SceneList is the list without a screen: it makes each scene object from the
// scene template and keeps the order, the indices and the selection.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "stage/scene/scene_preview_store.h"

class KScene;

class ISceneList {
  public:
    // The list takes no more scenes than this.
    static constexpr int SCENE_LIMIT = 30;

    virtual ~ISceneList() = default;

    // A new last item named name with its scene object, selected. Null when the
    // list is full (or the scene cannot be made, logged).
    virtual KScene* AddScene(const std::string& name) = 0;
    // A new last item with its scene object and its stored preview, not
    // selected: a project being loaded. Null as for AddScene.
    virtual KScene* CreateScene(const std::string& name) = 0;
    // Selects the scene's item, showing its scene and hiding the others; false
    // when no item bears the name.
    virtual bool SelectScene(const std::string& name) = 0;
    // Removes the selected item and its scene object and selects a neighbour,
    // whose name it returns; none when refused (the only scene).
    virtual std::optional<std::string> RemoveSelectedScene() = 0;
    virtual int Count() const = 0;
};

class SceneList : public ISceneList {
  public:
    // Previews of created scenes are read from previews (none: no previews).
    explicit SceneList(std::shared_ptr<ScenePreviewStore> previews = nullptr);

    KScene* AddScene(const std::string& name) override;
    KScene* CreateScene(const std::string& name) override;
    bool SelectScene(const std::string& name) override;
    std::optional<std::string> RemoveSelectedScene() override;
    int Count() const override { return static_cast<int>(scenes_.size()); }

  private:
    KScene* Make(const std::string& name);
    void Renumber();

    std::shared_ptr<ScenePreviewStore> previews_;
    std::vector<engine::Ref<KScene>> scenes_;
    std::optional<std::string> selected_;
};
