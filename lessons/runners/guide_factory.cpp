/*
 * Turns one entry of a guide file into the step that plays it, passing the lesson id or the scene
 * id just to the classes that take it.
 */
#include "lessons/runners/guide_factory.h"

#include "lessons/guides/block_animation_guide.h"
#include "lessons/guides/drop_down_select_guide.h"
#include "lessons/guides/record_select_guide.h"
#include "lessons/guides/running_guide.h"
#include "lessons/guides/stage_pick_guides.h"

namespace lessons {

std::shared_ptr<GuideBase> MakeGuide(const GuideEntry& entry, GuideMask& mask, GuideScreen screen,
                                     const std::string& lessonId, const std::string& sceneId) {
    // Matched as exact text: 2.0 in the file reads "2" and matches, while " 2" does not.
    const std::string kind = entry.Kind();
    if (kind == "1") return std::make_shared<BlockAnimationGuide>(mask, entry, lessonId, screen);
    if (kind == "2") return std::make_shared<RunningGuide>(mask, entry, sceneId, screen);
    if (kind == "3") return std::make_shared<DropDownSelectGuide>(mask, entry, screen);
    if (kind == "4") return std::make_shared<ActorSelectGuide>(mask, entry, screen);
    if (kind == "5") return std::make_shared<PositionSelectGuide>(mask, entry, screen);
    if (kind == "6") return std::make_shared<RecordSelectGuide>(mask, entry, screen);
    // InitLesson takes null as a step to log and skip, not as an error.
    return nullptr;
}

}  // namespace lessons
