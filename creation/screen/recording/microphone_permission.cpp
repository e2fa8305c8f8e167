/*
 * A request that needs the dialog lives in a shared Request, held by the dialog's two actions and
 * by the host's answer, whichever comes first. Its answered flag lets one of them settle it and
 * turns the later ones into no-ops. permissionAlert marks the open dialog and blocks a second one,
 * so it is cleared whenever the dialog goes.
 */
#include "creation/screen/recording/microphone_permission.h"

#include "engine/core/log.h"
#include "framework/native/android_tool.h"

void MicrophonePermissionDialog::Setup(MicrophonePermissionDialogConfig config) {
    if (confirmButton)
        confirmButton->onClick().AddListener([action = config.confirmAction] {
            if (action) action();
        });
    engine::Ref<MicrophonePermissionDialog> self = this;
    if (closeButton)
        closeButton->onClick().AddListener([self, action = config.closeAction] {
            if (action) action();
            // Tested after the action, which may itself have destroyed the dialog.
            if (self) engine::Destroy(self->gameObject());
        });
}

// One request's answer, given once.
struct MicrophonePermission::Request {
    std::function<void()> onSuccess;
    std::function<void()> onFail;
    bool answered = false;
    bool asking = false;  // the host was asked and has not answered
};

bool MicrophonePermission::HasPermission() {
    if (!native) return false;
    try {
        return native->CheckPermission(AndroidTool::kRecordAudio);
    } catch (const std::exception& error) {
        engine::Log::Error("Cannot check the microphone permission: {}", error.what());
        // A bridge that throws counts as permission not held, so the request goes on to the
        // dialog.
        return false;
    }
}

void MicrophonePermission::RequestMicrophonePermission(std::function<void()> onSuccess,
                                                       std::function<void()> onFail) {
    if (HasPermission()) {
        engine::Log::Info("Microphone found");
        DestroyKDialog();
        if (onSuccess) onSuccess();
        return;
    }
    engine::Log::Info("Microphone permission is not found");
    // Neither callback of the dropped request runs.
    if (permissionAlert) return;
    auto request = std::make_shared<Request>(Request{std::move(onSuccess), std::move(onFail)});
    MicrophonePermissionDialog* dialog =
        dialogParent && makeDialog ? makeDialog(*dialogParent) : nullptr;
    if (!dialog) {
        engine::Log::Error("No microphone permission dialog on this screen");
        // With no way to ask, the request fails at once, so onFail and the onPermissionFail
        // listeners still run.
        Refused(request);
        return;
    }
    permissionAlert = dialog;
    engine::Ref<MicrophonePermission> self = this;
    MicrophonePermissionDialogConfig config;
    config.confirmAction = [self, request] {
        if (self) self->MicrophonePermissionRequest(request);
    };
    // The dialog destroys itself after this.
    config.closeAction = [self, request] {
        if (!self) return;
        // Cleared before the refusal is reported, so that a callback which asks again is not
        // dropped because of the closing dialog.
        self->permissionAlert = nullptr;
        self->Refused(request);
    };
    dialog->Setup(std::move(config));
}

void MicrophonePermission::MicrophonePermissionRequest(const std::shared_ptr<Request>& request) {
    // The dialog stays open while the host decides, so confirm can be clicked again; asking
    // swallows that click.
    if (request->answered || request->asking) return;
    if (!native) {
        Refused(request);
        DestroyKDialog();
        return;
    }
    // Set before the host is called because the bridge may answer inside RequestPermission. Set
    // afterwards, it would stay true for a request already answered.
    request->asking = true;
    engine::Ref<MicrophonePermission> self = this;
    auto answer = [self, request](bool granted) {
        request->asking = false;
        if (!self || request->answered) return;  // the child closed the dialog meanwhile
        // The dialog goes before either callback runs, so a callback finds permissionAlert empty.
        self->DestroyKDialog();
        if (!granted) {
            self->Refused(request);
            return;
        }
        request->answered = true;
        if (request->onSuccess) request->onSuccess();
    };
    try {
        native->RequestPermission(NativePermission::Microphone, answer);
    } catch (const std::exception& failure) {
        engine::Log::Error("Cannot ask for the microphone permission: {}", failure.what());
        // Should the bridge have answered before it threw, the answered flag makes this call
        // harmless.
        answer(false);
    }
}

void MicrophonePermission::Refused(const std::shared_ptr<Request>& request) {
    if (request->answered) return;
    // Marked before the callbacks, so one that leads back here cannot report the failure twice.
    // The requester hears of it before the onPermissionFail listeners.
    request->answered = true;
    if (request->onFail) request->onFail();
    onPermissionFail.Invoke();
}

void MicrophonePermission::DestroyKDialog() {
    if (permissionAlert) engine::Destroy(permissionAlert->gameObject());
    // Emptied at once, so a new request can open its dialog whenever the destruction takes effect.
    permissionAlert = nullptr;
}
