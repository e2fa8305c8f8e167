#include "editor/workspace/event_button.h"

namespace Zodur {

void EventButton::SetValue(const std::optional<std::string>& value, bool notify) {
    value_ = value && !value->empty() ? value : std::nullopt;
    if (caption) caption->text = value_.value_or("");
    if (notify && onValueChanged) onValueChanged(value_);
}

}  // namespace Zodur
