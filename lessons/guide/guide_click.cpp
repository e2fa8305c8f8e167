/*
 * Passes a click on the object on to onClick's listeners.
 */
#include "lessons/guide/guide_click.h"

namespace lessons {

void GuideClick::OnPointerClick(engine::PointerEventData&) {
    if (onClick.listenerCount() > 0) onClick.Invoke();
}

}  // namespace lessons
