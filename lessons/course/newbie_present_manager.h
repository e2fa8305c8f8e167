#pragma once
// The reward panel shown at the end of a lesson: an animated present over the
// lesson and a button that carries on. The button answers only once the
// present has opened (3.96 s of real time, so a paused game does not hold it).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/core/singleton.h"

namespace lessons {

// Builds the panel template "Prefab/Newbie/PresentPanel" under parent, its
// present playing the animation of skeletonPath once (none when empty). Null
// (logged) when the template is missing.
engine::GameObject* MakePresentPanel(const std::string& skeletonPath, engine::Transform* parent,
                                     std::function<void()> onClick);

// The beginner course's panels: the first four lessons each have their own
// present.
class NewbiePresentManager : public Singleton<NewbiePresentManager> {
  public:
    static constexpr const char* PRESENT_PANEL_PREFAB = "Prefab/Newbie/PresentPanel";
    static constexpr double BUTTON_DELAY = 3.96;  // seconds of real time
    const std::vector<std::string> presentsAssetsPathList = {
        "Spines/Newbie/Pelko_SkeletonData001", "Spines/Newbie/Pelko_SkeletonData002",
        "Spines/Newbie/Pelko_SkeletonData003", "Spines/Newbie/Pelko_SkeletonData004"};
    std::map<std::string, std::string> presentsSkeletonAssetDict;  // lesson id -> animation

    void InitSkeletonDict();
    // A lesson without a present of its own gets the panel without animation
    // (a warning is logged), so the child can still carry on.
    engine::GameObject* InstantiatePanel(const std::string& lessonID, engine::Transform* parent,
                                         std::function<void()> onClick);

  protected:
    void Awake() override { InitSkeletonDict(); }
};

}  // namespace lessons
