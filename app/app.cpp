#include "app/app.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "app/pause.h"
#include "app/url_opener_sdl.h"
#include "app/window.h"
#include "engine/audio/audio_device_sdl.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/network/curl_http_client.h"
#include "engine/render/screen.h"
#include "framework/network/deployment_settings.h"
#include "framework/network/download_tool.h"
#include "framework/network/web_request.h"
#include "screens/lobby/app_quit.h"

namespace app {
namespace {
std::atomic<bool> stopRequested{false};
constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

void RequestStop() { stopRequested = true; }

int Run(const Options& options) {
    engine::Engine engine;
    return Run(engine, options);
}

int Run(engine::Engine& engine, const Options& options) {
    using Clock = std::chrono::steady_clock;
    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    engine::Screen::SetResolution(options.screenWidth, options.screenHeight);
    engine::Log::Info("storystage starting {} at {}x{}, data folder {}",
                      options.headless ? "headless" : "in a window", options.screenWidth,
                      options.screenHeight, engine::Paths::DataDir().string());
    // A child's work must never go into a folder that cannot keep it.
    if (auto problem = engine::FolderCannotKeepFiles(engine::Paths::DataDir())) {
        engine::Log::Error("storystage stops: the data folder {} cannot keep its files: {}",
                           engine::Paths::DataDir().string(), *problem);
        return 2;
    }
    // A save killed half-way left its temporary file; the old file is whole.
    engine::RemoveLeftoverTemporaryFiles(engine::Paths::DataDir());
    DeploymentSettings::Install(DeploymentSettings::Load(engine::Paths::DataDir()));
    engine.services().http() = std::make_shared<engine::CurlHttpClient>();
    std::unique_ptr<Window> window;
    if (!options.headless) {
        window = Window::Open(options.screenWidth, options.screenHeight);
        if (window) {
            engine::Mixer::Get().SetDevice(engine::MakeSdlAudioDevice());
            engine::UrlOpener::Install(MakeSdlUrlOpener());
        } else {
            engine::Log::Warning("Running headless instead");
        }
    }
    // Disagreeing to the user agreements ends the app.
    AppQuit::Current().quit = [] { RequestStop(); };
    RegisterScenes();
    if (!engine.scenes().LoadSceneAsync("Start")) return 1;

    // Frames are paced to the wall clock; game time advances by the measured
    // frame time, capped so a stall does not run a burst of fixed steps.
    auto last = Clock::now();
    auto next = last;
    while (!stopRequested) {
        if (options.frames && engine.time().frameCount >= *options.frames) break;
        if (options.seconds && engine.time().realtimeSinceStartup >= *options.seconds) break;
        next += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
        std::this_thread::sleep_until(next);
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // What the window reported since the last frame is this frame's input.
        if (window && !window->Poll(engine.input())) break;
        if (window && window->TakePause()) SaveOnPause();
        engine.Frame(std::min(dt, 0.1), dt);
        if (window) window->Present();
    }
    // No download or web request worker outlives the engine it reports to.
    DownloadTool::Instance().CancelAll();
    WebRequest::DisposeAll();
    engine::Log::Info("storystage stopping after {} frames ({:.1f} s)", engine.time().frameCount,
                      engine.time().realtimeSinceStartup);
    return 0;
}

}  // namespace app
