#pragma once
// Opens the focus panel of a block input under the creation screen's
// workspace canvas, drawn just below the right panel. The scale picker is the
// one focus panel; the controller has checked the status and stopped the
// story before it asks.
#include "creation/screen/focus/focus_panel.h"
#include "framework/core/singleton.h"

enum class FocusType { NONE = 0, RECORD = 1, SCALE = 2 };

class FocusPanelController : public Singleton<FocusPanelController> {
  public:
    static constexpr const char* PANEL_FOLDER = "Prefab/IDE/BlocksPanel/";
    static constexpr const char* SCALE_BLOCKS_PANEL_PREFAB_NAME = "FocusScalePanel";

    // cb receives the chosen scale as text ("1.2"), or none on cancel.
    void StartScaling(KActor& target, PickCallback cb);
    // Remembers the type and loads its panel; null (the loader logs it) for
    // a type without one.
    FocusPanel* InstantiateFocusPanel(FocusType focusType);
    FocusType GetFocusType() const { return focusType_; }

  protected:
    void Awake() override;

  private:
    FocusType focusType_ = FocusType::NONE;
};

// The scale picker's template (a second call replaces it).
void RegisterFocusPanelTemplates();
