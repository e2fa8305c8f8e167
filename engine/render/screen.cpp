/*
 * Reads and writes the size and settings of the current engine's screen, looked up anew on each
 * call, so a refused size leaves both dimensions untouched.
 */
#include "engine/render/screen.h"

#include "engine/core/services.h"

namespace engine {

int Screen::width() { return Services::Current().screen().width; }
int Screen::height() { return Services::Current().screen().height; }
ScreenSettings& Screen::settings() { return Services::Current().screen().settings; }

bool Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) return false;
    auto& screen = Services::Current().screen();
    screen.width = width;
    screen.height = height;
    return true;
}

}  // namespace engine
