/*
 * Runs the app's start and its scene changes without a window and checks what they leave behind.
 * The fixture's tests switch scenes on a test harness, step frames until the wanted scene is
 * active, then read the log, the sounding clips and the current controller. The tests of app::Run
 * instead prepare a temporary data folder, let the app run for one frame and look at the exit
 * code, the files and the installed settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/lobby.h"
#include "creation/controller/game_controller.h"
#include "engine/audio/mixer.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/files/resources.h"
#include "engine/testing/harness.h"
#include "framework/audio/bgm_controller.h"
#include "framework/core/global_config.h"
#include "framework/core/scene_manager.h"
#include "framework/core/thread_tool.h"
#include "framework/native/native_tool.h"
#include "framework/network/deployment_settings.h"
#include "tests/fixtures/temp_dir.h"

namespace {

// The app's scenes in a fresh engine over an empty data folder.
class LobbyEntryTest : public ::testing::Test {
  protected:
    // The harness is a member, so it is already built when this body registers the scenes.
    LobbyEntryTest() { app::RegisterScenes(); }

    // Loads the scene through the app's scene switch and steps until it is active.
    bool Enter(const std::string& name) {
        // The wait compares names only, so asking for the scene that is already active could be
        // satisfied by the old one. The tests switch between different scenes.
        Zorvat::Common::SceneManager::GetInstance()->LoadScene(name);
        return h.RunUntil([&] {
            auto* scene = engine::Scenes().GetActiveScene();
            return scene && scene->name() == name;
        });
    }
    // The clips sounding now.
    std::vector<std::string> Voices() const {
        std::vector<std::string> clips;
        for (const auto& voice : engine::Mixer::Get().Voices()) clips.push_back(voice.clipName);
        return clips;
    }
    // Counts lines of every level since the harness began logging; a line holding the text twice
    // counts once.
    long LinesWith(const std::string& text) const {
        return std::count_if(h.log().begin(), h.log().end(), [&](const auto& line) {
            return line.text.find(text) != std::string::npos;
        });
    }

    engine::test::Harness h;
};

// Two tests search the log for this exact wording, so a change to the logged message must be made
// here too.
constexpr const char* kMusicPlaying =
    "Lobby music 1001 (\"bgm_lobby\") playing on the null audio device";

}  // namespace

TEST_F(LobbyEntryTest, StartHandsOverToTheLobbyWhichPlaysItsMusic) {
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync("Start"));
    ASSERT_TRUE(h.RunUntil([] {
        auto* scene = engine::Scenes().GetActiveScene();
        return scene && scene->name() == "Lobby";
    }));
    h.Frame();
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, kMusicPlaying));
    EXPECT_EQ(Voices(), std::vector<std::string>{"bgm_lobby"});
    EXPECT_TRUE(NativeTool::GetInstance()->native);  // the desktop bridge
}

TEST_F(LobbyEntryTest, TheLobbysStartSeedsTheBeginnerCourse) {
    ASSERT_TRUE(engine::Scenes().LoadSceneAsync("Start"));
    const std::filesystem::path list =
        h.dataDir() / "Data/NewbieLessonProjects/newbieLessonProject_list.json";
    // The packaged lessons are read on worker threads: frames in real time.
    for (int i = 0; i < 3000 && !std::filesystem::exists(list); ++i) {
        h.Frame();
        // The pause gives the workers real time to read. With at most 3000 rounds, a list that
        // never appears fails the check below instead of hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(std::filesystem::exists(list));
}

TEST_F(LobbyEntryTest, TheAppHasTheObjectThatCutsOutCharacterIcons) {
    EXPECT_TRUE(engine::Resources::HasTemplate("Prefab/Blur"));
}

TEST_F(LobbyEntryTest, AReturnToTheLobbyPlaysItsMusicAgainWithoutStartingAgain) {
    ASSERT_TRUE(Enter("Lobby"));
    const auto audioTable = GlobalConfig::audioConfig();
    ASSERT_TRUE(audioTable);
    ASSERT_TRUE(Enter("IDE"));
    // Silence before the return proves that the clip heard afterwards was started by the second
    // visit and not left over from the first.
    BGMController::instance()->Stop();
    ASSERT_TRUE(Voices().empty());

    ASSERT_TRUE(Enter("Lobby"));
    h.Frame();
    EXPECT_EQ(Voices(), std::vector<std::string>{"bgm_lobby"});
    // The log still holds the first visit's line, so two means one start of the music for each
    // visit.
    EXPECT_EQ(LinesWith(kMusicPlaying), 2);
    EXPECT_EQ(GlobalConfig::audioConfig(), audioTable);  // the table was not read again
}

TEST_F(LobbyEntryTest, EachVisitOfTheCreationScreenHasAControllerOfItsOwn) {
    ASSERT_TRUE(Enter("IDE"));
    auto* first = dynamic_cast<GameController*>(IGameController::Current());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetProjectStatus(), ProjectStatus::EDITING);
    // A weak pointer does not keep the controller alive, so its expiry shows that leaving the
    // scene destroyed it. Comparing addresses would prove less, as a new controller may reuse the
    // old one's memory.
    std::weak_ptr<engine::Component> gone = first->weak_from_this();

    ASSERT_TRUE(Enter("Lobby"));
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(IGameController::Current(), nullptr);
    ASSERT_TRUE(Enter("IDE"));
    EXPECT_NE(dynamic_cast<GameController*>(IGameController::Current()), nullptr);
}

TEST(LobbyTest, ALaterEntryKeepsTheActionsThatWorkersPosted) {
    engine::test::Harness h;
    // An empty scene stands in for the lobby, so the two Enter calls below are the only ones.
    h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
    h.LoadScene("Lobby");
    app::Lobby lobby;
    lobby.Enter();
    int ran = 0;
    // Joining first makes sure the action is posted, and with no frame run since, it is still
    // waiting at the second Enter. If that call dropped waiting actions, ran would stay 0.
    std::thread([&] { ThreadTool::GetInstance()->DispatchToMainThread([&] { ++ran; }); }).join();
    lobby.Enter();  // back from another scene before the dispatcher's next turn
    h.Frame();
    EXPECT_EQ(ran, 1);
}

TEST(StartupTest, ClearsTheTemporaryFilesOfUnfinishedSavesAndNothingElse) {
    fixtures::TempDir data;
    const std::string mark(engine::kTemporaryFileMark);
    const std::vector<std::string> leftovers = {
        ".project_list.json" + mark + "a1B2c3",
        "Projects/p1/.p1.qup" + mark + "Zz09xY",
    };
    // Near misses of the leftovers' pattern: "notes" has the mark and six characters after it but
    // no leading dot, and ".short" has the dot but only three characters after the mark.
    const std::vector<std::string> kept = {
        "project_list.json",       "Projects/p1/p1.qup",    ".hidden",
        "notes" + mark + "a1B2c3", ".short" + mark + "abc", "Projects/p1/.p1.qup.tmp",
    };
    for (auto& name : leftovers) data.Write(name, "half");
    for (auto& name : kept) data.Write(name, "whole");

    app::Options options;
    options.headless = true;
    // The frame limit makes Run return, so the folder can be inspected afterwards.
    options.frames = 1;
    options.dataDir = data.path().string();
    EXPECT_EQ(app::Run(options), 0);

    for (auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(data.path() / name)) << name;
    for (auto& name : kept) EXPECT_TRUE(std::filesystem::exists(data.path() / name)) << name;
}

TEST(StartupTest, InstallsTheDeploymentSettingsOfTheDataFolder) {
    fixtures::TempDir data;
    data.Write("settings.json",
               R"({"API": {"DOMAIN": "https://accounts.test", "PID": "AB12CD34"}})");
    app::Options options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = data.path().string();
    // This engine is handed to Run and outlives it, so it still exists when the settings are read.
    engine::Engine engine;
    EXPECT_EQ(app::Run(engine, options), 0);
    EXPECT_EQ(DeploymentSettings::Current().apiPid, "AB12CD34");
}

TEST(StartupTest, StopsWithAnErrorWhenTheDataFolderCannotBeMade) {
    // A child's work must not go into a folder that cannot keep it.
    fixtures::TempDir data;
    // A plain file in the parent's place makes creating the folder fail whatever the user's
    // permissions are.
    const auto blocker = data.Write("file", "not a folder");
    app::Options options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = (blocker / "storystage").string();
    EXPECT_NE(app::Run(options), 0);
    // The failed start must also leave the blocking file as it was, not replace it with a folder.
    EXPECT_EQ(engine::ReadTextFile(blocker), "not a folder");
}
