#pragma once
// Frames and the mouse for the window tests, beside the walk of app_walk.h: a
// frame through the window for tests that run the engine's clock themselves,
// photographs until the window shows, a drag, and the road from the lobby
// into a project.
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "app/window.h"
#include "engine/testing/harness.h"
#include "tests/app/app_walk.h"
#include "tests/app/x_display.h"

namespace engine {
class GameObject;
}

namespace app_test {

// One frame through the window: its events in, the engine's frame, the picture out.
void Frame(app::Window& window, engine::test::Harness& h);

// Frames, the display photographed after each and 20 ms between them, until
// shown finds its sign in a photograph or tries have passed (the window
// appears asynchronously); the last photograph.
Screenshot FramesUntilShown(app::Window& window, engine::test::Harness& h,
                            const std::function<bool(const Screenshot&)>& shown, int tries = 50);

// Pressed at from (on the widget), pulled sideways and carried to the point in
// steps, let go there.
void Drag(WindowWalk& walk, glm::vec2 from, glm::vec2 to);
void Drag(WindowWalk& walk, engine::GameObject& widget, glm::vec2 to);

// From the app's start: the lobby's list, then a click on the project's tile,
// until the creation screen shows its scene.
::testing::AssertionResult OpenProjectFromLobby(WindowWalk& walk, const std::string& id);

}  // namespace app_test
