#pragma once
// A host bridge for tests: the network state the test sets, and the messages
// sent to the video player, kept.
#include <string>
#include <vector>

#include "framework/native/native_base.h"

namespace course_testing {

class FakeNative : public NativeBase {
  public:
    NetworkStatus network = NetworkStatus::WIFI;
    std::vector<std::string> sent;

    void Init(const std::string&) override {}
    float GetBattery() override { return 1.0f; }
    bool CheckPermission(const std::string&) override { return true; }
    std::optional<std::vector<int>> GetNotch() override { return std::nullopt; }
    void RequestPermission(NativePermission, std::function<void(bool)> callBack) override {
        if (callBack) callBack(true);
    }
    std::optional<std::string> SendInteractiveVideoMsg(const std::string& msg) override {
        sent.push_back(msg);
        return std::string();
    }
    NetworkStatus GetNetworkStatus() override { return network; }
};

}  // namespace course_testing
