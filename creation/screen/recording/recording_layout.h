#pragma once
// The recording's parts as the screen shows them, built in code: the
// recording panel (the microphone panel with its bar and light, the confirm
// and cancel buttons), the 3-2-1 countdown and the microphone permission
// dialog. InstallRecording builds the panel on the creation screen's canvas
// and wires it to the microphone, the permission, the sounds and the open
// project's voice clips.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MicrophonePermissionDialog;
class RecordingPanel;

// "RecordingPanel" under the canvas, hidden; the buttons are bound to it.
RecordingPanel* BuildRecordingPanel(engine::Transform& canvas);
// "RecordCountdown" under parent, inactive until the caller enables it.
engine::GameObject* BuildRecordCountdown(engine::Transform& parent);
// "MicrophonePermissionDialog" over the whole of parent.
MicrophonePermissionDialog* BuildMicrophonePermissionDialog(engine::GameObject& parent);

// The recording panel on the creation screen's canvas, with the microphone
// service and the permission (the host bridge of NativeTool, or the desktop's
// when there is none), registered in KComponents.
RecordingPanel* InstallRecording(engine::GameObject& canvas, bool phone);
