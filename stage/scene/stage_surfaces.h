#pragma once
// Touches on the ground and the sky. While a block input is picking a point on
// the stage, a tap on a clickable surface hands the touched position, as text,
// to the pick; in editing, a touch on either closes the selected actor's
// floating panel. Everything else (a run, a debug run, no pick open) is ignored.
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

class StageSurfaceHandler : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
  public:
    bool clickable = true;
    void SetClickable(bool value) { clickable = value; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  protected:
    // Whether this surface takes the open pick, given that one is open.
    virtual bool TakesOpenPick() const { return true; }
    virtual void AfterPick() {}
};

class KTerrainRaycasterHandler : public StageSurfaceHandler {};

class KSkyRaycasterHandler : public StageSurfaceHandler {
  protected:
    bool TakesOpenPick() const override;
    // A second tap on the sky delivers nothing.
    void AfterPick() override { clickable = false; }
};
