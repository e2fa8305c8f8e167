/*
 * Moves a tween or sequence along its own timeline and decides when it ends. Advance handles pause
 * and delay, then passes an absolute time to GoTo, which captures start values once, drives the
 * children or writes the eased value, and then runs the callbacks. Callbacks may kill or finish
 * the same core, so GoTo tests Dead again after calling out.
 */
#include "engine/animation/tween_core.h"

#include <algorithm>

namespace engine::detail {

bool TweenCore::Advance(double dt) {
    if (Dead()) return true;
    if (paused) return false;
    if (delayLeft > 0.0) {
        delayLeft -= dt;
        if (delayLeft > 0.0) return false;
        // Time left over from the delay is played: with 0.05 s to wait and a 0.2 s step, 0.15 s
        // remain.
        dt = -delayLeft;
        delayLeft = 0.0;
    }
    GoTo(elapsed + dt);
    return Dead();
}

void TweenCore::GoTo(double t) {
    if (!started) {
        started = true;
        if (capture) capture(relative);
    }
    elapsed = std::clamp(t, 0.0, duration);
    if (isSequence) {
        // By index: a callback may add children to this very sequence.
        for (size_t i = 0; i < children.size(); ++i) {
            auto child = children[i].tween;
            // A step past the child's end is clamped to its duration, so its final value is still
            // written.
            double local = elapsed - children[i].at;
            if (child->killed || child->complete || (local < 0.0 && !child->started)) continue;
            if (!child->TargetAlive()) {
                child->killed = true;
                continue;
            }
            child->GoTo(std::clamp(local, 0.0, child->duration));
            if (Dead()) return;
        }
    } else if (apply) {
        float progress = duration > 0.0 ? static_cast<float>(elapsed / duration) : 1.0f;
        apply(EaseValue(ease, progress));
    }
    if (Dead()) return;
    if (onUpdate && !updating) {
        updating = true;
        onUpdate();
        updating = false;
    }
    if (elapsed >= duration && !Dead()) {
        // Set before the callback, so a Kill(true) inside it finds the tween dead and cannot
        // complete it twice.
        complete = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::CompleteNow() {
    if (Dead()) return;
    delayLeft = 0.0;
    GoTo(duration);
}

void TweenCore::Rewind() {
    if (started) {
        if (isSequence) {
            // Backwards, so that when several children drive one property, the earliest start
            // value is written last and stays.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (it->tween->started && it->tween->TargetAlive()) it->tween->Rewind();
        } else if (apply && TargetAlive()) {
            apply(EaseValue(ease, 0.0f));
        }
    }
    elapsed = 0.0;
    complete = false;
    delayLeft = nested ? 0.0 : delay;
    paused = true;
}

void TweenCore::KillTree() {
    killed = true;
    for (auto& child : children) child.tween->KillTree();
}

}  // namespace engine::detail
