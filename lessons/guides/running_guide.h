#pragma once
// Kind 2: runs the programs of the lesson's scene on the stage and ends as
// soon as every actor has finished (the runtime's first idle step). Only this
// scene is loaded; the screen stays in editing with its controls hidden and
// the block editor locked, and only the lesson's blocks stay in the toolbox.
// While it runs, the step handles the runtime's stops in the controller's
// place; at its end the controller's handler is back, the scene is reset to
// its editing snapshot and no idle listener is left.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "lessons/guide/guide_base.h"
#include "lessons/runners/guide_file.h"
#include "runtime/event.h"
#include "runtime/heart_structs.h"

class KScene;

namespace lessons {

class RunningGuide : public GuideBase {
  public:
    // GuideFileError when "TargetBlocks" is missing or the project has no such scene.
    RunningGuide(GuideMask& mask, const GuideEntry& entry, const std::string& sceneId,
                 GuideScreen screen);

    void Start(std::function<void()> onFinish) override;
    void SetUIActive(bool active) override;
    void Finish(bool reActiveUI) override;

  private:
    void AddHeartIdleListener();
    void OnIdle(HeartMember::Event<HeartStruct::EmptyArgs>&, const HeartStruct::EmptyArgs&);
    void StopHandler();

    std::vector<std::string> targetBlocks;
    engine::Ref<KScene> currentScene;
    bool listening_ = false;
};

}  // namespace lessons
