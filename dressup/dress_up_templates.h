#pragma once
// The dress-up part templates: "Prefab/DressUp/" + type + "/" + item name for
// every mesh item of the packaged item table (the face and mouth items are
// texture cells, not models). Each is the model "Models/DressUp/" + type + "/"
// + item name (tools/make_actor_models.py writes them) under an object of its
// own: a skinned mesh on an object named as the item, over a skeleton whose
// bones are named as the child's.
#include <string>

namespace Zorvat::DressUP {

inline constexpr const char* DRESS_UP_MODELS = "Models/DressUp/";

// Whether items of this type are models (every type but "Face" and "Mouth").
bool IsMeshType(const std::string& type);

// Registers them in the current engine; a table that does not read is logged
// and registers none. The app and tests call it at start-up.
void RegisterDressUpTemplates();

}  // namespace Zorvat::DressUP
