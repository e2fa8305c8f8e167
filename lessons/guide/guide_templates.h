#pragma once
// The object templates the guides load, built in code and registered under
// their resource paths in the running engine (a second registration replaces
// the first, so every lesson may register them):
//   "NewbieLesson/Common/GuideMask"         the mask (GuideMask, its overlay,
//                                           "CacheParent", "MaskTemplate/Circle",
//                                           "MaskTemplate/Square", "BackBtn")
//   "NewbieLesson/Common/Finger"            the finger (GuideFingerAnim)
//   "NewbieLesson/Common/Block"             the drop hint ("Content", "Content/icon",
//                                           "Content/Param", "Content/Param/icon")
//   "NewbieLesson/Common/AnimBlock"         the introduced block's picture ("icon")
//   "NewbieLesson/Common/InteractionPanel"  the ring over the current actor
namespace lessons {

inline constexpr const char* GUIDE_MASK_TEMPLATE = "NewbieLesson/Common/GuideMask";
inline constexpr const char* FINGER_TEMPLATE = "NewbieLesson/Common/Finger";
inline constexpr const char* DROP_HINT_TEMPLATE = "NewbieLesson/Common/Block";
inline constexpr const char* ANIM_BLOCK_TEMPLATE = "NewbieLesson/Common/AnimBlock";
inline constexpr const char* INTERACTION_PANEL_TEMPLATE = "NewbieLesson/Common/InteractionPanel";

void RegisterGuideTemplates();

}  // namespace lessons
