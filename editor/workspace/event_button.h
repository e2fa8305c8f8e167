#pragma once
// The event chooser at the head of a program: the event that starts it, or
// none until the child chooses one. The workspace shows the program's column
// only while an event is chosen.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace Zodur {

class EventButton : public engine::Component {
  public:
    engine::Ref<engine::Text> caption;
    std::function<void(const std::optional<std::string>&)> onValueChanged;

    const std::optional<std::string>& value() const { return value_; }
    // notify: tells onValueChanged.
    void SetValue(const std::optional<std::string>& value, bool notify);

  private:
    std::optional<std::string> value_;
};

}  // namespace Zodur
