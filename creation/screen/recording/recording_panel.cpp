/*
 * Runs one voice recording at a time as a chain of awaited steps. StartRecord launches the opening
 * animation, which ends in SaveRecord unless a button ends it sooner; saving and cancelling both
 * go through StopRecord and finish in Stopped, which tells the listeners. Two flags guard the
 * flow: running_ lasts from the start until just before the listeners are called, and ending_ lets
 * only the first save or cancel through. The ending coroutines check a Ref to the panel after
 * their waits before touching it again, because the panel may be destroyed meanwhile.
 */
#include "creation/screen/recording/recording_panel.h"

#include "creation/screen/focus/spotlight_mask.h"
#include "creation/screen/recording/microphone_controller.h"
#include "creation/screen/recording/microphone_panel.h"
#include "creation/screen/recording/recording_cues.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/core/timer_helper.h"

namespace {

TimerHelper& Timers() { return *TimerHelper::GetInstance(); }

constexpr float COUNTDOWN_Y = 200.0f;  // above the screen's middle, in canvas units

}  // namespace

// Call it once, after the parts are assigned: the phone branch multiplies the current scale, so a
// second call would give 1.44 instead of 1.2.
void RecordingPanel::Init(bool phone) {
    if (phone) {
        for (const engine::RectRef& part :
             {CancelButton, ConfirmButton,
              microphonePanel
                  ? engine::RectRef(engine::RectTransform::Of(*microphonePanel->gameObject()))
                  : engine::RectRef()})
            if (part) part->SetLocalScale(part->localScale() * 1.2f);
        if (ConfirmButton) ConfirmButton->SetAnchoredPositionX(-496.0f);
        if (microphonePanel)
            engine::RectTransform::Of(*microphonePanel->gameObject())
                ->SetAnchoredPositionX(-572.0f);
    }
    // Read after the phone branch, so that FitToStage starts from the phone's places where they
    // apply.
    if (ConfirmButton) confirmX_ = ConfirmButton->anchoredPosition().x;
    if (microphonePanel)
        microphoneX_ =
            engine::RectTransform::Of(*microphonePanel->gameObject())->anchoredPosition().x;
}

void RecordingPanel::SetButtonShown(const engine::RectRef& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void RecordingPanel::SetSpotlightShown(bool shown) {
    if (spotlightMask) spotlightMask->gameObject()->SetActive(shown);
}

void RecordingPanel::SetCircleShown(bool shown) {
    if (spotlightMask && spotlightMask->circleMask)
        spotlightMask->circleMask->gameObject()->SetActive(shown);
}

// Turns the editor's left edge from screen pixels into canvas units. On a screen 1920 wide with
// the editor starting at 1440 and a scale of 1.5, the shift is -(1920 - 1440) / 1.5 = -320.
// Without an editor it is 0, and a missing canvas or a scale of 0 counts as 1.
float RecordingPanel::EditorShift() {
    const float scale = wsCanvas && wsCanvas->scaleFactor() > 0.0f ? wsCanvas->scaleFactor() : 1.0f;
    const float width = static_cast<float>(engine::Screen::width());
    const float editorLeft = editor ? editor->GetWorldCorners()[0].x : width;  // screen pixels
    return -(width - editorLeft) / scale;
}

void RecordingPanel::FitToStage() {
    // Added to the stored places and not to the current ones, so repeated recordings do not drift.
    // With a shift of -320, a confirm button kept at -200 goes to -520.
    const float shift = EditorShift();
    if (ConfirmButton) ConfirmButton->SetAnchoredPositionX(confirmX_ + shift);
    if (microphonePanel)
        engine::RectTransform::Of(*microphonePanel->gameObject())
            ->SetAnchoredPositionX(microphoneX_ + shift);
}

void RecordingPanel::StartRecord(KActor& speaker, PickCallback stopped) {
    // Added before the check below, so a caller who comes during a recording still hears its end;
    // that caller's speaker is ignored.
    if (stopped) stopCb.Add(std::move(stopped));
    if (running_) {
        engine::Log::Warning("A recording is under way; the new listener hears its end");
        return;
    }
    running_ = true;
    ending_ = false;
    target = &speaker;
    FitToStage();
    gameObject()->SetActive(true);  // the microphone panel: bar at 0, below the screen
    SetButtonShown(ConfirmButton, false);
    SetButtonShown(CancelButton, false);
    SetSpotlightShown(true);
    recordingAnimation_.emplace(StartRecordingAnimation());
}

// The opening steps in order. A missing part skips its own step, and the flow goes on to the next.
engine::Task<> RecordingPanel::StartRecordingAnimation() {
    SetCircleShown(true);
    if (spotlightMask && target) {
        engine::Task<> focus = spotlightMask->FocusKActor(*target);
        co_await focus;
    }
    // Cancel becomes available only now; confirm waits until the capture has begun.
    SetButtonShown(CancelButton, true);
    if (spotlightMask) {
        engine::Task<> closeIn = spotlightMask->ResetCircleScale();
        co_await closeIn;
    }
    if (microphonePanel) {
        microphonePanel->microphone = microphone;
        microphonePanel->wsCanvas = wsCanvas;
        engine::Task<> shown = microphonePanel->ShowMicrophoneAnimation();
        co_await shown;
    }
    if (makeCountdown && wsCanvas) {
        // Built anew for each recording and destroyed by StopRecord. It gets its place and cues
        // while inactive. Half the editor's shift centres it over the rest of the screen: -320
        // gives -160.
        countdown = makeCountdown(wsCanvas->gameObject()->transform());
        if (countdown) {
            // Over the middle of what the editor leaves of the screen, above the
            // speaker, who stands on the ground.
            engine::RectTransform::Of(*countdown)
                ->SetAnchoredPosition({EditorShift() * 0.5f, COUNTDOWN_Y});
            if (auto* numbers = countdown->GetComponent<RecordCountdown>()) numbers->cues = cues;
            countdown->SetActive(true);
        }
    }
    engine::Awaitable<> counted = Timers().WaitRealTime(3.0);
    co_await counted;
    if (cues) cues->PlayEffect(RecordingCues::CUE_SOUND);
    // Waits out the cue before the microphone starts, so that the cue is not captured; without
    // cues the wait is 0.
    engine::Awaitable<> cue =
        Timers().WaitRealTime(cues ? cues->Length(RecordingCues::CUE_SOUND) : 0);
    co_await cue;
    if (microphone) microphone->StartRecord(recordLengthSecond);
    SetButtonShown(ConfirmButton, true);
    if (microphonePanel) {
        engine::Task<> recorded = microphonePanel->StartRecordAnimation();
        co_await recorded;
    }
    // Reached when the microphone panel's recording animation has ended. If a button has already
    // begun the end, ending_ makes this call do nothing.
    SaveRecord();
}

void RecordingPanel::SaveRecord() {
    if (!running_ || ending_) return;
    ending_ = true;
    SaveRecordAsync().Detach();
}

void RecordingPanel::CancelRecord() {
    if (!running_ || ending_) return;
    ending_ = true;
    CancelRecordAsync().Detach();
}

engine::Task<> RecordingPanel::StopRecord() {
    // The opening flow is dropped first, so a cancel during the countdown does not go on to start
    // the microphone.
    recordingAnimation_.reset();
    if (countdown) engine::Destroy(countdown.get());
    countdown = nullptr;
    if (microphonePanel) microphonePanel->StopRecord();
    engine::Task<> ending = StopRecordingAnimation();
    co_await ending;
}

engine::Task<> RecordingPanel::StopRecordingAnimation() {
    engine::Ref<RecordingPanel> self = this;
    if (microphone) microphone->StopRecord();
    SetCircleShown(false);
    if (microphonePanel && microphonePanel->slider)
        microphonePanel->slider->gameObject()->SetActive(false);
    SetButtonShown(ConfirmButton, false);
    SetButtonShown(CancelButton, false);
    engine::Awaitable<> first = Timers().WaitTime(0.1);
    co_await first;
    if (!self) co_return;
    // Detached, so the panel's hiding runs alongside the next wait instead of prolonging the end.
    if (microphonePanel) microphonePanel->HideMicrophoneAnimation().Detach();
    engine::Awaitable<> second = Timers().WaitTime(0.1);
    co_await second;
    if (!self) co_return;
    SetSpotlightShown(false);
    gameObject()->SetActive(false);
    engine::Awaitable<> third = Timers().WaitTime(0.1);
    co_await third;
}

engine::Task<> RecordingPanel::SaveRecordAsync() {
    engine::Ref<RecordingPanel> self = this;
    if (cues) cues->PlayEffect(RecordingCues::SAVE_SOUND);
    // SaveRecord may have been called from inside the opening animation. The frame lets that
    // coroutine finish before StopRecord drops its task.
    engine::Awaitable<> frame = Timers().WaitFrame(1);
    co_await frame;
    if (!self) co_return;
    engine::Task<> stopped = StopRecord();
    co_await stopped;
    if (!self) co_return;
    const std::string id = engine::NewGuid();
    std::shared_ptr<engine::AudioClip> clip;
    try {
        if (!microphone) throw VoiceFileError("there is no microphone on this screen");
        clip = microphone->SaveRecord(id);
    } catch (const std::exception& failure) {
        // Nothing was added: the block keeps what it had and the screen unlocks.
        engine::Log::Error("The recording is not saved: {}", failure.what());
        // The reason is shown before the listeners hear the end; they get no id, just as after a
        // cancel.
        if (showSaveFailure) showSaveFailure();
        Stopped(std::nullopt);
        co_return;
    }
    // Registered before Stopped, so a listener that looks the id up finds the clip in the project.
    if (addVoice) addVoice(id, clip);
    Stopped(id);
}

engine::Task<> RecordingPanel::CancelRecordAsync() {
    engine::Ref<RecordingPanel> self = this;
    engine::Task<> stopped = StopRecord();
    co_await stopped;
    if (!self) co_return;
    if (cues) cues->PlaySound(RecordingCues::CANCEL_SOUND);
    Stopped(std::nullopt);
}

void RecordingPanel::Stopped(const std::optional<std::string>& id) {
    // Cleared before the listeners are called, so IsRecording is already false when they hear the
    // end.
    running_ = false;
    target = nullptr;
    // Dropped even when a listener throws: every listener hears one end only.
    struct Emptied {
        StopListeners& listeners;
        ~Emptied() { listeners.Clear(); }
    } emptied{stopCb};
    stopCb.Invoke(id);
}
