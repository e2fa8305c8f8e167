#pragma once
// The material library laid out in code: under the right panel, a title row
// with the close button, one scrolling column of sections (the character
// shelf with its fixed cells and add button, then props, sprites, grounds
// and skies) and the mask "MaterialLibMask" over all of it; beside the stage,
// the library button "MaterialLibButton", which switches the right panel.
#include <glm/vec2.hpp>

#include "engine/core/object.h"

class MaterialLib;
class RightPanel;
class UIButton;
class UICharacterPanel;

struct MaterialLibLayout {
    MaterialLib* lib = nullptr;
    engine::GameObject* mask = nullptr;
    UICharacterPanel* characters = nullptr;
    UIButton* libraryButton = nullptr;
};

// The template of one character cell, and the effect of a refused drop.
inline constexpr const char* ACTOR_ITEM_TEMPLATE = "Prefab/IDE/MaterialLib/ActorItem";
void RegisterMaterialLibTemplates();

// The library fills rightPanel; the library button goes on buttonsParent at
// buttonPosition from its upper right corner. Registers the templates.
MaterialLibLayout BuildMaterialLib(RightPanel& rightPanel, engine::Transform& buttonsParent,
                                   glm::vec2 buttonPosition);
