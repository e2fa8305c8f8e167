#pragma once
// The button that debug-runs the whole shown tab. The editor knows no
// controller; whoever hosts the editor tells it what a click starts.
#include <functional>

#include "engine/ui/selectable.h"

namespace Zodur {

class DebuggingTrigger : public engine::Selectable, public engine::IPointerClickHandler {
  public:
    static int width();  // 112 on tablets, 159 on phones

    std::function<void()> onTrigger;

    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace Zodur
