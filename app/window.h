#pragma once
// The windowed front end: shows what the screen shows (every camera's
// picture with its canvases, then the overlay canvases), drawn by the
// engine's OpenGL renderer into the window's own context, and reports
// the mouse and keys to the engine's input. The engine runs the same with
// or without it.
#include <memory>

namespace engine {
class Input;
}

namespace app {

class Window {
  public:
    // Null when no window can be opened (no display); the reason is logged.
    static std::unique_ptr<Window> Open(int width, int height);
    ~Window();

    // Hands pending window events to input (the mouse stands in for a
    // finger, touches arrive as the mouse); false once the window was closed.
    bool Poll(engine::Input& input);
    // Whether the window lost its focus or was minimised since the last call.
    bool TakePause();
    // Draws the screen's picture and shows it.
    void Present();

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
