#include "engine/core/engine.h"

#include <atomic>
#include <stdexcept>

#include "engine/animation/tween_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"

namespace engine {
namespace {
// Set and cleared on the main thread; atomic because worker threads of the
// running engine read its services through it.
std::atomic<Engine*> current{nullptr};
}  // namespace

Engine::Engine()
    : services_(std::make_unique<Services>()),
      navigation_(std::make_unique<NavWorld>()),
      scenes_(std::make_unique<SceneManager>()),
      tweens_(std::make_unique<TweenManager>()),
      previous_(current) {
    current = this;
    previousLog_ = Log::MakeCurrent(services_->log());
}

Engine::~Engine() {
    // The store's objects go before the scenes, so none outlives a component it
    // points at (a download's thread reports to the dispatcher); whatever the
    // scenes' teardown asks for anew goes after them.
    services_->objects().Clear();
    tweens_->KillAll();  // no tween callback runs against objects being torn down
    scenes_->UnloadAll();
    for (auto& d : destroyQueue_) d();
    // Scenes, tweens, navigation and the store go while this engine is still current.
    tweens_.reset();
    scenes_.reset();
    navigation_.reset();
    services_->objects().Clear();
    Log::MakeCurrent(std::move(previousLog_));
    current = previous_;
}

Engine& Engine::Current() {
    Engine* engine = current;
    if (!engine) throw std::logic_error("no engine is running");
    return *engine;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::AtEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }
void Engine::QueueDestroy(std::function<void()> destroy) {
    destroyQueue_.push_back(std::move(destroy));
}

void Engine::Frame(double dt, double realDt) {
    time_.frameCount++;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += realDt;
    input_.BeginFrame();

    constexpr double epsilon = 1e-9;
    while (time_.fixedTime + Time::fixedDeltaTime <= time_.time + epsilon) {
        time_.fixedTime += Time::fixedDeltaTime;
        time_.inFixedStep = true;
        frameHooks_.Run(FrameHook::Start);
        frameHooks_.Run(FrameHook::FixedUpdate);
        time_.inFixedStep = false;
    }

    frameHooks_.Run(FrameHook::Start);
    frameHooks_.Run(FrameHook::Update);
    navigation_->Step(static_cast<float>(time_.deltaTime));
    tweens_->Update(time_.deltaTime, dt, time_.frameCount);
    scenes_->ProcessLoads();
    frameHooks_.Run(FrameHook::Start);  // those made live since the Update pass
    frameHooks_.Run(FrameHook::LateUpdate);

    auto work = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& w : work) w();
    auto destroys = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : destroys) d();
}

}  // namespace engine
