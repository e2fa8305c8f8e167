#pragma once
// The event chooser at the head of a program: a picture grid of the events
// that can start it, two to a row. Its value is the chosen event's name,
// empty until the child chooses one; the workspace shows the program's
// column, its add-then button and the debugging trigger only while an event
// is chosen. An event another tab of the actor already uses is shown dimmed
// and cannot be chosen.
#include <vector>

#include "editor/inputs/k_dropdown.h"
#include "engine/animation/tween.h"
#include "engine/ui/graphic.h"

namespace Zodur {

class EventPanel;
class Workspace;

class EventButton : public KDropdown {
  public:
    static std::vector<OptionData> eventsList();
    // The chooser's width with an event chosen, and without one.
    static int switchWidth();  // 52 on tablets, 63 on phones
    static int addWidth();     // 164 on tablets, 222 on phones
    static constexpr int OPEN_SOUND = 4009;

    // Beside the chooser; it shrinks away while the popup is open.
    engine::Ref<engine::GameObject> animationTarget;

    // Says which event is chosen while there is no picture of it.
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Image> background;
    engine::Ref<EventPanel> eventPanel;
    engine::Ref<Workspace> workspace;

    void RefreshShownValue() override;

  protected:
    void Awake() override;
    void CreatePopup() override;
    void AnimateShow() override;
    void AnimateHide() override;

  private:
    void PlayOpenSound() const;

    engine::Tween targetTween_;
};

// How the chooser names an event to the child: beside its picture in the grid,
// and in place of a picture the chooser has none for.
std::string EventCaption(const std::string& eventName);

}  // namespace Zodur
