#pragma once
// The state of one tween or sequence, shared by the manager (which owns it
// while it plays on its own), a parent sequence and any number of handles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/ease.h"

namespace engine::detail {

struct TweenCore {
    struct Child {
        double at;  // start on the parent's timeline, delay included
        std::shared_ptr<TweenCore> tween;
    };

    // Set-up.
    double duration = 0.0;
    double delay = 0.0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool relative = false;
    bool isSequence = false;
    std::function<bool()> linkAlive;  // empty: not bound

    // Driver: reads start values once, then writes eased progress.
    std::function<void(bool relative)> capture;
    std::function<void(float eased)> apply;
    std::vector<Child> children;  // sequences only, in start order

    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // State.
    double delayLeft = 0.0;
    double elapsed = 0.0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;    // driven by a sequence
    bool updating = false;  // inside onUpdate: a Kill(true) there must not call it again
    long createdFrame = 0;
    double lastInsert = 0.0;  // sequences: where Join puts the next tween

    bool TargetAlive() const { return !linkAlive || linkAlive(); }
    bool Dead() const { return killed || complete || !TargetAlive(); }

    // Plays dt seconds; true when the tween is finished or dead.
    bool Advance(double dt);
    // Moves to a time of its own timeline (0..duration), running callbacks.
    void GoTo(double t);
    void CompleteNow();
    void Rewind();
    // Kills it and everything it drives, without callbacks.
    void KillTree();
};

}  // namespace engine::detail
