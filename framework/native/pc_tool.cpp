/*
 * Answers permission and network questions on the desktop by asking two injected probes afresh on
 * each call, so no result is kept here between calls.
 */
#include "framework/native/pc_tool.h"

#include "engine/audio/microphone.h"
#include "framework/native/android_tool.h"

PCTool::PCTool(ReachabilityProbe probe, CaptureProbe capture)
    : probe_(std::move(probe)), capture_(std::move(capture)) {}

bool PCTool::HasCaptureDevice() { return !engine::Microphone::devices().empty(); }

bool PCTool::CheckPermission(const std::string& permission) {
    return permission != AndroidTool::kRecordAudio || capture_();
}

void PCTool::RequestPermission(NativePermission permission,
                               std::function<void(bool granted)> callBack) {
    // The capture probe runs for the microphone only; || skips it for other permissions.
    const bool granted = permission != NativePermission::Microphone || capture_();
    // The callback runs before this method returns.
    if (callBack) callBack(granted);
}

NetworkStatus PCTool::GetNetworkStatus() {
    return probe_() == engine::InternetReachability::NotReachable ? NetworkStatus::NotReachable
                                                                  : NetworkStatus::WIFI;
}
