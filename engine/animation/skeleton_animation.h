#pragma once
// A stand-in for skeletal 2D animation: named animations with durations
// (SkeletonDataAsset), played on numbered tracks by game time. Nothing is drawn.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/files/resources.h"

namespace engine {

class SkeletonAnimation : public Component {
  public:
    std::shared_ptr<const SkeletonDataAsset> skeletonData;
    std::string initialSkinName = "default";
    std::string startingAnimation;  // set on track 0 by Initialize
    bool startingLoop = false;
    float timeScale = 1.0f;
    // Each time an animation reaches its end (every cycle when it loops).
    std::function<void(int track, const std::string& animation)> onComplete;

    // Rebuilds the animation state from skeletonData: tracks cleared, then
    // the starting animation, if any, set on track 0.
    void Initialize();
    // There is an animation state: Initialize ran with skeleton data.
    bool valid() const { return valid_; }

    // false (logged) when there is no state or no animation of that name.
    bool SetAnimation(int track, const std::string& animation, bool loop);
    void ClearTrack(int track) { tracks_.erase(track); }
    void ClearTracks() { tracks_.clear(); }
    // "" when the track plays nothing.
    std::string GetCurrentAnimation(int track = 0) const;
    // Seconds played of the track's animation.
    float GetTrackTime(int track = 0) const;

  protected:
    void Update() override;

  private:
    struct Track {
        std::string animation;
        float duration = 0.0f;
        bool loop = false;
        float time = 0.0f;
        bool completed = false;
    };
    std::map<int, Track> tracks_;
    bool valid_ = false;
};

}  // namespace engine
