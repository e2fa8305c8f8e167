#pragma once
// The desktop bridge: fixed answers, the network state from the machine's own
// view of its reachability, and the microphone permission from whether a
// capture device is there to record with: the desktop asks nobody, so a
// request is answered at once.
#include <functional>

#include "engine/network/reachability.h"
#include "framework/native/native_base.h"

class PCTool : public NativeBase {
  public:
    using ReachabilityProbe = std::function<engine::InternetReachability()>;
    // Whether there is a microphone; by default, whether the engine's sound
    // device lists a capture device.
    using CaptureProbe = std::function<bool()>;
    static bool HasCaptureDevice();

    explicit PCTool(ReachabilityProbe probe = engine::CurrentInternetReachability,
                    CaptureProbe capture = HasCaptureDevice);

    void Init(const std::string&) override {}
    float GetBattery() override { return 1.0f; }
    // The microphone's ("android.permission.RECORD_AUDIO") is held when there is
    // a microphone; every other permission is held.
    bool CheckPermission(const std::string& permission) override;
    std::optional<std::vector<int>> GetNotch() override { return std::nullopt; }
    // Answers at once, with CheckPermission's answer for that permission.
    void RequestPermission(NativePermission permission,
                           std::function<void(bool granted)> callBack) override;
    std::optional<std::string> SendInteractiveVideoMsg(const std::string&) override {
        return std::nullopt;
    }
    // Any kind of reachability counts as WIFI.
    NetworkStatus GetNetworkStatus() override;

  private:
    ReachabilityProbe probe_;
    CaptureProbe capture_;
};
