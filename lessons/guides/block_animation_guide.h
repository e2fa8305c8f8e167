#pragma once
// Kind 1: introduces a block. The block's picture drops onto the screen, the
// lesson's recorded voice introduces it ("Guide/Audio/" + type + ".wav" in
// the lesson folder), and the picture flies to the block's place in the
// toolbox. Every other toolbox block is hidden meanwhile. Without a voice
// (no file, or one that does not read) the picture flies on after the drop,
// so the step always ends; without the block in the toolbox it flies to the
// spot holder's (1, 1, 1).
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "lessons/guide/guide_base.h"
#include "lessons/runners/guide_file.h"

namespace engine {
struct AudioClip;
}

namespace lessons {

class BlockAnimationGuide : public GuideBase {
  public:
    static constexpr float START_HEIGHT_EXTRA = 114.0f;
    static constexpr double DROP_PAUSE_SECONDS = 0.5;
    static constexpr float DROP_SECONDS = 1.0f;
    static constexpr float FLIGHT_SECONDS = 0.6f;

    BlockAnimationGuide(GuideMask& mask, const GuideEntry& entry, std::string lessonId,
                        GuideScreen screen);

    void Start(std::function<void()> onFinish) override;
    void SetUIActive(bool active) override;
    void Finish(bool reActiveUI) override;

    const std::string& TargetBlock() const { return targetBlock; }
    engine::GameObject* AnimBlock() const { return animBlock.get(); }

  private:
    void StartAnim();
    void FlyToTarget();
    glm::vec3 FlightTarget() const;

    std::string targetBlock;
    std::string lessionId;
    engine::Ref<engine::GameObject> animBlock;
    std::shared_ptr<engine::AudioClip> introduceAudio;
};

}  // namespace lessons
