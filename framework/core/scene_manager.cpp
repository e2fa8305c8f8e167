/*
 * Starts asynchronous scene loads and reports their progress and completion through the manager's
 * callbacks. LoadScene records each load as a Switch shared with its completion handler, Update
 * reports on those still running, and Complete sends the final 1.0 and then the done callback.
 * OnDestroy copies the callbacks into the pending switches, so a completion can follow the
 * manager's end.
 */
#include "framework/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace Zorvat::Common {

void SceneManager::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
    auto operation = engine::Scenes().LoadSceneAsync(name, mode);
    if (!operation) return;
    auto pending = std::make_shared<Switch>();
    pending->operation = operation;
    pending->manager = this;
    switches_.push_back(pending);
    operation->OnCompleted([pending] { Complete(pending); });
    ReportProgress();
}

void SceneManager::Update() { ReportProgress(); }

void SceneManager::ReportProgress() {
    // Copied: a progress callback may start another switch.
    auto switches = switches_;
    // Finished operations are skipped, which leaves the 1.0 report to Complete.
    for (auto& s : switches)
        if (!s->operation->isDone() && onProgress) onProgress(s->operation->progress());
}

void SceneManager::OnDestroy() {
    for (auto& s : switches_) {
        s->onProgress = onProgress;
        s->onSceneLoadDone = onSceneLoadDone;
        s->managerGone = true;
    }
    switches_.clear();
}

void SceneManager::Complete(const std::shared_ptr<Switch>& done) {
    std::function<void(float)> progress = done->onProgress;
    std::function<void()> loadDone = done->onSceneLoadDone;
    if (!done->managerGone) {
        // The manager outlived the switch (an additive load): use its callbacks as they are now.
        SceneManager* manager = done->manager.get();
        if (!manager) return;
        std::erase(manager->switches_, done);
        progress = manager->onProgress;
        loadDone = manager->onSceneLoadDone;
    }
    // Both callbacks are local copies, so one that reassigns the manager's callbacks or destroys
    // the manager does not affect this run.
    if (progress) progress(1.0f);
    if (loadDone) loadDone();
}

}  // namespace Zorvat::Common
