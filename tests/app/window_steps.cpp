/*
 * Drives the window and the engine together for tests. Frame passes one round of events, engine
 * work and picture, and FramesUntilShown repeats it until a photograph satisfies the caller. Drag
 * and OpenProjectFromLobby act through a WindowWalk instead, sending it mouse events and stepping
 * it until a condition holds.
 */
#include "tests/app/window_steps.h"

#include <chrono>
#include <thread>

#include "app/app.h"
#include "creation/controller/game_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/scene_manager.h"
#include "stage/scene/k_scene.h"

namespace app_test {

void Frame(app::Window& window, engine::test::Harness& h) {
    window.Poll(h.engine().input());
    h.Frame();
    window.Present();
}

Screenshot FramesUntilShown(app::Window& window, engine::test::Harness& h,
                            const std::function<bool(const Screenshot&)>& shown, int tries) {
    Screenshot shot;
    for (int i = 0; i < tries; ++i) {
        Frame(window, h);
        shot = Photograph();
        // The empty check stands first because At would index into missing pixels.
        if (!shot.pixels.empty() && shown(shot)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return shot;
}

void Drag(WindowWalk& walk, engine::GameObject& widget, glm::vec2 to) {
    Drag(walk, engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget)), to);
}

void Drag(WindowWalk& walk, glm::vec2 from, glm::vec2 to) {
    walk.Mouse(SDL_MOUSEMOTION, from);
    walk.Mouse(SDL_MOUSEBUTTONDOWN, from);
    const glm::vec2 sideways = from + glm::vec2(-30.0f, 0.0f);
    walk.Mouse(SDL_MOUSEMOTION, sideways);
    // Eight even moves, the last exactly at to: from (100, 50) to (150, 130) goes by (70, 50),
    // then (80, 60), (90, 70) and so on.
    for (int i = 1; i <= 8; ++i) walk.Mouse(SDL_MOUSEMOTION, glm::mix(sideways, to, i / 8.0f));
    walk.Mouse(SDL_MOUSEBUTTONUP, to);
    walk.Steps(2);
}

::testing::AssertionResult OpenProjectFromLobby(WindowWalk& walk, const std::string& id) {
    app::RegisterScenes();
    if (!engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START))
        return ::testing::AssertionFailure() << "the start scene does not load";
    if (!walk.StepUntil([] { return ProjectListReady(); }))
        return ::testing::AssertionFailure() << "the lobby's list never shows every project";
    walk.Steps(3);
    // An id without a tile clicks nothing and ends as the "never opens" failure below.
    for (const auto& tile : ProjectListPage()->projectItems)
        if (tile->id == id) walk.Click(*tile->openProjectBtn->gameObject());
    const bool opened = walk.StepUntil([] {
        // A null or differently typed controller casts to null, which counts as not open yet.
        auto* controller = dynamic_cast<GameController*>(IGameController::Current());
        return controller && controller->GetCurrentKScene();
    });
    if (!opened) return ::testing::AssertionFailure() << "project " << id << " never opens";
    walk.Steps(10);
    return ::testing::AssertionSuccess();
}

}  // namespace app_test
