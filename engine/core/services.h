#pragma once
// What an engine owns besides its scenes and its frame: the services behind
// the static facades (Log, Paths, PlayerPrefs, Resources, WallClock, Screen,
// Mixer::Get, Microphone, RenderTexture::active) and the HTTP client. A new engine starts each one
// fresh on its headless back end: a log that writes to the console, the
// default folders, no preferences read yet, no resource cached, no template
// registered, the system clock, the default screen size, the null audio
// device, no recording, no active render texture, the offline HTTP client (the
// app puts the libcurl one in its place; so does a test of a loopback server).
//
// The facades reach the current engine's services (Services::Current()); the
// log, which worker threads write to, has its own current slot (log.h).
// A facility joins by adding its service here, built on its headless back end,
// and a facade that reaches it. The layers above keep what they need for the
// engine's life in objects() (object_store.h).
#include <memory>
#include <vector>

#include "engine/core/object_store.h"
#include "engine/timing/wall_clock.h"

namespace engine {

class Camera;
class HttpClient;
class LogHub;
class Mixer;
class RenderTexture;
struct FolderSettings;
struct MicrophoneCapture;
struct PreferenceStore;
struct ResourceCache;
struct ScreenState;
struct TemplateRegistry;

class Services {
  public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The current engine's; throws std::logic_error when no engine runs.
    static Services& Current();

    // Shared: a thread that is writing a line keeps the log alive.
    const std::shared_ptr<LogHub>& log() { return log_; }
    FolderSettings& folders() { return *folders_; }
    PreferenceStore& preferences() { return *preferences_; }
    ResourceCache& resources() { return *resources_; }
    TemplateRegistry& templates() { return *templates_; }
    // Empty: the system clock.
    WallClock::Source& wallClock() { return wallClock_; }
    ScreenState& screen() { return *screen_; }
    Mixer& mixer() { return *mixer_; }
    // Engaged while recording.
    std::unique_ptr<MicrophoneCapture>& microphone() { return microphone_; }
    std::shared_ptr<RenderTexture>& activeRenderTexture() { return activeRenderTexture_; }
    // Workers take their own reference when they start.
    std::shared_ptr<HttpClient>& http() { return http_; }
    // What the layers above keep for the engine's life; emptied while the
    // engine is still current (engine.h).
    ObjectStore& objects() { return objects_; }
    // The enabled cameras of active objects, in the order they were enabled
    // (Camera::main reads it every frame, so it is kept rather than searched).
    std::vector<Camera*>& cameras() { return cameras_; }

  private:
    // In the order they are built; they go in the reverse order, the log last.
    std::shared_ptr<LogHub> log_;
    std::unique_ptr<FolderSettings> folders_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ResourceCache> resources_;
    std::unique_ptr<TemplateRegistry> templates_;
    WallClock::Source wallClock_;
    std::unique_ptr<ScreenState> screen_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<MicrophoneCapture> microphone_;
    std::shared_ptr<RenderTexture> activeRenderTexture_;
    std::shared_ptr<HttpClient> http_;
    ObjectStore objects_;
    std::vector<Camera*> cameras_;
};

}  // namespace engine
