#pragma once
// The built-in actor templates under "Prefab/IDE/": the character body "KBody"
// (humanoid), the bird "Bird" (sprite) and the box "Box" (prop).
inline constexpr const char* KBODY_TEMPLATE = "Prefab/IDE/KBody";
inline constexpr const char* BIRD_TEMPLATE = "Prefab/IDE/Bird";
inline constexpr const char* BOX_TEMPLATE = "Prefab/IDE/Box";

// Registers every actor template; the app and tests call it once at start-up.
void RegisterActorTemplates();
