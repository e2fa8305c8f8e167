#pragma once
// The microphone panel that slides up from below the screen while a voice is
// recorded: a time bar that fills over the capture's length and a light that
// blinks 0.4 s on, 0.4 s off while recording. And the 3-2-1 countdown before
// the capture, a tick at each number, which removes itself at 0. Both wait on
// real time, so a paused game does not hold them.
#include <memory>

#include "engine/animation/ease.h"
#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
class Canvas;
}
class MicrophoneController;
class RecordingCues;

class MicrophonePanel : public engine::Component {
  public:
    engine::RectRef rect;
    engine::Ref<engine::Image> greenLight;
    engine::Ref<engine::Slider> slider;  // 0 to 1
    float recordingOffsetY = -43.0f;
    bool isRecording = false;
    // Handed by the recording panel.
    engine::Ref<engine::Canvas> wsCanvas;
    engine::Ref<MicrophoneController> microphone;  // the capture's length

    // Light off; the panel just below the screen.
    void HideMicrophone();
    // Up to its place over 0.4 s.
    engine::Task<> ShowMicrophoneAnimation();
    // Down out of view over 0.2 s.
    engine::Task<> HideMicrophoneAnimation();
    // Recording: the bar runs and the light blinks; ends when the bar is full
    // or StopRecord was called.
    engine::Task<> StartRecordAnimation();
    void StartSliderAnimation();
    engine::Task<> StartLightAnimation();
    void StopRecord() { isRecording = false; }

  protected:
    // The bar shown at 0, the panel hidden below.
    void OnEnable() override;

  private:
    float CanvasScale() const;
    float Height();
    void SetLight(bool on);
    // Moves the panel's local height position there on real time.
    engine::Awaitable<> SlideTo(float localY, float seconds, engine::Ease ease);

    engine::Tween sliderTween_;
};

class RecordCountdown : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    int countValue = 3;
    std::shared_ptr<RecordingCues> cues;

    engine::Task<> StartCountDown();

  protected:
    void OnEnable() override;

  private:
    std::optional<engine::Task<>> counting_;
};
