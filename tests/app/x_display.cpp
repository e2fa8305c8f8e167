/*
 * Provides a display for the window tests and reads back its picture. TestDisplay keeps a DISPLAY
 * that is already set or starts Xvfb and stores its number there; Photograph connects through that
 * variable, so the TestDisplay must be alive by then. Pixels are kept row by row at the fixed
 * display size, the layout SavePng writes out.
 */
#include "tests/app/x_display.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// Last: X11's headers define None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

extern char** environ;

namespace app_test {

namespace {

// Reopens each loaded OpenGL module by its own name. RTLD_NOLOAD loads nothing new, but it lets
// RTLD_NODELETE be added to a module already in memory, so a later dlclose leaves it mapped.
void KeepOpenGlLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos ||
                name.find("libGL") != std::string::npos)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; any other value would end it at this module.
            return 0;
        },
        nullptr);
}

}  // namespace

TestDisplay::TestDisplay() {
    // An empty DISPLAY counts as unset. With this return xvfb_ stays 0, so the destructor leaves a
    // display it did not start alone.
    if (const char* set = std::getenv("DISPLAY"); set && *set) return;
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        reason_ = "Xvfb is not installed (scripts/install-deps installs xvfb)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {
        "Xvfb",      "-displayfd",
        fd,          "-screen",
        "0",         std::to_string(kDisplayWidth) + "x" + std::to_string(kDisplayHeight) + "x24",
        "-nolisten", "tcp"};
    // The pointers lead into args, which must stay alive and unchanged until the spawn; the null
    // marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&xvfb_, "/usr/bin/Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
        reason_ = "Xvfb did not start";
        return;
    }
    // Xvfb has its own copy of the write end. With ours still open, the read below would wait
    // forever if Xvfb died before reporting.
    close(fds[1]);
    // Xvfb writes its display number once it is ready.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        reason_ = "Xvfb did not report a display";
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}
TestDisplay::~TestDisplay() {
    if (xvfb_ > 0) {
        kill(xvfb_, SIGTERM);
        // Reaps the child, so no zombie remains and the server is gone before the test moves on.
        waitpid(xvfb_, nullptr, 0);
        unsetenv("DISPLAY");
    }
}
Screenshot Photograph() {
    Screenshot shot;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return shot;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, kDisplayWidth,
                              kDisplayHeight, AllPlanes, ZPixmap);
    if (image) {
        shot.pixels.resize(static_cast<std::size_t>(kDisplayWidth) * kDisplayHeight);
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x) {
                // The shifts fit pixels with red in bits 16 to 23: 0xE62828 becomes 230, 40, 40.
                unsigned long p = XGetPixel(image, x, y);
                shot.pixels[static_cast<std::size_t>(y) * kDisplayWidth + x] = {
                    static_cast<uint8_t>((p & image->red_mask) >> 16),
                    static_cast<uint8_t>((p & image->green_mask) >> 8),
                    static_cast<uint8_t>(p & image->blue_mask)};
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

void SavePng(const Screenshot& shot, const std::string& path) {
    std::vector<uint8_t> rgb;
    rgb.reserve(shot.pixels.size() * 3);
    for (auto p : shot.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    stbi_write_png(path.c_str(), kDisplayWidth, kDisplayHeight, 3, rgb.data(), kDisplayWidth * 3);
}

std::unique_ptr<app::Window> OpenWindow(int width, int height) {
    auto window = app::Window::Open(width, height);
    // Has to follow Open, since only modules already loaded can be pinned.
    if (window) KeepOpenGlLoaded();
    return window;
}

}  // namespace app_test
