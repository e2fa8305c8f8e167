#pragma once
// Plays every tween of one engine. The engine calls Update once a frame, after
// the components' Update and before scene loads.
#include <memory>
#include <vector>

namespace engine {
namespace detail {
struct TweenCore;
}

class TweenManager {
  public:
    void Add(std::shared_ptr<detail::TweenCore> core);
    // dt is scaled game time, unscaledDt ignores the time scale.
    // frame: the engine's frame count; tweens made in this frame wait for the next.
    void Update(double dt, double unscaledDt, long frame);
    // Ends every tween without callbacks (the engine's shutdown).
    void KillAll();
    // Tweens playing on their own (not counting those inside sequences).
    int ActiveCount() const;

  private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
