#pragma once
// What the app's walks share: whether the lobby's project list is ready to be
// tapped, and a real window walked by SDL's own mouse events, one frame
// through the window (its events in, its picture out) at a time.
#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "app/window.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/ui/ui_page.h"
#include "projects/qup_manager.h"
#include "screens/lobby/ui_project_list_page.h"

namespace app_test {

// Queues a mouse event at a screen point (engine points: bottom-left origin)
// of a window height pixels tall, as SDL reports it; held: a motion with the
// left button down.
inline void PushMouse(Uint32 type, glm::vec2 at, int height, bool held = false) {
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

inline UIProjectListPage* ProjectListPage() {
    return UIPageManager::Instance().GetPage<UIProjectListPage>();
}

// The list is shown with a tile for every listed project.
inline bool ProjectListReady() {
    UIProjectListPage* page = ProjectListPage();
    return page && page->gameObject && page->isLoadingFinished &&
           PlayerPrefsTool::GetBool(UIProjectListPage::TEMPLATES_DONE_KEY) &&
           page->projectItems.size() ==
               Zorvat::Common::QupManager::Instance().GetPreviewList().size();
}

class WindowWalk {
  public:
    WindowWalk(engine::test::Harness& h, app::Window& window, int height)
        : h_(h), window_(window), height_(height) {}

    void Step() {
        window_.Poll(h_.engine().input());
        h_.AdvanceWallClock(1.0 / 60.0);
        h_.Frame();
        window_.Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    template <class Cond>
    bool StepUntil(Cond cond, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !cond(); ++i) Step();
        return cond();
    }
    // One mouse event at a screen point (engine points: bottom-left origin), then a frame.
    void Mouse(Uint32 type, glm::vec2 at) {
        PushMouse(type, at, height_, pressed_);
        if (type != SDL_MOUSEMOTION) pressed_ = type == SDL_MOUSEBUTTONDOWN;
        Step();
    }
    void Click(glm::vec2 at) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            Mouse(type, at);
        Steps(2);
    }
    void Click(engine::GameObject& widget) {
        Click(engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(widget)));
    }

  private:
    engine::test::Harness& h_;
    app::Window& window_;
    int height_;
    bool pressed_ = false;
};

}  // namespace app_test
