#pragma once
// The tap catcher a step puts on an object to learn that the child tapped
// it. It sits beside the object's own handlers: a tap on a block reaches the
// block's button first and then this.
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace lessons {

class GuideClick : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::UIEvent<> onClick;

    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace lessons
