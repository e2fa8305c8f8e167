#include "app/lobby.h"

#include "framework/audio/audio_startup.h"
#include "framework/core/global_config.h"
#include "framework/core/thread_tool.h"
#include "framework/native/native_tool.h"
#include "framework/ui/ui_page.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "lessons/course/newbie_lesson_manager.h"
#include "lessons/runners/start_lesson.h"
#include "projects/newbie_lesson_seed.h"
#include "screens/lobby/ui_project_list_page.h"
#include "screens/lobby/ui_top_bar.h"
#include "stage/actor/face_config_loader.h"

namespace app {

void Lobby::Enter() {
    UIPageManager::Instance().ShowPage<UITopBar>();
    if (started_) {
        ShowAgain();
        return;
    }
    started_ = true;  // set first: a start-up that fails part way is not run again
    Init();
}

void Lobby::Init() {
    // The native bridge starts first, before the dispatcher. There is no
    // Android host here: it is the desktop bridge.
    NativeTool::GetInstance()->Init();
    ThreadTool::GetInstance()->Init();
    GlobalConfig::Init();
    FaceConfigLoader::GetInstance()->Init();
    audio_startup::PlayLobbyMusic();
    // The courses play their lessons through the lesson runners. The beginner
    // course reads its list from the seeded lesson folder when it is first
    // asked, so it is asked once the seed is there.
    InitQUPData([] {
        lessons::NewbieLessonManager::Instance().startRunner = [](const std::string& id,
                                                                  lessons::INewbieCourse& course) {
            lessons::BuildNewbieLesson(id, course)->Start();
        };
    });
    lessons::InteractiveLessonController::Instance().startRunner =
        [](const std::string& id, lessons::IInteractiveCourse& course) {
            lessons::BuildInteractiveLesson(id, course)->Start();
        };
    UIPageManager::Instance().ShowPage<UIProjectListPage>();
}

void Lobby::ShowAgain() {
    std::vector<UIPage*>& pages = UIPageManager::Instance().GetCurrentPages();
    if (!pages.empty()) UIPageManager::Instance().ShowPage(pages.back());
    audio_startup::PlayLobbyMusic();
}

void Lobby::InitQUPData(std::function<void()> onLoadFinish) {
    ::InitQUPData(std::move(onLoadFinish));
}

}  // namespace app
