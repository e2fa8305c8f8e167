#pragma once
// The engine: clocks, scenes, the frame loop and the services behind the
// static facades (services.h). One instance is current at a time (the app's,
// or a test's harness); the static accessors reach it. Engines nest: a new one
// is current until it goes, then the one before it is again.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/input/input.h"
#include "engine/timing/time.h"

namespace engine {

class LogHub;
class NavWorld;
class TweenManager;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Services& services() { return *services_; }
    Time& time() { return time_; }
    // The components each per-frame hook visits.
    FrameHooks& frameHooks() { return frameHooks_; }
    SceneManager& scenes() { return *scenes_; }
    // Played once a frame, after Update and before scene loads.
    TweenManager& tweens() { return *tweens_; }
    // Its navigation mesh, obstacles and agents; agents move after Update,
    // before the tweens.
    NavWorld& navigation() { return *navigation_; }
    // The pointer and keys; what was reported between frames is taken in as
    // a frame starts.
    Input& input() { return input_; }

    // Runs one frame of dt game seconds (real time advances by realDt):
    // fixed steps due, Start of new components, Update, scene loads,
    // LateUpdate, end-of-frame work, then the objects destroyed this frame.
    void Frame(double dt, double realDt);
    void Frame(double dt) { Frame(dt, dt); }

    // Work for the end of the current frame (after LateUpdate).
    void AtEndOfFrame(std::function<void()> work);
    // Called by Destroy(); the object goes at the end of the frame.
    void QueueDestroy(std::function<void()> destroy);

  private:
    // First, so every other part can still use its services while it goes.
    std::unique_ptr<Services> services_;
    std::shared_ptr<LogHub> previousLog_;
    Time time_;
    // Declared before the scenes, so that it outlives the agents and obstacles
    // whose objects the scenes destroy.
    std::unique_ptr<NavWorld> navigation_;
    FrameHooks frameHooks_;  // outlives the scenes, whose components leave it
    Input input_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> destroyQueue_;
    Engine* previous_ = nullptr;
};

// Shorthand for the current engine's clocks and scenes.
inline Time& GameTime() { return Engine::Current().time(); }
inline SceneManager& Scenes() { return Engine::Current().scenes(); }

}  // namespace engine
