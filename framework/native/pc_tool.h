#pragma once
// The desktop bridge: fixed answers, and the network state from the machine's
// own view of its reachability.
#include <functional>

#include "engine/network/reachability.h"
#include "framework/native/native_base.h"

class PCTool : public NativeBase {
  public:
    using ReachabilityProbe = std::function<engine::InternetReachability()>;
    explicit PCTool(ReachabilityProbe probe = engine::CurrentInternetReachability);

    void Init(const std::string&) override {}
    float GetBattery() override { return 1.0f; }
    bool CheckPermission(const std::string&) override { return true; }
    std::optional<std::vector<int>> GetNotch() override { return std::nullopt; }
    // The desktop has no permission to ask for: callBack is never called.
    void RequestPermission(NativePermission, std::function<void()>) override {}
    std::optional<std::string> SendInteractiveVideoMsg(const std::string&) override {
        return std::nullopt;
    }
    // Any kind of reachability counts as WIFI.
    NetworkStatus GetNetworkStatus() override;

  private:
    ReachabilityProbe probe_;
};
