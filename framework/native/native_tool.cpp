/*
 * Chooses the bridge and routes the host's named messages: Receive matches the name and hands the
 * argument to a method, which passes it on to the registered handler.
 */
#include "framework/native/native_tool.h"

#include <charconv>

#include "engine/core/log.h"
#include "framework/native/pc_tool.h"

namespace {

const char* NameOf(NetworkStatus status) {
    switch (status) {
        case NetworkStatus::NotReachable:
            return "NotReachable";
        case NetworkStatus::WWAN:
            return "WWAN";
        case NetworkStatus::WIFI:
            return "WIFI";
    }
    return nullptr;
}

}  // namespace

// Permission requests still open on a replaced Android bridge hold it weakly and answer false once
// it is gone.
void NativeTool::Init(std::shared_ptr<AndroidHost> host) {
    if (host)
        native = AndroidTool::Create(std::move(host));
    else
        native = std::make_shared<PCTool>();
}

void NativeTool::NetworkChange(const std::string& state) {
    int number = 0;
    auto [end, error] = std::from_chars(state.data(), state.data() + state.size(), number);
    // "2" is delivered as WIFI, while "", " 2", "+2" and "2a" are dropped. "7" parses, so it is
    // logged as a number and still reaches the handlers.
    if (error != std::errc() || end != state.data() + state.size() || state.empty()) return;
    const auto status = static_cast<NetworkStatus>(number);
    const char* name = NameOf(status);
    engine::Log::Info("网络发生变化" + (name ? std::string(name) : std::to_string(number)));
    onNetworkChange.Invoke(status);
}

void NativeTool::OnInteractiveVideoMsg(const std::string& msg) {
    if (onInteractiveVideoMsg) onInteractiveVideoMsg(msg);
}

void NativeTool::TakePhotoCallback(const std::string& msg) {
    if (native && native->takePhotoDelegate) native->takePhotoDelegate(msg);
}

bool NativeTool::Receive(const std::string& name, const std::string& argument) {
    if (name == "NetworkChange")
        NetworkChange(argument);
    else if (name == "OnInteractiveVideoMsg")
        OnInteractiveVideoMsg(argument);
    else if (name == "TakePhotoCallback")
        TakePhotoCallback(argument);
    else
        return false;
    // True means that the name was known, even if the argument was then dropped.
    return true;
}
