/*
 * Passes a click on to the host's callback, provided the button is interactable and one is set.
 */
#include "editor/debugger/debugging_trigger.h"

#include "framework/helpers/screen_tool.h"

namespace Zodur {

int DebuggingTrigger::width() { return ScreenTool::IsTablet() ? 112 : 159; }

void DebuggingTrigger::OnPointerClick(engine::PointerEventData&) {
    if (IsInteractable() && onTrigger) onTrigger();
}

}  // namespace Zodur
