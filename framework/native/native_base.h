#pragma once
// The narrow bridge to the device's host: battery, notch, permissions, network
// state and interactive-video messages. AndroidTool asks an Android host;
// PCTool gives the desktop's fixed answers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class NetworkStatus { NotReachable = 0, WWAN = 1, WIFI = 2 };

enum class NativePermission { Microphone = 0, Location = 1 };

class NativeBase {
  public:
    virtual ~NativeBase() = default;

    // Called with the host's photo result; set by a bridge that takes photos.
    std::function<void(const std::string&)> takePhotoDelegate;

    virtual void Init(const std::string& config) = 0;
    virtual float GetBattery() = 0;
    // permission: an Android permission name.
    virtual bool CheckPermission(const std::string& permission) = 0;
    // Element 0 equal to 1: the screen has a notch. Nothing when the bridge has no answer.
    virtual std::optional<std::vector<int>> GetNotch() = 0;
    // Asks the host for a permission. callBack runs once, on the main thread,
    // with the answer: true when the permission is held afterwards, false when
    // it was refused. A bridge that cannot ask for that kind never calls it.
    virtual void RequestPermission(NativePermission permission,
                                   std::function<void(bool granted)> callBack) = 0;
    virtual std::optional<std::string> SendInteractiveVideoMsg(const std::string& msg) = 0;
    virtual NetworkStatus GetNetworkStatus() = 0;
};
