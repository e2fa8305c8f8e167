#pragma once
// What the child sees and may touch while a block input picks a target on the
// stage: which actors, ground and sky answer a tap, the candidates flashing,
// the hint bar sliding in, the choosing guide pointing at the nearest
// candidate with its spoken hint, the cancel button, and the flag or arrow
// that confirms a picked point before the panel goes.
//
// One panel lives for one pick, as a child of the workspace canvas: Init
// chooses what answers and starts the show; the controller, once a value has
// arrived, stops the show (StopShowing) and runs PickedHandle, which shows the
// marker, hands the value on through its callback and destroys the panel. All
// of the panel's routines, the flashes included, belong to the panel, so they
// end with it. Every wait is on real time: a paused game clock holds no pick.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/timing/routine.h"
#include "engine/ui/rect_transform.h"
#include "stage/controller/game_controller_contract.h"

class KActor;

class PickingPanel : public engine::Component {
  public:
    static constexpr int CANCEL_SOUND = 4001;
    static constexpr float GUIDE_PHONE_SIZE = 226.0f;

    engine::RectRef topWrapper;     // the hint bar, hidden until it slides in
    engine::RectRef choosingGuide;  // the pointer image, hidden until the guide step
    PickingParams pickingParams;
    KActorTable kActors;  // the candidates: flashed and searched for the guide

    // Stores the parameters, chooses what answers (Setup) and starts the show.
    void Init(PickingParams params);
    // Ends the show's routines (flashes, hint bar, guide) where they are.
    void StopShowing();
    // Hides the guide and the hint bar, shows the marker of a picked point,
    // calls cb, then hides and destroys the panel 0.2 s later. Runs on the panel.
    void StartPickedHandle(std::optional<std::string> value, std::function<void()> cb);
    // The cancel button: sound 4001, and the open pick gets none.
    void CancelPicking();

    // Whether a candidate may get the choosing guide: nobody carries it and it
    // does not carry the source.
    static bool IsValidGuideActor(KActor* source, KActor* candidate);

  protected:
    void Awake() override;

    // Chooses the candidates and sets what answers a tap.
    virtual void Setup() = 0;
    // The marker of a picked point ("(x, y, z)"), run to its end; none by default.
    virtual engine::Task<> ShowMarker(const std::string& point);

    // Every actor of the scene answers, then: the candidates are all actors
    // (withSource) or all but the source, which then does not answer; the
    // ground and the sky answer as given (none: left as they are).
    void ChooseAnswering(bool withSource, std::optional<bool> ground, std::optional<bool> sky);

  private:
    engine::Task<> AnimateShow();
    engine::Task<> AnimateShowTopWrapper();
    engine::Task<> AnimateHide();
    engine::Task<> PickedHandle(std::optional<std::string> value, std::function<void()> cb);
    void AnimateHighlightKActors();
    void AnimateShowChoosingGuide();
    void SetChoosingGuidesPosition(glm::vec3 world);
    float CanvasScale() const;

    std::vector<engine::Task<>> showing_;
    std::optional<engine::Task<>> picked_;
};

// Go-to and throw: the ground answers, a picked point gets a flag.
class PickingFlagPanel : public PickingPanel {
  public:
    std::string flagPrefab;  // the flag's template

  protected:
    engine::Task<> ShowMarker(const std::string& point) override;
};

class PickingGoToBlocksPanel : public PickingFlagPanel {
  protected:
    void Setup() override;
};

class PickingThrowBlocksPanel : public PickingFlagPanel {
  protected:
    void Setup() override;
};

// Look-at: the ground and the sky answer; a picked point gets an arrow,
// tilted and larger on the sky.
class PickingLookAtBlocksPanel : public PickingPanel {
  public:
    std::string arrowPrefab;

  protected:
    void Setup() override;
    engine::Task<> ShowMarker(const std::string& point) override;
};

// Jump-onto and pick-up: only the other actors answer.
class PickingJumpOntoBlocksPanel : public PickingPanel {
  protected:
    void Setup() override;
};

class PickingPickUpBlocksPanel : public PickingPanel {
  protected:
    void Setup() override;
};

// Then: every actor answers, the source included; the ground does not.
class PickingThenEventsPanel : public PickingPanel {
  protected:
    void Setup() override;
};
