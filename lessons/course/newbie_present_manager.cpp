/*
 * Builds the reward panel and chooses its present by lesson. InitSkeletonDict pairs lesson ids
 * with animation paths by position, InstantiatePanel looks the path up, and MakePresentPanel does
 * the building for any path, including an empty one. The pairing is a snapshot of the course taken
 * on Awake, so it has to be rebuilt if the lesson list changes later.
 */
#include "lessons/course/newbie_present_manager.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/core/assets_loader.h"
#include "framework/core/timer_helper.h"
#include "framework/ui/ui_button.h"
#include "lessons/course/newbie_lesson_manager.h"

namespace lessons {

engine::GameObject* MakePresentPanel(const std::string& skeletonPath, engine::Transform* parent,
                                     std::function<void()> onClick) {
    engine::GameObject* panel =
        AssetsLoader::Load(NewbiePresentManager::PRESENT_PANEL_PREFAB, parent);
    if (!panel) {
        engine::Log::Error("The reward panel {} is missing",
                           NewbiePresentManager::PRESENT_PANEL_PREFAB);
        return nullptr;
    }
    engine::Transform* buttonAt = panel->transform().Find("Button");
    // A template without a button or a present is tolerated: that part is skipped and the panel is
    // still returned.
    if (UIButton* button = buttonAt ? buttonAt->gameObject()->GetComponent<UIButton>() : nullptr) {
        button->SetInteractable(false);
        button->onClick().AddListener([onClick] {
            if (onClick) onClick();
        });
        // The panel may be destroyed before the delay ends, so the timer holds a checked reference
        // instead of the raw pointer.
        engine::Ref<UIButton> later(button);
        TimerHelper::GetInstance()->WaitRealTime(NewbiePresentManager::BUTTON_DELAY, [later] {
            if (later) later->SetInteractable(true);
        });
    }
    engine::Transform* presentAt = panel->transform().Find("PresentBG");
    engine::SkeletonAnimation* present =
        presentAt ? presentAt->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (present && !skeletonPath.empty()) {
        // The skeleton, skin, animation and loop flag are all assigned before Initialize; further
        // start settings belong above that call too.
        present->skeletonData = AssetsLoader::Load<engine::SkeletonDataAsset>(skeletonPath);
        present->initialSkinName = "default";
        present->startingAnimation = "animation";
        present->startingLoop = false;
        present->Initialize();
    }
    return panel;
}

void NewbiePresentManager::InitSkeletonDict() {
    presentsSkeletonAssetDict.clear();
    const std::vector<std::string>& lessons = NewbieLessonManager::Instance().lessons;
    // The shorter list sets the bound. Six lessons and four paths give four entries; two lessons
    // give two and leave the last paths unused.
    for (size_t i = 0; i < lessons.size() && i < presentsAssetsPathList.size(); ++i)
        presentsSkeletonAssetDict[lessons[i]] = presentsAssetsPathList[i];
}

engine::GameObject* NewbiePresentManager::InstantiatePanel(const std::string& lessonID,
                                                           engine::Transform* parent,
                                                           std::function<void()> onClick) {
    auto found = presentsSkeletonAssetDict.find(lessonID);
    if (found == presentsSkeletonAssetDict.end()) engine::Log::Warning("当前课程奖励不存在");
    return MakePresentPanel(found == presentsSkeletonAssetDict.end() ? "" : found->second, parent,
                            std::move(onClick));
}

}  // namespace lessons
