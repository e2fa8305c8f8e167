#include "blocks/behaviours/switch_bgm_domain_function.h"

#include <algorithm>
#include <memory>

#include "blocks/behaviours/record_domain_function.h"
#include "blocks/steps/block_function_helper.h"
#include "blocks/steps/block_params.h"
#include "blocks/steps/runtime_stop_guard.h"
#include "engine/core/engine.h"
#include "framework/audio/bgm_controller.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"

namespace {

using Self = SwitchBGMDomainFunction;

// The fade of a single-block debug run's preview: in over its first seconds,
// out over its last ones.
struct MusicFade {
    float lifeTime;
    float startTime;  // game time

    void Tick() const {
        BGMController* music = BGMController::instance();
        const float t = static_cast<float>(engine::GameTime().time);
        if (t < startTime + Self::FADE_SECONDS)
            music->SetVolume(Mix(0.0f, music->maxVolume, (t - startTime) / Self::FADE_SECONDS));
        const float fadeOutStart = startTime + lifeTime - Self::FADE_SECONDS;
        if (t > fadeOutStart)
            music->SetVolume(Mix(music->maxVolume, 0.0f, (t - fadeOutStart) / Self::FADE_SECONDS));
    }
    static float Mix(float from, float to, float share) {
        return from + (to - from) * std::clamp(share, 0.0f, 1.0f);
    }
};

}  // namespace

SwitchBGMDomainFunction::SwitchBGMDomainFunction() : GetDomainFunction(DomainFunction) {}

std::optional<HeartMember::BlockAwaitable> SwitchBGMDomainFunction::DomainFunction(
    const ParamMap& param, const std::string& blockId, const std::string& entityId,
    HeartMember::RuntimeManager& runtimeManager) {
    const int id = BlockParams::ParseInt(param.At("BGM_ID"));
    float lifeTime = PREVIEW_SECONDS;
    if (id != SILENCE) {
        BGMController::instance()->Play(id);
    } else {
        BGMController::instance()->Stop();
        lifeTime = SILENCE_PREVIEW_SECONDS;
    }
    if (!BlockFunctionHelper::IsSingleBlockDebugging()) return std::nullopt;

    auto task = runtimeManager.NewHeartTask(blockId, entityId);
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);
    task->lifeTime = lifeTime;
    task->blocking = true;
    // However the preview ends, by its life time or by a stop of the run, the music
    // goes back to its level: the fade-out alone would leave the screen the child
    // returns to all but silent.
    auto restore = RuntimeStopGuard::Start(runtimeManager.GetEventBus(),
                                           RecordDomainFunction::SetBGMVolumeOnFinish);
    const MusicFade fade{lifeTime, static_cast<float>(engine::GameTime().time)};
    task->onTick = [fade] { fade.Tick(); };
    task->onEnd = [restore] { restore->Run(); };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}
