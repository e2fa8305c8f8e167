#pragma once
// The built-in actor templates under "Prefab/IDE/": the character body "KBody"
// (humanoid), the bird "Bird" (sprite) and the box "Box" (prop); and the effects
// played when an actor is shown or hidden.
inline constexpr const char* KBODY_TEMPLATE = "Prefab/IDE/KBody";
inline constexpr const char* BIRD_TEMPLATE = "Prefab/IDE/Bird";
inline constexpr const char* BOX_TEMPLATE = "Prefab/IDE/Box";
// The child's and the bird's skinned models (tools/make_actor_models.py writes
// them) and the box's (tools/make_prop_models.py).
inline constexpr const char* KID_MODEL = "Models/Kid";
inline constexpr const char* BIRD_MODEL = "Models/Bird";
inline constexpr const char* BOX_MODEL = "Models/Box";

inline constexpr const char* SHOW_EFFECT_TEMPLATE = "Prefab/IDE/Effect/Show";
inline constexpr const char* HIDE_EFFECT_TEMPLATE = "Prefab/IDE/Effect/Hide";

// Registers every actor and effect template; the app and tests call it once at start-up.
void RegisterActorTemplates();
