#pragma once
// The object a project's scene is made from: the scene with its ground
// ("Terrain", on the grass), its sky ("Sky") and an empty actor pool
// ("KActorPool"). The creation screen's scene list makes one per scene.
inline constexpr const char* KSCENE_TEMPLATE = "Prefab/IDE/KScene";

// Registers it; the ground and sky templates must be registered too.
void RegisterSceneTemplate();
