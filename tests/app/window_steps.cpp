#include "tests/app/window_steps.h"

#include <chrono>
#include <thread>

#include "app/app.h"
#include "creation/controller/game_controller.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/scene_manager.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"
#include "stage/scene/k_scene.h"

namespace app_test {

void PushMouse(Uint32 type, glm::vec2 at, int height, bool held) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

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
        if (!shot.pixels.empty() && shown(shot)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return shot;
}

bool WindowWalk::Open(int width, int height) {
    engine::Screen::SetResolution(width, height);
    window_ = OpenWindow(width, height);
    height_ = height;
    return window_ != nullptr;
}

void WindowWalk::Step() {
    window_->Poll(h_.engine().input());
    h_.AdvanceWallClock(1.0 / 60.0);
    h_.Frame();
    window_->Present();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void WindowWalk::Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void WindowWalk::Mouse(Uint32 type, glm::vec2 at, bool held) {
    PushMouse(type, at, height_, held);
    Step();
}

void WindowWalk::ClickAt(glm::vec2 at) {
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) Mouse(type, at);
    Steps(2);
}

void WindowWalk::Click(engine::GameObject& widget) {
    ClickAt(engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget)));
}

void WindowWalk::Drag(engine::GameObject& widget, glm::vec2 to) {
    const glm::vec2 from = engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget));
    Mouse(SDL_MOUSEMOTION, from);
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    const glm::vec2 sideways = from + glm::vec2(-30.0f, 0.0f);
    Mouse(SDL_MOUSEMOTION, sideways, true);
    for (int i = 1; i <= 8; ++i) Mouse(SDL_MOUSEMOTION, glm::mix(sideways, to, i / 8.0f), true);
    Mouse(SDL_MOUSEBUTTONUP, to);
    Steps(2);
}

UIProjectListPage* ReadyListPage() {
    UIProjectListPage* p = UIPageManager::Instance().GetPage<UIProjectListPage>();
    const bool ready =
        p && p->gameObject && p->isLoadingFinished &&
        PlayerPrefsTool::GetBool(UIProjectListPage::TEMPLATES_DONE_KEY) &&
        p->projectItems.size() == Zorvat::Common::QupManager::Instance().GetPreviewList().size();
    return ready ? p : nullptr;
}

::testing::AssertionResult OpenProjectFromLobby(WindowWalk& walk, const std::string& id) {
    app::RegisterScenes();
    if (!engine::Scenes().LoadSceneAsync(Zorvat::Common::SceneManager::START))
        return ::testing::AssertionFailure() << "the start scene does not load";
    if (!walk.StepUntil([] { return ReadyListPage() != nullptr; }))
        return ::testing::AssertionFailure() << "the lobby's list never shows every project";
    walk.Steps(3);
    for (const auto& tile : UIPageManager::Instance().GetPage<UIProjectListPage>()->projectItems)
        if (tile->id == id) walk.Click(*tile->openProjectBtn->gameObject());
    const bool opened = walk.StepUntil([] {
        auto* controller = dynamic_cast<GameController*>(IGameController::Current());
        return controller && controller->GetCurrentKScene();
    });
    if (!opened) return ::testing::AssertionFailure() << "project " << id << " never opens";
    walk.Steps(10);
    return ::testing::AssertionSuccess();
}

}  // namespace app_test
