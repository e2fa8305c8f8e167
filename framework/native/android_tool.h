#pragma once
// The Android bridge. It reaches the host through AndroidHost: for every call
// it obtains the host class by name and the host object from the class's
// "getInstance" with the current activity, calls the method, and releases
// what it obtained, also when the call fails (the failure then reaches the
// caller unchanged). Nothing is cached between calls.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/native/native_base.h"

class ThreadTool;

// The Android host as the bridge sees it. A failing call throws.
class AndroidHost {
  public:
    using Object = int64_t;  // a reference to a host object; the bridge releases what it gets
    using Arguments = std::vector<std::any>;

    virtual ~AndroidHost() = default;
    // The engine's Android player class.
    virtual Object PlayerClass() = 0;
    virtual Object FindClass(const std::string& name) = 0;
    virtual Object GetStaticField(Object hostClass, const std::string& field) = 0;
    virtual Object CallStatic(Object hostClass, const std::string& method,
                              const Arguments& arguments) = 0;
    // The result holds bool, int, float, std::vector<int> or any object.
    virtual std::any Call(Object object, const std::string& method, const Arguments& arguments) = 0;
    virtual void Release(Object object) noexcept = 0;
};

// The proxy of the host interface com.zorvat.Tools.AndroidListener. The host
// calls onCallBack on a thread of its own; callBack runs on the main thread
// at the next frame.
class AndroidListener {
  public:
    explicit AndroidListener(std::function<void()> callBack);
    void onCallBack();

    const std::function<void()> callBack;

  private:
    ThreadTool* dispatcher_;  // the persistent dispatcher, taken on the main thread
};

class AndroidTool : public NativeBase, public std::enable_shared_from_this<AndroidTool> {
  public:
    static constexpr const char* kSystemTool = "com.zorvat.Tools.SystemTool";
    static constexpr const char* kPermissionTool = "com.zorvat.Tools.PermissionTool";
    static constexpr const char* kNetworkTool = "com.zorvat.Tools.Network.NetworkTool";
    static constexpr const char* kRecordAudio = "android.permission.RECORD_AUDIO";

    // Obtains the player class and the current activity, then logs whether the
    // screen has a notch.
    static std::shared_ptr<AndroidTool> Create(std::shared_ptr<AndroidHost> host);

    void Init(const std::string& config) override;
    float GetBattery() override;
    bool CheckPermission(const std::string& permission) override;
    std::optional<std::vector<int>> GetNotch() override;
    // Only the microphone is asked for. The host calls back whatever the child
    // chose; the answer is whether the host then reports the permission held.
    void RequestPermission(NativePermission permission,
                           std::function<void(bool granted)> callBack) override;
    // Passes nothing to the host.
    std::optional<std::string> SendInteractiveVideoMsg(const std::string& msg) override;
    NetworkStatus GetNetworkStatus() override;

    void SavePhoto(const std::string& filePath);
    void TakePhoto(std::function<void(const std::string&)> callback, AndroidHost::Arguments param);
    float GetNetStrength();

    template <class T>
    T SystemTool(const std::string& methodName, const AndroidHost::Arguments& param = {}) {
        return HostCall<T>(kSystemTool, methodName, param);
    }
    template <class T>
    T PermissionTool(const std::string& methodName, const AndroidHost::Arguments& param = {}) {
        return HostCall<T>(kPermissionTool, methodName, param);
    }

    AndroidHost::Object mainPlayer = 0;
    AndroidHost::Object currentActivity = 0;

  private:
    explicit AndroidTool(std::shared_ptr<AndroidHost> host);

    // Releases a host object when it goes.
    struct Held {
        AndroidHost& host;
        AndroidHost::Object object;
        ~Held() { host.Release(object); }
    };

    template <class T>
    T HostCall(const std::string& className, const std::string& methodName,
               const AndroidHost::Arguments& param) {
        Held hostClass{*host_, host_->FindClass(className)};
        Held hostObject{*host_,
                        host_->CallStatic(hostClass.object, "getInstance", {currentActivity})};
        std::any result = host_->Call(hostObject.object, methodName, param);
        if constexpr (std::is_same_v<T, std::any>)
            return result;
        else
            return std::any_cast<T>(result);
    }

    std::shared_ptr<AndroidHost> host_;
};
