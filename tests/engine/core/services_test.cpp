/*
 * Checks that service state belongs to the running engine: a new engine starts with fresh
 * services, and a nested one leaves the outer's alone. Each service is described by a pair of
 * functions, one that changes it and one that tells whether it reads as new, and a single test
 * takes every pair through outer, nested and following engines. The remaining tests cover calls
 * made without an engine and the life of the harness's temporary data folder.
 */
#include "engine/core/services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/microphone.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/files/paths.h"
#include "engine/files/player_prefs.h"
#include "engine/files/resources.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/timing/wall_clock.h"
#include "tests/fixtures/scoped_env.h"
#include "tests/fixtures/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One service: what a test changes in it, and whether it reads as new.
struct ServiceCase {
    std::string name;
    std::function<void()> change;
    // Asked several times per case and under different engines, so it must give the same answer
    // each time for the same engine state.
    std::function<bool()> isFresh;
};

class EngineServicesTest : public ::testing::Test {
  protected:
    // The default data folder is a temporary one, so no case touches the real one.
    EngineServicesTest() { env.Set("STORYSTAGE_DATA_DIR", (dir.path() / "default").string()); }

    // The functions capture the fixture, so the list must not outlive it. They act on whichever
    // engine is current when they are called, which lets one pair serve the outer, the nested and
    // the next engine.
    std::vector<ServiceCase> Cases() {
        return {
            {"preferences", [] { PlayerPrefs::SetInt("volume", 3); },
             [] { return !PlayerPrefs::HasKey("volume"); }},
            {"data folder", [this] { Paths::SetDataDir(dir.path() / "chosen"); },
             [this] { return Paths::DataDir() == dir.path() / "default"; }},
            {"assets folder", [this] { Paths::SetAssetsDir(dir.path()); },
             [this] { return Paths::AssetsDir() != dir.path(); }},
            {"resource cache",
             [this] {
                 // The file is rewritten after it has been loaded. An engine that has it cached
                 // still reads "first", while a new one goes to the disk and reads "second".
                 dir.Write("Resources/Configs/Note.txt", "first");
                 Paths::SetAssetsDir(dir.path());
                 Resources::Load<TextAsset>("Configs/Note");
                 dir.Write("Resources/Configs/Note.txt", "second");
             },
             [this] {
                 // A new engine does not know the folder yet, so it is set before loading. Setting
                 // the same folder again must keep the cache, or the outer engine would read
                 // "second" as well. Before the change there is no file, and a null note counts as
                 // fresh.
                 Paths::SetAssetsDir(dir.path());
                 auto note = Resources::Load<TextAsset>("Configs/Note");
                 return !note || note->text == "second";
             }},
            {"templates",
             [] { Resources::RegisterTemplate("Prefab/Test/Lamp", [] { return nullptr; }); },
             [] { return !Resources::HasTemplate("Prefab/Test/Lamp"); }},
            {"wall clock", [] { WallClock::SetSource([] { return WallClock::TimePoint{}; }); },
             [] {
                 // The replaced source returns the clock's epoch, decades away from now, so an
                 // hour of tolerance tells the two apart without depending on how fast the test
                 // runs.
                 auto off = WallClock::Now() - std::chrono::system_clock::now();
                 return std::chrono::abs(off) < std::chrono::hours(1);
             }},
            {"screen size", [] { Screen::SetResolution(640, 480); },
             [] { return Screen::width() == Screen::DEFAULT_WIDTH; }},
            {"screen settings", [] { Screen::settings().targetFrameRate = 60; },
             [] { return Screen::settings().targetFrameRate == -1; }},
            {"mixer",
             [] {
                 auto clip = std::make_shared<AudioClip>();
                 clip->name = "tone";
                 clip->frequency = 100;
                 clip->channels = 1;
                 // 100 samples at 100 per second in one channel make one second of sound.
                 clip->samples.assign(100, 0.5f);
                 Mixer::Get().Start(clip, {}, 0.0);
             },
             [] { return Mixer::Get().Voices().empty(); }},
            {"microphone", [] { Microphone::Start("", false, 1, 100); },
             [] { return !Microphone::IsRecording(""); }},
            {"active render texture",
             [] { RenderTexture::SetActive(std::make_shared<RenderTexture>(4, 4)); },
             [] { return RenderTexture::active() == nullptr; }},
            {"log listeners", [this] { Log::AddListener([this](LogLevel, auto&) { ++heard; }); },
             [this] {
                 // Sends a real message and looks at whether the count moves: a listener still
                 // attached raises it, so an unchanged count means that this engine has none.
                 const int before = heard;
                 Log::Info("anyone there?");
                 return heard == before;
             }},
        };
    }

    // Declared before the environment guard, so the variable is put back before the folder it
    // names is removed.
    fixtures::TempDir dir;
    fixtures::ScopedEnv env;  // put back when the case ends
    int heard = 0;
};

TEST_F(EngineServicesTest, ANewEngineStartsEveryServiceFreshAndTheOuterOneKeepsItsOwn) {
    for (auto& c : Cases()) {
        {
            Engine outer;
            Log::SetConsoleOutput(false);
            // If the state is not fresh to begin with, the checks after the change prove nothing,
            // so the test stops here.
            ASSERT_TRUE(c.isFresh()) << c.name;
            c.change();
            EXPECT_FALSE(c.isFresh()) << c.name << ": the change does not show";
            {
                // Becomes the current engine until its block ends; then the outer one is current
                // again, which the check after the block relies on.
                Engine inner;
                Log::SetConsoleOutput(false);
                EXPECT_TRUE(c.isFresh()) << c.name << ": a nested engine sees the outer's";
            }
            EXPECT_FALSE(c.isFresh()) << c.name << ": the outer engine lost its own";
        }
        // Created after the outer engine has gone, so it catches state that outlives an engine,
        // where the nested one catches state shared between two.
        Engine next;
        Log::SetConsoleOutput(false);
        EXPECT_TRUE(c.isFresh()) << c.name << ": the next engine sees the last one's";
    }
}

TEST(EngineServices, FacadesNeedARunningEngineButTheLogDoesNot) {
    // An engine left running would let the calls below succeed, so its absence is checked first.
    ASSERT_FALSE(Engine::HasCurrent());
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"Paths::DataDir", [] { Paths::DataDir(); }},
        {"PlayerPrefs::GetInt", [] { PlayerPrefs::GetInt("volume"); }},
        {"Resources::Load", [] { Resources::Load<TextAsset>("Configs/AudioConfig"); }},
        {"WallClock::Now", [] { WallClock::Now(); }},
        {"Screen::width", [] { Screen::width(); }},
        {"Mixer::Get", [] { Mixer::Get(); }},
    };
    for (auto& [name, call] : calls) EXPECT_THROW(call(), std::logic_error) << name;
    EXPECT_NO_THROW(Log::Info("written to the console while no engine runs"));
}

TEST(HarnessTest, EachHarnessHasAnEmptyDataFolderOfItsOwnRemovedAfterwards) {
    fs::path first;
    {
        test::Harness h;
        first = h.dataDir();
        EXPECT_EQ(Paths::DataDir(), first);
        EXPECT_TRUE(fs::is_empty(first));
        PlayerPrefs::SetInt("volume", 3);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(fs::exists(first / "prefs.json"));
    }
    // The saved preferences file makes sure that a folder with content is removed too.
    EXPECT_FALSE(fs::exists(first));
    test::Harness h;
    EXPECT_NE(h.dataDir(), first);
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

// A component that writes its state when it goes, as a project view does.
struct SavesOnDestroy : Component {
    void OnDestroy() override {
        // Needs the engine's services and its data folder during teardown, which is the order the
        // test below checks.
        PlayerPrefs::SetInt("closed", 1);
        savedAtTeardown = PlayerPrefs::Save();
    }
    // Static, because the component is gone when the test reads it. Starting as false also makes
    // the test fail if OnDestroy never ran.
    static inline bool savedAtTeardown = false;
};

TEST(HarnessTest, TheDataFolderGoesOnlyAfterTheEnginesTeardown) {
    fs::path folder;
    {
        test::Harness h;
        folder = h.dataDir();
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
        GameObject::Create("Viewer")->AddComponent<SavesOnDestroy>();
    }
    EXPECT_TRUE(SavesOnDestroy::savedAtTeardown);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace engine
