/*
 * Queues scene loads, carries them out on later frames and decides when scenes and their objects
 * go. LoadSceneAsync only queues an operation; ProcessLoads later hands it to Activate, which
 * unloads the old scenes for a single load, runs the registered builder and then the completion
 * handlers. The persistent scene sits outside the loaded list, so a single load leaves its objects
 * alone.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void AsyncOperation::OnCompleted(std::function<void()> handler) {
    // Activate has already taken the handlers by now, so one stored here would never run.
    if (done_) {
        handler();
        return;
    }
    handlers_.push_back(std::move(handler));
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded: it is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    op->mode_ = mode;
    pending_.push_back(op);
    return op;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::allScenes() const {
    auto out = loadedScenes();
    out.push_back(persistent_.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole hierarchy moves, not just this object: SetParent clears a child's scene_, so the
    // scene is set on the root.
    GameObject* root = &*object;
    while (root->transform().parentObject()) root = root->transform().parentObject();
    if (root->scene_ == persistent_.get()) return;
    auto self = root->DetachFromOwner();
    root->scene_ = persistent_.get();
    persistent_->roots_.push_back(self);
    Engine::Current().frameHooks().HierarchyChanged();
}

void SceneManager::ProcessLoads() {
    // One load at a time, in the order they were started: the first frame
    // reports it loaded, the next activates it.
    if (pending_.empty()) return;
    auto op = pending_.front();
    if (++op->framesSeen_ < 2) {
        op->progress_ = 0.9f;
        return;
    }
    // Taken off the queue first, because the builder or a handler may start another load; op keeps
    // the operation alive.
    pending_.erase(pending_.begin());
    Activate(*op);
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded_ = false;
    // Iterating a copy keeps the loop valid and the roots alive if destroying one changes the
    // scene's list.
    auto roots = scene.roots_;
    for (auto& root : roots) Lifecycle::RunDestroy(*root);
    scene.roots_.clear();
}

void SceneManager::Activate(AsyncOperation& op) {
    if (op.mode_ == LoadSceneMode::Single) {
        // The list and active scene are emptied before anything is destroyed, so code run by the
        // destruction finds no half-unloaded scene through the manager.
        auto old = std::move(scenes_);
        scenes_.clear();
        active_ = nullptr;
        for (auto& s : old) Unload(*s);
    }
    scenes_.push_back(std::make_unique<Scene>(op.name_, nextHandle_++));
    Scene* scene = scenes_.back().get();
    Scene* previous = active_;
    active_ = scene;
    // A builder that throws still ends the load: the scene stays with whatever was built, and the
    // handlers run.
    try {
        builders_.at(op.name_)(*scene);
    } catch (...) {
        Log::Error("Building scene '{}' failed: {}", op.name_,
                   DescribeException(std::current_exception()));
    }
    if (op.mode_ == LoadSceneMode::Additive && previous) active_ = previous;
    op.progress_ = 1.0f;
    op.done_ = true;
    auto handlers = std::move(op.handlers_);
    for (auto& h : handlers) h();
}

void SceneManager::UnloadAll() {
    // Loads still waiting are dropped, and their handlers are not called.
    pending_.clear();
    auto old = std::move(scenes_);
    scenes_.clear();
    active_ = nullptr;
    for (auto& s : old) Unload(*s);
    Unload(*persistent_);
}

}  // namespace engine
