/*
 * Carries out the bridge's calls on the Android host. Each host call passes the activity that Init
 * fetches, so Create runs Init before it asks anything. Later answers return by two routes: a
 * permission through an AndroidListener that hops to the main thread, a photo through
 * takePhotoDelegate.
 */
#include "framework/native/android_tool.h"

#include "engine/core/log.h"
#include "framework/core/thread_tool.h"

AndroidListener::AndroidListener(std::function<void()> callBack)
    : callBack(std::move(callBack)), dispatcher_(ThreadTool::GetInstance()) {}

void AndroidListener::onCallBack() { dispatcher_->DispatchToMainThread(callBack); }

AndroidTool::AndroidTool(std::shared_ptr<AndroidHost> host) : host_(std::move(host)) {}

std::shared_ptr<AndroidTool> AndroidTool::Create(std::shared_ptr<AndroidHost> host) {
    std::shared_ptr<AndroidTool> tool(new AndroidTool(std::move(host)));
    tool->Init("");
    const std::optional<std::vector<int>> notch = tool->GetNotch();
    // {1, 80} logs True; {0}, an empty list and no answer log False.
    const bool hasNotch = notch && !notch->empty() && (*notch)[0] == 1;
    engine::Log::Info(std::string("是否刘海屏：") + (hasNotch ? "True" : "False"));
    return tool;
}

void AndroidTool::Init(const std::string&) {
    mainPlayer = host_->PlayerClass();
    currentActivity = host_->GetStaticField(mainPlayer, "currentActivity");
}

float AndroidTool::GetBattery() { return SystemTool<float>("getBattery"); }

bool AndroidTool::CheckPermission(const std::string& permission) {
    return PermissionTool<bool>("checkPermission", {permission});
}

std::optional<std::vector<int>> AndroidTool::GetNotch() {
    // Asking for std::any hands back the raw answer; asking for the vector type would throw
    // std::bad_any_cast on an empty or differently typed one.
    std::any notch = SystemTool<std::any>("getNotchHeight");
    // No answer, or one of another kind, is no notch.
    if (const auto* heights = std::any_cast<std::vector<int>>(&notch)) return *heights;
    if (notch.has_value())
        engine::Log::Warning("The host answered the notch height with a value of another kind");
    return std::nullopt;
}

void AndroidTool::RequestPermission(NativePermission permission,
                                    std::function<void(bool granted)> callBack) {
    if (permission != NativePermission::Microphone) return;
    // The host calls back whatever the child chose: the grant is what the
    // host holds afterwards, asked on the main thread.
    std::weak_ptr<AndroidTool> self = weak_from_this();
    auto listener = std::make_shared<AndroidListener>([self, callBack = std::move(callBack)] {
        bool granted = false;
        if (auto tool = self.lock()) {
            try {
                granted = tool->CheckPermission(kRecordAudio);
            } catch (const std::exception& e) {
                // Counts as a refusal: letting the exception out would skip callBack and leave the
                // requester without an answer.
                engine::Log::Error("Cannot check the microphone permission: {}", e.what());
            }
        }  // else the bridge was replaced: nobody can confirm the grant
        if (!granted) engine::Log::Warning("The microphone permission was refused");
        if (callBack) callBack(granted);
    });
    // The std::string matters, since the bare constant would be stored in the std::any as a const
    // char*. The returned bool is dropped; the answer arrives through listener.
    PermissionTool<bool>("requestPermission", {std::string(kRecordAudio), listener});
}

std::optional<std::string> AndroidTool::SendInteractiveVideoMsg(const std::string&) {
    return std::string();
}

NetworkStatus AndroidTool::GetNetworkStatus() {
    return static_cast<NetworkStatus>(HostCall<int>(kNetworkTool, "getNetworkStatus", {}));
}

void AndroidTool::SavePhoto(const std::string& filePath) {
    SystemTool<bool>("savePhoto", {filePath});
}

void AndroidTool::TakePhoto(std::function<void(const std::string&)> callback,
                            AndroidHost::Arguments param) {
    // Stored before the host is asked, so the handler is in place when the result comes. There is
    // one slot: a second call replaces the first handler.
    takePhotoDelegate = std::move(callback);
    SystemTool<bool>("takePhoto", param);
}

float AndroidTool::GetNetStrength() {
    // std::any_cast needs the exact type, so the value is read as an int and converted afterwards.
    return static_cast<float>(SystemTool<int>("getNetStrength"));
}
