#pragma once
// The creation screen's constants.
namespace IDEConfig {

inline constexpr int CHILD_LIMIT = 4;    // actors in one carrying stack
inline constexpr int KACTOR_LIMIT = 30;  // actors in one scene
inline constexpr float ACTOR_OUT_PUT_OFFSET_TIMES = 2.0f;
inline constexpr float MAX_ACTOR_SCALE_VALUE = 1.5f;  // the scale slider's bounds
inline constexpr float MIN_ACTOR_SCALE_VALUE = 0.75f;
// The scale of an actor dropped from the material library.
constexpr float GetKActorInitScaleValue() { return 1.125f; }

// Sound effects of the screen's buttons.
inline constexpr int CLICK_SOUND = 4001;
inline constexpr int SWITCH_SOUND = 4002;
inline constexpr int REMOVE_SCENE_SOUND = 4006;
inline constexpr int REFUSED_SOUND = 4007;

}  // namespace IDEConfig
