#pragma once
// An X display for the window tests, the app's window on it, and photographs of it: the display set
// in DISPLAY, else an Xvfb of the tests' own on a free display number,
// stopped when the test ends.
#include <sys/types.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"

namespace app_test {

inline constexpr int kDisplayWidth = 1024, kDisplayHeight = 768;

class TestDisplay {
  public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;
    // Why there is no display; empty when there is one.
    const std::string& reason() const { return reason_; }

  private:
    pid_t xvfb_ = 0;
    std::string reason_;
};

// What the X display shows, top row first.
struct Screenshot {
    std::vector<glm::u8vec3> pixels;
    glm::u8vec3 At(glm::vec2 screen) const {  // engine screen points: bottom-left origin
        int x = static_cast<int>(screen.x), y = kDisplayHeight - 1 - static_cast<int>(screen.y);
        return pixels[static_cast<std::size_t>(y) * kDisplayWidth + x];
    }
};

// Opens the app's window (null when there is none). The OpenGL libraries it
// loads stay loaded after it closes: the leak checker would report what such a
// driver keeps for the life of the process as lost from a module it cannot name.
std::unique_ptr<app::Window> OpenWindow(int width, int height);

// Empty pixels when the display cannot be read.
Screenshot Photograph();
// Writes the photograph as a PNG for a person to look at.
void SavePng(const Screenshot& shot, const std::string& path);

}  // namespace app_test
