#pragma once
// How a lobby page ends the app (the consent dialog's disagree and close). The
// app installs its own stop; until then a quit is only logged.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/services.h"

struct AppQuit {
    std::function<void()> quit;

    static AppQuit& Current() { return engine::Services::Current().objects().Get<AppQuit>(); }
    static void Quit() {
        if (auto& quit = Current().quit) {
            quit();
            return;
        }
        engine::Log::Info("The app would quit here");
    }
};
