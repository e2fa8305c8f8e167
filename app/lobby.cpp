#include "app/lobby.h"

#include "framework/audio/audio_startup.h"
#include "framework/core/global_config.h"
#include "framework/core/thread_tool.h"
#include "framework/native/native_tool.h"
#include "stage/actor/face_config_loader.h"

namespace app {

void Lobby::Enter() {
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
    // The lobby's first page (the project list) is shown here once the pages are built.
}

void Lobby::ShowAgain() {
    // The top bar and the page on top of the page stack are shown again here
    // once the pages are built.
    audio_startup::PlayLobbyMusic();
}

}  // namespace app
