#include "blocks/switch_bgm_domain_function.h"

#include <algorithm>
#include <memory>

#include "blocks/block_function_helper.h"
#include "blocks/block_params.h"
#include "blocks/record_domain_function.h"
#include "engine/core/engine.h"
#include "framework/bgm_controller.h"
#include "runtime/event_bus.h"
#include "runtime/runtime_data.h"
#include "runtime/runtime_manager.h"

namespace {

using Self = SwitchBGMDomainFunction;

// The preview of a single-block debug run: the music fades in over its first
// seconds and out over its last ones. However the preview ends, by its task's life
// time or by a stop of the run (which drops the task without its end), the music
// goes back to its level then: the fade-out alone would leave the screen the child
// returns to all but silent. The preview keeps itself alive until it has ended,
// since the event bus holds listeners weakly and a stop drops the task before it
// tells them.
class MusicPreview : public std::enable_shared_from_this<MusicPreview> {
  public:
    explicit MusicPreview(float lifeTime)
        : lifeTime_(lifeTime), startTime_(static_cast<float>(engine::GameTime().time)) {}

    void Listen(HeartMember::EventBus& bus) {
        self_ = shared_from_this();
        bus_ = &bus;
        bus.stop.AddListener({self_, &MusicPreview::OnStop});
    }
    void Tick() const {
        BGMController* music = BGMController::instance();
        const float t = static_cast<float>(engine::GameTime().time);
        if (t < startTime_ + Self::FADE_SECONDS)
            music->SetVolume(Mix(0.0f, music->maxVolume, (t - startTime_) / Self::FADE_SECONDS));
        const float fadeOutStart = startTime_ + lifeTime_ - Self::FADE_SECONDS;
        if (t > fadeOutStart)
            music->SetVolume(Mix(music->maxVolume, 0.0f, (t - fadeOutStart) / Self::FADE_SECONDS));
    }
    void End() {
        if (!self_) return;
        const auto keep = std::move(self_);
        bus_->stop.RemoveListener({keep, &MusicPreview::OnStop});
        RecordDomainFunction::SetBGMVolumeOnFinish();
    }

  private:
    void OnStop(HeartMember::Event<HeartStruct::StopArgs>&, const HeartStruct::StopArgs&) { End(); }
    static float Mix(float from, float to, float share) {
        return from + (to - from) * std::clamp(share, 0.0f, 1.0f);
    }

    float lifeTime_;
    float startTime_;  // game time
    std::shared_ptr<MusicPreview> self_;
    HeartMember::EventBus* bus_ = nullptr;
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

    auto task = std::make_shared<HeartMember::HeartTask>(blockId, entityId);
    runtimeManager.GetRuntimeData().SetExpectedLifeTime(blockId, lifeTime);
    task->lifeTime = lifeTime;
    task->blocking = true;
    auto preview = std::make_shared<MusicPreview>(lifeTime);
    preview->Listen(runtimeManager.GetEventBus());
    task->onTick = [preview] { preview->Tick(); };
    task->onEnd = [preview] { preview->End(); };
    runtimeManager.AddHeartTask(std::move(task));
    return std::nullopt;
}
