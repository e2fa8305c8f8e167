#pragma once
// Frames and the mouse for the window tests. A frame hands the window's events
// to the engine's input, runs the engine's frame and shows its picture; the
// mouse is SDL's own events, queued for the next poll, so a test reaches the
// screen by the road a child's hand takes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "app/window.h"
#include "engine/testing/harness.h"
#include "tests/app/x_display.h"

namespace engine {
class GameObject;
}
class UIProjectListPage;

namespace app_test {

// Queues a mouse event at a screen point (engine points, origin bottom left)
// of a window height pixels tall, as SDL reports it; held: a motion with the
// left button down.
void PushMouse(Uint32 type, glm::vec2 at, int height, bool held = false);

// One frame through the window: its events in, the engine's frame, the picture out.
void Frame(app::Window& window, engine::test::Harness& h);

// Frames, the display photographed after each and 20 ms between them, until
// shown finds its sign in a photograph or tries have passed (the window
// appears asynchronously); the last photograph.
Screenshot FramesUntilShown(app::Window& window, engine::test::Harness& h,
                            const std::function<bool(const Screenshot&)>& shown, int tries = 50);

// A walk through the app's screens in its window, frame by frame in real time
// (the engine's clock a 60th of a second ahead at each), the mouse at the
// centre of a widget or at a point.
class WindowWalk {
  public:
    explicit WindowWalk(engine::test::Harness& h) : h_(h) {}

    // Sets the engine's screen to the size and opens the window on it; false
    // when there is none.
    bool Open(int width, int height);
    void Close() { window_.reset(); }

    void Step();
    void Steps(int count);
    template <class Cond>
    bool StepUntil(Cond cond, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !cond(); ++i) Step();
        return cond();
    }

    // One mouse event at a screen point, and a frame.
    void Mouse(Uint32 type, glm::vec2 at, bool held = false);
    // A click: the mouse moved there, pressed and let go, a frame each, and two more.
    void ClickAt(glm::vec2 at);
    void Click(engine::GameObject& widget);
    // Pressed on the widget, pulled sideways and carried to the point in steps, let go there.
    void Drag(engine::GameObject& widget, glm::vec2 to);

  private:
    engine::test::Harness& h_;
    std::unique_ptr<app::Window> window_;
    int height_ = 0;
};

// The lobby's list page once it shows a tile for every project, else null.
UIProjectListPage* ReadyListPage();

// From the app's start: the lobby's list, then a click on the project's tile,
// until the creation screen shows its scene.
::testing::AssertionResult OpenProjectFromLobby(WindowWalk& walk, const std::string& id);

}  // namespace app_test
