#pragma once
// Switching between the app's scenes. A switch completes on a later frame,
// never inside LoadScene; progress is reported every frame while the manager
// lives, and onSceneLoadDone runs once the new scene is active.
//
// A single-mode switch destroys the manager that started it along with the old
// scene. Its completion still calls that manager's callbacks: they are handed
// to the switch when the manager goes, so the completion never touches it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "framework/core/singleton.h"

namespace Zorvat::Common {

class SceneManager : public Singleton<SceneManager> {
  public:
    static constexpr const char* START = "Start";
    static constexpr const char* LOBBY = "Lobby";
    static constexpr const char* IDE = "IDE";
    static constexpr const char* DRESS_UP = "DressUp";

    // Progress 0..1 of the current switch.
    std::function<void(float)> onProgress;
    // What to do when a switch is complete; the manager does not clear it.
    std::function<void()> onSceneLoadDone;

    // Returns at once. An unknown scene is logged by the engine and nothing follows.
    void LoadScene(const std::string& name,
                   engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // One switch in progress, shared with its completion handler.
    struct Switch {
        std::shared_ptr<engine::AsyncOperation> operation;
        engine::Ref<SceneManager> manager;
        // The manager's callbacks as they stood when it was destroyed.
        std::function<void(float)> onProgress;
        std::function<void()> onSceneLoadDone;
        bool managerGone = false;
    };
    static void Complete(const std::shared_ptr<Switch>& done);
    void ReportProgress();

    std::vector<std::shared_ptr<Switch>> switches_;
};

}  // namespace Zorvat::Common
