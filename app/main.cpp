/*
 * Turns the command line into options and hands them to app::Run, whose result becomes the exit
 * code. A bad command line ends with 2 before anything starts, and it is checked before help, so
 * "--help --bogus" reports the error.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "storystage: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (!parsed.options.headlessGiven) {
        // An empty variable counts as unset: DISPLAY="" with WAYLAND_DISPLAY="wayland-0" still
        // opens a window, and both empty or missing means headless.
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        parsed.options.headless = !(display && *display) && !(wayland && *wayland);
    }
    // The handlers only set a flag; the frame loop reads it at the top of each pass, so shutdown
    // runs in the normal flow and not inside the signal.
    std::signal(SIGINT, [](int) { app::RequestStop(); });
    std::signal(SIGTERM, [](int) { app::RequestStop(); });
    return app::Run(parsed.options);
}
