#pragma once
// The voice recording as the child meets it. StartRecord puts the spotlight on
// the actor who will speak, slides the microphone panel up, counts down from
// 3, plays the cue, then captures for at most recordLengthSecond seconds while
// the bar fills and the light blinks. The confirm button (or the full bar)
// saves: the voice file is written under a new id, the clip joins the open
// project's voice clips, and every stop listener hears the id. The cancel
// button (from the spotlight's step on) ends without saving: the listeners
// hear none. A save whose file cannot be written ends like a cancel, and the
// child is told why.
//
// The stop listeners are collected until a recording ends and dropped after
// it, so each hears exactly one end. The controller's listener unlocks the
// screen; a lesson's record guide may add its own before the recording.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/timing/routine.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/app_event.h"
#include "stage/actor/k_actor.h"
#include "stage/controller/game_controller_contract.h"

namespace engine {
class Canvas;
}
class MicrophoneController;
class MicrophonePanel;
class RecordingCues;
class SpotlightMask;

class RecordingPanel : public engine::Component {
  public:
    using StopListeners = framework::HandlerRegistry<const std::optional<std::string>&>;

    engine::Ref<SpotlightMask> spotlightMask;
    engine::Ref<MicrophonePanel> microphonePanel;
    engine::RectRef ConfirmButton;
    engine::RectRef CancelButton;
    int recordLengthSecond = 20;
    engine::Ref<engine::GameObject> countdown;
    StopListeners stopCb;
    engine::Ref<KActor> target;

    // Handed by the screen's builder.
    engine::Ref<MicrophoneController> microphone;
    std::shared_ptr<RecordingCues> cues;
    engine::Ref<engine::Canvas> wsCanvas;
    // The block editor: the microphone panel and the confirm button are placed
    // from its left edge, so that they stand over the stage on every shape.
    engine::RectRef editor;
    // Makes the countdown under the workspace canvas, not yet enabled.
    std::function<engine::GameObject*(engine::Transform& parent)> makeCountdown;
    // Registers a saved clip with the open project's voice clips.
    std::function<void(const std::string& id, std::shared_ptr<engine::AudioClip> clip)> addVoice;
    // Tells the child that the recording could not be saved.
    std::function<void()> showSaveFailure;

    // The phone layout: the buttons and the microphone panel larger, moved in.
    void Init(bool phone);
    // Starts the flow for target; stopped joins the stop listeners. While a
    // recording runs, stopped only joins the listeners of that one.
    void StartRecord(KActor& target, PickCallback stopped);
    // The confirm button and the full bar: ends the recording and saves it.
    void SaveRecord();
    // The cancel button: ends the recording without saving.
    void CancelRecord();
    // Whether a recording is under way (from StartRecord until its end is heard).
    bool IsRecording() const { return running_; }

    engine::Task<> StopRecord();
    engine::Task<> StopRecordingAnimation();

    StopListeners::Id AddStopRecordEvent(StopListeners::Handler listener) {
        return stopCb.Add(std::move(listener));
    }
    void RemoveStopRecordEvent(StopListeners::Id id) { stopCb.Remove(id); }
    void CleanStopRecordEvent() { stopCb.Clear(); }

  private:
    engine::Task<> StartRecordingAnimation();
    engine::Task<> SaveRecordAsync();
    engine::Task<> CancelRecordAsync();
    // Raises the stop listeners once, then drops them.
    void Stopped(const std::optional<std::string>& id);
    // The spotlight's dark layer, and its hole, shown or hidden.
    void SetSpotlightShown(bool shown);
    void SetCircleShown(bool shown);
    void SetButtonShown(const engine::RectRef& button, bool shown);
    // Moves the microphone panel and the confirm button to their places from
    // the editor's left edge.
    void FitToStage();
    // How far left of the screen's right edge the editor begins, in canvas units (negative).
    float EditorShift();

    std::optional<engine::Task<>> recordingAnimation_;
    bool running_ = false;
    bool ending_ = false;  // a save or cancel has begun; a second one is ignored
    // Their horizontal places from the editor's left edge, kept by Init.
    float microphoneX_ = 0.0f;
    float confirmX_ = 0.0f;
};
