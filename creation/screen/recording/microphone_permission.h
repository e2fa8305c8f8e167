#pragma once
// Whether the app may use the microphone, and the dialog that asks the child.
//
// A request first asks the host bridge whether the permission is held; when it
// is, the request succeeds at once. Otherwise the dialog opens: its confirm
// button asks the host (on the desktop the bridge answers at once, granted
// exactly when there is a microphone), its close button gives up. Exactly one
// answer reaches the requester: success once the host grants, failure when the
// child closes the dialog or the host refuses; either way the dialog goes, and
// a failure also raises onPermissionFail for the lesson guides. A second
// request while the dialog is open is dropped.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/core/app_event.h"
#include "framework/core/singleton.h"
#include "framework/native/native_base.h"
#include "framework/ui/ui_button.h"

struct MicrophonePermissionDialogConfig {
    std::function<void()> confirmAction;
    std::function<void()> closeAction;
};

// The dialog's logic; its look is built with it (recording_layout.h).
class MicrophonePermissionDialog : public engine::Component {
  public:
    engine::Ref<UIButton> confirmButton;
    engine::Ref<UIButton> closeButton;

    // Confirm runs confirmAction and leaves the dialog open; close runs
    // closeAction, then destroys the dialog.
    void Setup(MicrophonePermissionDialogConfig config);
};

class MicrophonePermission : public Singleton<MicrophonePermission> {
  public:
    static constexpr const char* TITLE = "哎呀 ,录音积木用不了";
    static constexpr const char* TITLE_TIP = "需要开启应用访问“麦克风”权限才能给角色录音哦～";

    // The host bridge and where the dialog opens; the screen's builder sets both.
    std::shared_ptr<NativeBase> native;
    engine::Ref<engine::GameObject> dialogParent;
    // Makes the dialog under its parent; the builder sets it.
    std::function<MicrophonePermissionDialog*(engine::GameObject& parent)> makeDialog;

    engine::Ref<MicrophonePermissionDialog> permissionAlert;
    framework::HandlerRegistry<> onPermissionFail;

    void RequestMicrophonePermission(std::function<void()> onSuccess, std::function<void()> onFail);
    // Whether the host holds "android.permission.RECORD_AUDIO"; false without a bridge.
    bool HasPermission();
    void DestroyKDialog();

    framework::HandlerRegistry<>::Id AddPermissionFailEvent(std::function<void()> listener) {
        return onPermissionFail.Add(std::move(listener));
    }
    void RemovePermissionFailEvent(framework::HandlerRegistry<>::Id id) {
        onPermissionFail.Remove(id);
    }
    void CleanPermissionFailEvent() { onPermissionFail.Clear(); }

  private:
    struct Request;
    // Asks the host; its answer closes the dialog and settles the request.
    void MicrophonePermissionRequest(const std::shared_ptr<Request>& request);
    void Refused(const std::shared_ptr<Request>& request);
};
