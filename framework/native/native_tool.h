#pragma once
// Owns the bridge to the host and receives the messages the host sends back
// by name ("NetworkChange", "OnInteractiveVideoMsg", "TakePhotoCallback") on
// the main thread. Lives on the persistent object for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/app_event.h"
#include "framework/core/singleton.h"
#include "framework/native/android_tool.h"
#include "framework/native/native_base.h"

class NativeTool : public SingletonDontDestroy<NativeTool> {
  public:
    // The bridge, empty until Init.
    std::shared_ptr<NativeBase> native;
    // One handler; a new assignment replaces the old one.
    std::function<void(const std::string&)> onInteractiveVideoMsg;
    // Handlers are added and removed atomically from any thread; raising reads the list once.
    framework::HandlerRegistry<NetworkStatus> onNetworkChange;

    // A new bridge: the Android one over host, or the desktop one without a host.
    void Init(std::shared_ptr<AndroidHost> host = nullptr);

    // The host's messages.
    void NetworkChange(const std::string& state);
    void OnInteractiveVideoMsg(const std::string& msg);
    void TakePhotoCallback(const std::string& msg);
    // Delivers a message by its name; false for a name that is none of the three.
    bool Receive(const std::string& name, const std::string& argument);
};
