#pragma once
// The wait clock over the actor while a single "wait" block is debug-run: a
// circle filled a quarter for each second (a full circle is four) and a hand,
// both running down to empty and upright over the waiting seconds. It fades
// in, runs, fades out and removes itself; at most one exists.
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Zodur {

class TimeCounterPanelComponent : public engine::Component {
  public:
    static constexpr float APPEAR_TIME = 0.5f;
    static constexpr float DISAPPEAR_TIME = 0.2f;
    static constexpr float KACTOR_TOP_OFFESET = 20.0f;
    static constexpr float PHONE_SCALE = 1.2f;

    engine::Ref<engine::Image> circle;
    engine::Ref<engine::GameObject> pointer;  // the hand
    engine::Ref<engine::CanvasGroup> group;

    int waitTime() const { return waitTime_; }
    float fillAngle() const { return fillAngle_; }

    // Over the world point: fades in, then runs down the seconds.
    void Show(int seconds, const glm::vec3& worldPoint);
    void Init(int seconds, const glm::vec3& worldPoint);
    void Play();
    // Fades out and goes.
    void Hide();

  protected:
    void Awake() override;

  private:
    void SetPosition(const glm::vec3& worldPoint);

    int waitTime_ = 0;
    float fillAngle_ = 0.0f;
};

// Holds the one clock of an editor.
class TimeCounterPanel {
  public:
    // canvas: where the clock is placed (the workspace's canvas).
    void Show(int seconds, const glm::vec3& worldPoint, engine::Transform& canvas);
    void Hide();
    TimeCounterPanelComponent* clock() const { return clock_.get(); }

  private:
    engine::Ref<TimeCounterPanelComponent> clock_;
};

// The clock's object: a circle, a hand and their fading group.
engine::GameObject* MakeTimeCounterPanel();

}  // namespace Zodur
