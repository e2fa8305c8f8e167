#pragma once
// Touches on the ground and the sky. While a block input is picking a point on
// the stage, a tap on a clickable surface hands the touched position, as text,
// to the pick; in editing, a touch on either closes the selected actor's
// floating panel. Everything else (a run, a debug run, no pick open) is ignored.
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

// What the creation screen lends the surfaces; unset entries do nothing.
struct StageSurfaceHooks {
    // Closes the interaction panel of the selected actor.
    static inline std::function<void()> hideInteractionPanel;
    // Opens it for the selected actor.
    static inline std::function<void()> showInteractionPanel;
    // The block editor's width on the screen in pixels (its width times its scale).
    static inline std::function<float()> blockEditorScreenWidth;
    // Whether the open pick is a look-at pick, the one pick that takes the sky.
    static inline std::function<bool()> isLookAtPickOpen;
};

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
