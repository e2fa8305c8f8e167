#pragma once
// Builds the dress-up room in the current scene: the camera that shows the
// model on its globe, the camera its icon is captured with, the interface
// root with the room's root on it, and the gestures. The room's root then
// puts the model in and shows the dressing panel as it starts.
#include "screens/dressup/ui_dress_root.h"

namespace dress_room {

inline constexpr const char* EARTH_MODEL = "Models/DressUp/Earth";

UIDressRoot* BuildDressRoom();

}  // namespace dress_room
