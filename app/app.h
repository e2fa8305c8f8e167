#pragma once
// The app: sets up the engine, registers the scenes, loads "Start" and runs
// the frame loop until told to stop.
#include "app/options.h"

namespace app {

// Registers the builders of the app's scenes with the current engine.
void RegisterScenes();

// Runs the app; returns the process exit code.
int Run(const Options& options);

// Asks a running app to stop after the current frame (signal handlers).
void RequestStop();

}  // namespace app
