#pragma once
// The windowed front end: shows what the main camera sees, one picture a
// frame, drawn by the engine's rasteriser. The engine runs the same with or
// without it.
#include <memory>

namespace app {

class Window {
  public:
    // Null when no window can be opened (no display); the reason is logged.
    static std::unique_ptr<Window> Open(int width, int height);
    ~Window();

    // Handles pending window events; false once the window was closed.
    bool Poll();
    // Draws the main camera's view, or a blank picture without a camera.
    void Present();

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
