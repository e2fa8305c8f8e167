/*
 * Owns the tweens that play on their own and advances them once per Update, dropping those that
 * ended or moved into a sequence.
 */
#include "engine/animation/tween_manager.h"

#include <algorithm>
#include <exception>

#include "engine/animation/tween_core.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"

namespace engine {

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    tweens_.push_back(std::move(core));
}

void TweenManager::Update(double dt, double unscaledDt, long frame) {
    // A snapshot: callbacks may start or kill tweens. Those made this frame
    // begin with the next one.
    auto playing = tweens_;
    for (auto& core : playing) {
        // A callback earlier in this loop may have nested a tween, so the flag is read at its
        // turn.
        if (core->nested || core->createdFrame == frame) continue;
        try {
            core->Advance(core->unscaled ? unscaledDt : dt);
        } catch (...) {
            Log::Error("tween: {}", DescribeException(std::current_exception()));
            // A throwing setter or callback ends only its own tween or sequence; the rest of the
            // loop goes on.
            core->KillTree();
        }
    }
    std::erase_if(tweens_, [](const auto& core) { return core->nested || core->Dead(); });
}

void TweenManager::KillAll() {
    for (auto& core : tweens_) core->KillTree();
    tweens_.clear();
}

int TweenManager::ActiveCount() const {
    // Dead and nested entries can stay listed until the next Update, hence the filter.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& core) {
        return !core->nested && !core->Dead();
    }));
}

}  // namespace engine
