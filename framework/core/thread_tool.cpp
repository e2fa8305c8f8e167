/*
 * Passes work between threads through a locked list: DispatchToMainThread appends to it, and
 * Update swaps it out whole and runs the actions.
 */
#include "framework/core/thread_tool.h"

#include <exception>

#include "engine/core/failure.h"
#include "engine/core/log.h"

void ThreadTool::Init() {
    std::lock_guard guard(lock_);
    dispatchList.clear();
}

void ThreadTool::DispatchToMainThread(std::function<void()> callBack) {
    // Calling an empty function would throw in Update.
    if (!callBack) return;
    std::lock_guard guard(lock_);
    dispatchList.push_back(std::move(callBack));
}

void ThreadTool::Update() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard guard(lock_);
        if (dispatchList.empty()) return;
        // The swap leaves the shared list empty and lets the lock go before any action runs; an
        // action that posts another would otherwise lock the same mutex twice.
        actions.swap(dispatchList);
    }
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            engine::Log::Error("ThreadTool: a dispatched action failed: {}",
                               engine::DescribeException(std::current_exception()));
        }
    }
}
