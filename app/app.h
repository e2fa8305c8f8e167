#pragma once
// The app: sets up the engine, registers the scenes, loads "Start" and runs
// the frame loop until told to stop.
#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// Registers the builders of the app's scenes with the current engine.
void RegisterScenes();

// Runs the app in an engine of its own, the one for the process; returns the
// process exit code.
int Run(const Options& options);
// The same in engine, whose objects (the settings installed, the services
// made) the caller may read once the app has stopped.
int Run(engine::Engine& engine, const Options& options);

// Asks a running app to stop after the current frame (signal handlers).
void RequestStop();

}  // namespace app
