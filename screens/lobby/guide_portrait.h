#pragma once
// The beginner course's guide character, dressed in its fixed look with its
// face and mouth, as one picture for the lesson cards. The lobby's interface
// is drawn over the screen, where no model stands, so the dressed model is
// posed out of sight before a camera of its own, rendered once over a clear
// background and taken away again; every card shows that picture.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/files/resources.h"
#include "model/projects/qup_records.h"

namespace guide_portrait {

// Face "00000", mouth "10000", hair "20000", shirt "30000", trousers "40000",
// shoes "50000", head jewellery "60000"; nothing else.
Zorvat::Def::ActorBaseInfo GuideLook();

// The dressed guide at size pixels. An item the tables do not know is logged
// and that part keeps the body's own look; none (logged) without the model.
std::shared_ptr<engine::Sprite> Render(glm::ivec2 size);

}  // namespace guide_portrait
