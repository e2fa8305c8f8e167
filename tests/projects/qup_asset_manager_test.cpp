/*
 * Drives QupAssetManager, which loads the open project's sound clips and keeps the project's clip
 * list in step with the wav files. The list is in assets, owned by the fixture and reached by the
 * manager through a pointer; loaded clips are held by id in audioClips. Load works through the
 * list over later frames and then calls back once, with an error text if a clip failed. AddAudio
 * and DeleteAudio change the list, and a delete removes the wav file only for a listed clip.
 */
#include "projects/qup_asset_manager.h"

#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;
using Zorvat::Def::QupAudioInfo;

const std::string kClipA = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
const std::string kClipB = "1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e";

class QupAssetManagerTest : public ::testing::Test {
  protected:
    QupAssetManagerTest() {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        // Has to be set before any test calls AudioPath, which refuses to work without an open
        // project.
        PathHelper::currentRootPath() = PathHelper::ProjectPath("p");
        manager = QupAssetManager::GetInstance();
        // The manager holds the address, so a list that a test fills in later is seen by the next
        // Load.
        manager->projectAssets = &assets;
    }

    // Writes a real wav file; its rate of 8000 is read back in the first test, which shows that
    // the clip came from this file.
    void WriteClip(const std::string& id) {
        engine::AudioClip clip;
        clip.frequency = 8000;
        clip.samples.assign(800, 0.25f);
        ASSERT_TRUE(engine::WriteFileAtomically(PathHelper::AudioPath() + "/" + id + ".wav",
                                                engine::EncodeWav(clip)));
    }

    engine::test::Harness h;
    fixtures::DataFolder data;
    Zorvat::Def::QupAssetInfo assets;
    QupAssetManager* manager = nullptr;
};

TEST_F(QupAssetManagerTest, LoadsEveryListedClipOnLaterFramesThenCallsBackOnce) {
    WriteClip(kClipA);
    WriteClip(kClipB);
    assets.audios = {QupAudioInfo(kClipA), QupAudioInfo(kClipB)};
    int calls = 0;
    // Starts with a value, so that finding nullopt afterwards proves the callback set it.
    std::optional<std::string> error = "unset";
    manager->Load(PathHelper::AudioPath(), [&](const std::optional<std::string>& e) {
        ++calls;
        error = e;
    });
    EXPECT_EQ(calls, 0);
    h.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, std::nullopt);
    ASSERT_TRUE(manager->GetAudio(kClipA));
    EXPECT_EQ(manager->GetAudio(kClipA)->name, kClipA);
    EXPECT_EQ(manager->GetAudio(kClipB)->frequency, 8000);
}

TEST_F(QupAssetManagerTest, AFailedClipIsReportedAfterAllLoadsEndedAndIsMissing) {
    WriteClip(kClipA);
    // The good clip stands between two bad ones: a missing file before it must not stop it from
    // loading, nor must the id that is no clip id after it.
    assets.audios = {QupAudioInfo(kClipB), QupAudioInfo(kClipA), QupAudioInfo("../../escape")};
    int calls = 0;
    std::optional<std::string> error;
    manager->Load(PathHelper::AudioPath(), [&](const std::optional<std::string>& e) {
        ++calls;
        error = e;
    });
    h.Frames(3);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("not a clip id"), std::string::npos) << *error;
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Fail LoadAudio file://"));
    // The missing file is looked for in the log, while the text given to the callback is checked
    // for the bad id.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, kClipB + ".wav, file not found"));
    EXPECT_TRUE(manager->GetAudio(kClipA));
    EXPECT_EQ(manager->GetAudio(kClipB), nullptr);
    // GetAudio also logs the id when it has no clip to give.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "音频不存在" + kClipB));
}

TEST_F(QupAssetManagerTest, AProjectWithoutClipsNeverCallsBack) {
    bool called = false;
    manager->Load(PathHelper::AudioPath(),
                  [&](const std::optional<std::string>&) { called = true; });
    // As many frames as the loading tests run before they expect their callback.
    h.Frames(3);
    EXPECT_FALSE(called);
}

TEST_F(QupAssetManagerTest, AddAndDeleteChangeTheProjectsListAndTheFile) {
    WriteClip(kClipA);
    manager->AddAudio(kClipA, std::make_shared<engine::AudioClip>());
    ASSERT_EQ(assets.audios, std::vector<QupAudioInfo>{QupAudioInfo(kClipA)});
    // The clip is a new object under the same id, so the id alone decides that it is already
    // listed.
    manager->AddAudio(kClipA, std::make_shared<engine::AudioClip>());
    EXPECT_EQ(assets.audios.size(), 1u);  // a second add changes nothing

    WriteClip(kClipB);
    // Put straight into audioClips, because AddAudio would list the clip as well.
    manager->audioClips[kClipB] = std::make_shared<engine::AudioClip>();
    manager->DeleteAudio(kClipB);  // loaded but not listed: forgotten, file kept
    EXPECT_EQ(manager->audioClips.count(kClipB), 0u);
    EXPECT_TRUE(fs::exists(PathHelper::AudioPath() + "/" + kClipB + ".wav"));

    manager->DeleteAudio(kClipA);
    EXPECT_TRUE(assets.audios.empty());
    EXPECT_FALSE(fs::exists(PathHelper::AudioPath() + "/" + kClipA + ".wav"));
    manager->DeleteAudio("");
}

}  // namespace
