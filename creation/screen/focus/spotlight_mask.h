#pragma once
// The spotlight: the screen darkened but for a round hole over one actor. It
// opens wide around the actor, then closes in on it, drawing the child's eye
// to the actor whose value is being set. The panels that use it (the scale
// picker, the voice recording) show its object, focus, close in, and hide it
// when done; hiding puts the hole back to its resting size, so every focus
// starts alike. The hole stays where it was placed: it does not follow the
// actor. The dark layer takes every touch, the hole's included, so nothing
// under the spotlight can be touched while it shows.
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/timing/routine.h"
#include "engine/ui/rect_transform.h"

class KActor;

namespace engine {
class HoleMask;
}

class SpotlightMask : public engine::Component {
  public:
    static constexpr float FOCUS_TIME = 0.2f;
    static constexpr float CLOSE_IN_TIME = 0.4f;

    // The hole: its local scale sets its size, its anchored position its centre.
    engine::RectRef circleMask;
    // The dark layer around it, a HoleMask with circleMask as its hole.
    engine::RectRef backgroundMask;
    glm::vec2 screenSize{0.0f};  // in pixels, when the component was made

    // Centres the hole on the target's centre point and widens it (2 times on
    // a tablet, 3 on a phone); ends 0.2 s of real time later. The routine and
    // the awaitable form differ only in whose clock they wait on.
    engine::Task<> FocusKActor(KActor& target);
    engine::Task<> FocusKActorAsync(KActor& target);
    // Closes the hole in to its resting size (1 on a tablet, 1.5 on a phone)
    // over 0.4 s: the routine ends with the tween, the awaitable after 0.4 s
    // of real time.
    engine::Task<> ResetCircleScale();
    engine::Task<> ResetCircleScaleAsync();

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void PlaceOver(KActor& target);
    engine::Awaitable<> StartCloseIn();
};

// The spotlight's template: a layer stretched over parent (hidden) with a
// round hole of holeSize canvas units at scale 1.
SpotlightMask* BuildSpotlightMask(engine::Transform& parent, float holeSize = 260.0f);
