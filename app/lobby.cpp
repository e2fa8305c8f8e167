#include "app/lobby.h"

#include "framework/audio/audio_startup.h"
#include "framework/core/global_config.h"
#include "framework/core/thread_tool.h"
#include "framework/native/native_tool.h"
#include "framework/ui/ui_page.h"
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
    // The beginner course reads its list from the seeded lesson folder.
    InitQUPData(nullptr);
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
