#pragma once
// The icons of the open project's dressed characters: one PNG file per
// character name in its "ActorsIcon" folder, written when the dress-up room
// saves, shown on the stage's actor tabs.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/files/resources.h"

// The whole picture as a sprite, read at size (the actor icon's); none when the
// character has no icon, the name is no plain file name (logged) or no project
// is open.
std::shared_ptr<engine::Sprite> LoadDressIcon(const std::string& dressName, glm::vec2 size);
