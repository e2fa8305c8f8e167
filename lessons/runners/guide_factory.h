#pragma once
// Makes the step of a guide file's entry by its "GuideType":
//   "1" BlockAnimationGuide    "2" RunningGuide         "3" DropDownSelectGuide
//   "4" ActorSelectGuide       "5" PositionSelectGuide  "6" RecordSelectGuide
// Null for any other kind. A step reads its keys here, so a missing key or a
// bad value raises GuideFileError.
#include <memory>
#include <string>

#include "lessons/guide/guide_base.h"
#include "lessons/runners/guide_file.h"

namespace lessons {

std::shared_ptr<GuideBase> MakeGuide(const GuideEntry& entry, GuideMask& mask, GuideScreen screen,
                                     const std::string& lessonId, const std::string& sceneId);

}  // namespace lessons
