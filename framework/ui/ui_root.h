#pragma once
// The interface root of a scene: a camera-drawn canvas scaled from 1024 x 768
// matching height, its orthographic camera, the three layers pages are placed
// under (normal, then fixed, then pop-up, each drawn over the one before) and
// the scene's one event system. It also hosts the frames of asynchronous page
// shows. Each scene that uses it builds its own on first use.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class UIPage;

class UIRoot : public engine::Component {
  public:
    static constexpr int UI_LAYER = 5;

    // The scene's root, built first when there is none.
    static UIRoot* Instance();
    static UIRoot* InitRoot();
    // A layer stretched over the whole of parentRoot.
    static engine::Transform* CreateSubRoot(engine::Transform* parentRoot, const char* name);

    engine::Transform* root = nullptr;
    engine::Transform* fixedRoot = nullptr;
    engine::Transform* normalRoot = nullptr;
    engine::Transform* popupRoot = nullptr;
    engine::Ref<engine::Camera> uiCamera;

    // Polls the page's asynchronous show every frame until it ends.
    void HostAsyncShow(UIPage* page);

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // The scene's root, kept in the running engine.
    static engine::Ref<UIRoot>& rootInstance();
    std::vector<UIPage*> asyncShows_;  // pages live for the process
};
