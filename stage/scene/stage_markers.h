#pragma once
// Short-lived feedback on the stage: a flag on a ground point just picked, an
// arrow on a point picked to look at, a burst where an actor was removed. Each
// plays once and destroys its own object; destroying it earlier ends its
// routine. And the frame around the stage panel, fitted to either layout.
#include <optional>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "engine/ui/rect_transform.h"

// The routine a marker runs; a copy of the marker (Instantiate) starts without one.
struct MarkerRoutine {
    std::optional<engine::Task<>> task;
    MarkerRoutine() = default;
    MarkerRoutine(const MarkerRoutine&) {}
    MarkerRoutine& operator=(const MarkerRoutine&) { return *this; }
};

// A marker that shows itself once through its animator, then destroys its object.
class ShownMarker : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;

    void AnimateShow() { showing_.task.emplace(Show()); }

  protected:
    virtual engine::Task<> Show() = 0;
    void OnInstantiated(const engine::InstantiateMap& map) override {
        animator = map.Remap(animator);
    }

  private:
    MarkerRoutine showing_;
};

// Its animator has the states and clips "appear" and "disappear". The show:
// "appear", 0.7 s of real time, "disappear", then the flag is gone.
class Flag : public ShownMarker {
  protected:
    engine::Task<> Show() override;
};

// Its animator has the state "appear", which plays the clip "arrow". The show:
// "appear" while its skinned meshes fade out over the clip's length, then the
// arrow is gone.
class Arrow : public ShownMarker {
  protected:
    engine::Task<> Show() override;
};

class Boom : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> particle;

  protected:
    // Each time it is enabled: gone after the burst's duration plus its particles' life.
    void OnEnable() override;
    void OnInstantiated(const engine::InstantiateMap& map) override {
        particle = map.Remap(particle);
    }

  private:
    engine::Task<> RemoveAfter(float seconds);
    MarkerRoutine removing_;
};

// Nothing calls the two adaptations yet; the creation screen finds the frame
// by its object name "Border".
class BorderController : public engine::Component {
  public:
    engine::RectTransform* rect = nullptr;  // its own rectangle

    // Flush with the stage panel on every side.
    void EditingAdapation();
    // 6 canvas units outside the panel: on all four sides on a tablet, above
    // and below only on a phone.
    void RunningAdapation();

  protected:
    void Awake() override;
};

// The templates "Prefab/IDE/Flag", "Prefab/IDE/Arrow" and "Boom".
inline constexpr const char* FLAG_TEMPLATE = "Prefab/IDE/Flag";
inline constexpr const char* ARROW_TEMPLATE = "Prefab/IDE/Arrow";
inline constexpr const char* BOOM_TEMPLATE = "Boom";
void RegisterMarkerTemplates();
