/*
 * Introduces one block: its picture drops to the middle of the screen, waits while the voice
 * speaks, then shrinks and flies to the same block in the toolbox. Start leads to StartAnim,
 * FlyToTarget and Finish, each linked by a wait or a guarded tween completion, so ending the step
 * early cuts the chain. If the picture is gone when a link runs, the step finishes with the
 * controls restored, so the lesson is not held up.
 */
#include "lessons/guides/block_animation_guide.h"

#include "editor/blocks/block.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/resources.h"
#include "engine/render/screen.h"
#include "framework/audio/sound_controller.h"
#include "framework/core/assets_loader.h"
#include "lessons/guide/guide_templates.h"
#include "model/editor/block_config.h"
#include "projects/path_helper.h"

namespace lessons {

namespace {

// The introduction's voice; null (logged) when the file is missing or does not read.
std::shared_ptr<engine::AudioClip> LoadVoice(const std::string& path) {
    auto bytes = engine::ReadFile(path);
    if (!bytes) {
        engine::Log::Error("Fail LoadAudio file://{}, cannot read the file", path);
        return nullptr;
    }
    std::string error;
    auto clip = engine::DecodeWav(*bytes, "introduction", &error);
    if (!clip) engine::Log::Error("Fail LoadAudio file://{}, {}", path, error);
    return clip;
}

}  // namespace

BlockAnimationGuide::BlockAnimationGuide(GuideMask& mask, const GuideEntry& entry,
                                         std::string lessonId, GuideScreen screen)
    : GuideBase(mask, screen),
      targetBlock(entry.Text("TargetBlock")),
      lessionId(std::move(lessonId)) {}

void BlockAnimationGuide::Start(std::function<void()> finish) {
    // The callback goes to the base first, because StartAnim can finish the step before Start
    // returns.
    GuideBase::Start(std::move(finish));
    SetUIActive(false);
    try {
        introduceAudio = LoadVoice(PathHelper::NewbieLessonVoicePath(lessionId, targetBlock));
    } catch (const projects::UnsafePathError& e) {
        engine::Log::Error("Fail LoadAudio: {}", e.what());  // the step goes on without a voice
        introduceAudio = nullptr;
    }
    StartAnim();
}

// The target block is left out both when hiding and when showing. It has to stay visible, since
// FlightTarget finds it through ToolboxBlock, which returns only shown blocks.
void BlockAnimationGuide::SetUIActive(bool active) {
    WhenToolboxReady([this, active] {
        GuideBase::SetUIActive(active);
        ShowToolboxBlocks(active,
                          [this](const Zodur::Block& block) { return block.type != targetBlock; });
    });
}

void BlockAnimationGuide::StartAnim() {
    engine::RectTransform* holder = mask ? mask->cacheParent.get() : nullptr;
    engine::GameObject* block = holder ? AssetsLoader::Load(ANIM_BLOCK_TEMPLATE, holder) : nullptr;
    animBlock = block;
    if (!block) {
        Finish(true);
        return;
    }
    // Without settings only the icon is missing; the plain picture still drops and flies.
    if (const BlockConfig* config = ConfigOf(targetBlock)) {
        if (engine::Transform* icon = block->transform().Find("icon"))
            if (auto* picture = icon->gameObject()->GetComponent<engine::Image>())
                picture->sprite =
                    engine::Resources::Load<engine::Sprite>("BlockIcon/" + config->iconSpritePath);
    } else {
        engine::Log::Error("The block settings have no block \"{}\" to introduce", targetBlock);
    }
    // The holder's middle is local zero, so the picture starts straight above it. The division is
    // in whole numbers: a height of 1081 gives 540 before the extra is added.
    const float top = float(engine::Screen::height() / 2) + START_HEIGHT_EXTRA;
    block->transform().SetLocalPosition({0.0f, top, 0.0f});
    AfterTime(DROP_PAUSE_SECONDS, [this] {
        // Fetched again because the picture may have been destroyed during the pause.
        engine::GameObject* dropping = animBlock.get();
        if (!dropping) return Finish(true);
        engine::Tweens::MoveLocal(dropping->transform(), glm::vec3(0.0f), DROP_SECONDS)
            .SetEase(engine::Ease::OutBounce)
            .SetLink(dropping)
            .OnComplete(Guarded([this] { FlyToTarget(); }));
    });
}

// Converts the toolbox block's world position into the space of the picture's parent, which
// MoveLocal works in. Without a target the result is (1, 1, 1), practically the middle, so the
// picture only shrinks where it is.
glm::vec3 BlockAnimationGuide::FlightTarget() const {
    engine::GameObject* flying = animBlock.get();
    Zodur::Block* target = ToolboxBlock(targetBlock);
    engine::Transform* parent = flying ? flying->transform().parent() : nullptr;
    if (!target || !parent) return glm::vec3(1.0f);
    return parent->InverseTransformPoint(target->transform().position());
}

void BlockAnimationGuide::FlyToTarget() {
    double speaking = 0.0;
    if (introduceAudio) {
        if (SoundController* sounds = SoundController::instance()) sounds->Play(introduceAudio);
        // The wait lasts the whole clip even when there is no sound controller to play it; without
        // a clip it is zero.
        speaking = introduceAudio->length();
    }
    AfterTime(speaking, [this] {
        engine::GameObject* flying = animBlock.get();
        if (!flying) return Finish(true);
        // Shrinking and moving take the same time and end together, but only the move's completion
        // finishes the step. The target is worked out once, as the flight starts.
        engine::Tweens::Scale(flying->transform(), glm::vec3(1.0f), FLIGHT_SECONDS).SetLink(flying);
        engine::Tweens::MoveLocal(flying->transform(), FlightTarget(), FLIGHT_SECONDS)
            .SetLink(flying)
            .OnComplete(Guarded([this] { Finish(true); }));
    });
}

void BlockAnimationGuide::Finish(bool reActiveUI) {
    if (finished_) return;
    // Set before the calls below, so a Finish that comes back in through one of them returns at
    // once.
    finished_ = true;
    GuideBase::Finish(reActiveUI);
    SetUIActive(reActiveUI);
    // The picture lives under the mask's CacheParent and goes with it here.
    if (mask) mask->Clear();
    // Comes last, so whatever the callback starts finds the mask already cleared.
    CallOnFinish();
}

}  // namespace lessons
