/*
 * Plays named animations on numbered tracks and reports their completions. Initialize must run
 * with skeleton data before SetAnimation can succeed. Update then advances the tracks, gathers
 * what finished, and calls onComplete once the walk over the tracks is over.
 */
#include "engine/animation/skeleton_animation.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SkeletonAnimation::Initialize() {
    tracks_.clear();
    valid_ = skeletonData != nullptr;
    if (valid_ && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    const SkeletonDataAsset::Animation* found =
        valid_ ? skeletonData->FindAnimation(animation) : nullptr;
    if (!found) {
        Log::Warning("skeleton animation of {}: no animation \"{}\"",
                     gameObject() ? gameObject()->name : "?", animation);
        return false;
    }
    // Replaces the whole track, so time and the completed flag start afresh even when the same
    // animation is set again.
    tracks_[track] = Track{found->name, found->duration, loop};
    return true;
}

std::string SkeletonAnimation::GetCurrentAnimation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? "" : it->second.animation;
}

float SkeletonAnimation::GetTrackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0.0f : it->second.time;
}

void SkeletonAnimation::Update() {
    float dt = static_cast<float>(GameTime().deltaTime) * timeScale;
    // Callbacks after the walk: they may set animations on these tracks.
    std::vector<std::pair<int, std::string>> completed;
    for (auto& [number, track] : tracks_) {
        if (track.completed) continue;
        float before = track.time;
        track.time += dt;
        // Without a duration there is nothing to divide by: a looping track reports one completion
        // per update, any other reports a single one.
        if (track.duration <= 0.0f) {
            if (!track.loop) track.completed = true;
            completed.emplace_back(number, track.animation);
            continue;
        }
        // Counts the cycle ends passed in this step, since a long frame can pass several: with
        // duration 0.5, going from 0.4 to 1.1 gives 2 - 0 = 2 completions.
        int cycles = static_cast<int>(std::floor(track.time / track.duration)) -
                     static_cast<int>(std::floor(before / track.duration));
        if (!track.loop && track.time >= track.duration) {
            track.time = track.duration;
            track.completed = true;
            // A track that does not loop ends once, however far the step overshot.
            cycles = 1;
        }
        for (int i = 0; i < cycles; ++i) completed.emplace_back(number, track.animation);
    }
    if (onComplete)
        for (auto& [number, animation] : completed) onComplete(number, animation);
}

}  // namespace engine
