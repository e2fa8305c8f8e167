#include "engine/render/screen.h"

namespace engine {

bool Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) return false;
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace engine
