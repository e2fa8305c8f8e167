#include "engine/core/engine.h"

#include <stdexcept>

#include "engine/animation/tween_manager.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_world.h"
#include "engine/network/curl_http_client.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine()
    : navigation_(std::make_unique<NavWorld>()),
      http_(std::make_shared<CurlHttpClient>()),
      scenes_(std::make_unique<SceneManager>()),
      tweens_(std::make_unique<TweenManager>()),
      previous_(current) {
    current = this;
}

Engine::~Engine() {
    tweens_->KillAll();  // no tween callback runs against objects being torn down
    scenes_->UnloadAll();
    for (auto& d : destroyQueue_) d();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetHttp(std::shared_ptr<HttpClient> client) {
    http_ = client ? std::move(client) : std::make_shared<CurlHttpClient>();
}

void Engine::AtEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }
void Engine::QueueDestroy(std::function<void()> destroy) {
    destroyQueue_.push_back(std::move(destroy));
}

template <class Hook>
void Engine::ForEachLiveComponent(Hook hook) {
    // Snapshot as weak references: a hook may add, disable or destroy others.
    std::vector<std::weak_ptr<Component>> list;
    for (auto* object : GameObject::AllObjects(false)) {
        if (!object->activeInHierarchy()) continue;
        for (auto& c : object->components()) list.push_back(c);
    }
    for (auto& weak : list) {
        auto c = weak.lock();
        if (!c || !Lifecycle::IsLive(*c)) continue;
        try {
            hook(*c);
        } catch (...) {
            // A hook that destroyed its own object leaves no name to read.
            bool gone = c->IsDestroyed() || !c->gameObject();
            Log::Error("{}: {}", gone ? "(destroyed object)" : c->gameObject()->name,
                       DescribeException(std::current_exception()));
        }
    }
}

namespace {
// A per-frame hook that first starts a component made live while this frame's
// hooks ran (added or enabled by another), so no update comes before Start.
template <class Call>
auto StartedFirst(Call call) {
    return [call](Component& c) {
        if (Lifecycle::NeedsStart(c)) {
            Lifecycle::RunStart(c);
            if (!Lifecycle::IsLive(c)) return;
        }
        call(c);
    };
}
}  // namespace

void Engine::StartPending() {
    // Cleared first: a Start that makes another component live sets it again.
    if (!startDue_) return;
    startDue_ = false;
    ForEachLiveComponent([](Component& c) {
        if (Lifecycle::NeedsStart(c)) Lifecycle::RunStart(c);
    });
}

void Engine::Frame(double dt, double realDt) {
    time_.frameCount++;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += realDt;

    constexpr double epsilon = 1e-9;
    while (time_.fixedTime + Time::fixedDeltaTime <= time_.time + epsilon) {
        time_.fixedTime += Time::fixedDeltaTime;
        time_.inFixedStep = true;
        StartPending();
        ForEachLiveComponent(StartedFirst([](Component& c) { Lifecycle::CallFixedUpdate(c); }));
        time_.inFixedStep = false;
    }

    StartPending();
    ForEachLiveComponent(StartedFirst([](Component& c) { Lifecycle::CallUpdate(c); }));
    navigation_->Step(static_cast<float>(time_.deltaTime));
    tweens_->Update(time_.deltaTime, dt, time_.frameCount);
    scenes_->ProcessLoads();
    ForEachLiveComponent(StartedFirst([](Component& c) { Lifecycle::CallLateUpdate(c); }));

    auto work = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& w : work) w();
    auto destroys = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : destroys) d();
}

}  // namespace engine
