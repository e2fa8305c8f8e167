/*
 * Ends or resumes routines that wait on a completion source. Waiters run in the order they were
 * queued, and abandonment climbs from a waiter to the root of its chain.
 */
#include "engine/timing/routine.h"

#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/log.h"

namespace engine::detail {

void Abandon(PromiseBase& leaf) {
    PromiseBase* root = &leaf;
    while (root->awaiter) root = root->awaiter;
    if (root->detached) {
        root->self.destroy();  // each frame destroys the Tasks it owns, down to the leaf
    } else {
        // Task::Detach() and TaskAwaiter read this mark later and finish the abandonment then.
        root->abandoned = true;
    }
}

void ReportFailure(std::exception_ptr error) {
    Log::Error("Routine failed: {}", DescribeException(error));
}

void WaitState::Remove(Waiter* waiter) {
    auto it = std::find(waiters.begin(), waiters.end(), waiter);
    // Absence is normal: a waiter already taken off for resuming still calls this from its
    // destructor.
    if (it != waiters.end()) waiters.erase(it);
}

void WaitState::ResumeWaiters() {
    while (!waiters.empty()) {
        Waiter* waiter = waiters.front();
        waiters.erase(waiters.begin());
        waiter->handle.resume();
    }
}

void WaitState::AbandonWaiters() {
    // Set before the loop, so a routine that starts waiting here afterwards is abandoned too.
    abandoned = true;
    while (!waiters.empty()) {
        Waiter* waiter = waiters.front();
        waiters.erase(waiters.begin());
        Abandon(*waiter->promise);
    }
}

}  // namespace engine::detail
