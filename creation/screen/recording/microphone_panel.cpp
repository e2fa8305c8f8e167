/*
 * The flag isRecording ties the recording animations together: StartRecordAnimation sets it, a
 * full bar or StopRecord clears it, and the bar's tween and the light's loop each stop once they
 * see it cleared. Slides are tweens turned into awaitables, so a caller can wait for the end of
 * the movement. The coroutines that loop over waits hold a reference to their own component and
 * test it after each wait, because the component may be destroyed meanwhile.
 */
#include "creation/screen/recording/microphone_panel.h"

#include "creation/screen/recording/microphone_controller.h"
#include "creation/screen/recording/recording_cues.h"
#include "engine/animation/ease.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/core/timer_helper.h"

namespace {

// Completes when the tween does; never when it dies with its target.
engine::Awaitable<> Completion(engine::Tween& tween) {
    engine::CompletionSource<> done;
    engine::Awaitable<> wait = done.Wait();
    // The callback holds its own copy of the source, which lets the completion outlive this
    // function.
    tween.OnComplete([done]() mutable { done.TrySetResult(); });
    return wait;
}

engine::Awaitable<> RealSeconds(double seconds) {
    return TimerHelper::GetInstance()->WaitRealTime(seconds);
}

}  // namespace

void MicrophonePanel::OnEnable() {
    if (slider) {
        slider->gameObject()->SetActive(true);
        // Set without notifying, so the reset does not run the slider's change listeners.
        slider->SetValueWithoutNotify(0.0f);
    }
    HideMicrophone();
}

float MicrophonePanel::CanvasScale() const {
    const float scale = wsCanvas ? wsCanvas->scaleFactor() : 1.0f;
    // The slides divide by this value, so a scale of 0 or less is replaced by 1.
    return scale > 0.0f ? scale : 1.0f;
}

float MicrophonePanel::Height() { return rect ? rect->rect().height : 0.0f; }

void MicrophonePanel::SetLight(bool on) {
    if (greenLight) greenLight->gameObject()->SetActive(on);
}

void MicrophonePanel::HideMicrophone() {
    SetLight(false);
    if (!rect) return;
    const float barY =
        slider ? engine::RectTransform::Of(*slider->gameObject())->anchoredPosition().y : 0.0f;
    // Lowered by the panel's height plus the bar's offset: height 200 and bar at 30 give -230, or
    // -200 without a slider.
    rect->SetAnchoredPositionY(-(barY + Height()));
}

// Callers must have checked rect, which is used here untested. Only y changes; x and z keep their
// present values.
engine::Awaitable<> MicrophonePanel::SlideTo(float localY, float seconds, engine::Ease ease) {
    glm::vec3 to = rect->localPosition();
    to.y = localY;
    engine::Tween move =
        engine::Tweens::MoveLocal(*rect.get(), to, seconds).SetEase(ease).SetUnscaled();
    return Completion(move);
}

engine::Task<> MicrophonePanel::ShowMicrophoneAnimation() {
    HideMicrophone();
    if (!rect) co_return;
    // Screen height is in pixels, and dividing by the canvas scale gives canvas units. With height
    // 1080, scale 2 and offset -43 the target is (-43 - 540) / 2 = -291.5.
    engine::Awaitable<> moved =
        SlideTo((recordingOffsetY - engine::Screen::height() * 0.5f) / CanvasScale(), 0.4f,
                engine::Ease::OutBack);
    co_await moved;
}

engine::Task<> MicrophonePanel::HideMicrophoneAnimation() {
    SetLight(false);
    if (!rect) co_return;
    // The lower screen edge minus the panel's height: 1080 pixels, scale 2 and a panel of 200 give
    // -270 - 200 = -470.
    engine::Awaitable<> moved = SlideTo(engine::Screen::height() * -0.5f / CanvasScale() - Height(),
                                        0.2f, engine::Ease::InBack);
    co_await moved;
}

engine::Task<> MicrophonePanel::StartRecordAnimation() {
    // Must be set before both animations start: with the flag down the bar's tween kills itself at
    // its first update and the light never blinks.
    isRecording = true;
    StartSliderAnimation();
    engine::Task<> light = StartLightAnimation();
    co_await light;
}

void MicrophonePanel::StartSliderAnimation() {
    // Without a slider no tween clears isRecording, so StopRecord has to end the light's loop.
    if (!slider) return;
    const float seconds = microphone ? static_cast<float>(microphone->lengthSecond) : 20.0f;
    engine::Ref<MicrophonePanel> self = this;
    engine::Ref<engine::Slider> bar = slider;
    // An earlier tween would go on moving the same bar beside the new one.
    sliderTween_.Kill();
    // Runs from the bar's present value to 1, so a full sweep needs the bar at 0, where OnEnable
    // puts it. Over 20 s it then stands at 0.25 after 5 s. SetLink ties the tween to this
    // component's life.
    sliderTween_ = engine::Tweens::Float([bar] { return bar ? bar->value() : 1.0f; },
                                         [bar](float v) {
                                             if (bar) bar->SetValueWithoutNotify(v);
                                         },
                                         1.0f, seconds)
                       .SetEase(engine::Ease::Linear)
                       .SetUnscaled()
                       .SetLink(this);
    sliderTween_
        .OnUpdate([self] {
            // A stop is noticed at the tween's next update, and the bar stays where it was.
            if (self && !self->isRecording) {
                self->sliderTween_.Pause();
                self->sliderTween_.Kill();
            }
        })
        .OnComplete([self] {
            if (self) self->isRecording = false;
        });
}

engine::Task<> MicrophonePanel::StartLightAnimation() {
    engine::Ref<MicrophonePanel> self = this;
    // The flag is tested once per blink of 0.8 s, so StartRecordAnimation, which waits for this
    // loop, can end up to about 0.8 s after StopRecord.
    while (self && self->isRecording) {
        SetLight(true);
        engine::Awaitable<> on = RealSeconds(0.4);
        co_await on;
        if (!self) co_return;
        SetLight(false);
        engine::Awaitable<> off = RealSeconds(0.4);
        co_await off;
    }
    engine::Awaitable<> frame = TimerHelper::GetInstance()->WaitFrame(1);
    co_await frame;
}

// Nobody awaits the countdown, so the member holds its task.
void RecordCountdown::OnEnable() { counting_.emplace(StartCountDown()); }

engine::Task<> RecordCountdown::StartCountDown() {
    countValue = 3;
    engine::Ref<RecordCountdown> self = this;
    while (self && countValue > 0) {
        if (cues) cues->PlayEffect(RecordingCues::COUNTDOWN_SOUND);
        if (text) text->text = std::to_string(countValue);
        engine::Awaitable<> second = RealSeconds(1.0);
        co_await second;
        // The component may have gone during the second, and countValue with it.
        if (!self) co_return;
        --countValue;
    }
    // The numbers 3, 2 and 1 stand for a second each, so the object goes after about 3 s and "0"
    // is not displayed.
    if (self) engine::Destroy(gameObject());
}
