// A voice recorded on the creation screen as the builder makes it: the
// controller asks for the microphone, the panel slides up, counts down and
// captures a tone from the engine's deterministic source; the saved clip is a
// voice file of the open project that a story's record block plays. A refused
// permission, a cancel and a file that cannot be written each end with the
// screen unlocked and no voice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "blocks/toolbox/block_config_interactive.h"
#include "creation/screen/recording/microphone_permission.h"
#include "creation/screen/recording/recording_cues.h"
#include "creation/screen/recording/recording_panel.h"
#include "engine/audio/microphone.h"
#include "engine/audio/mixer.h"
#include "engine/files/file_util.h"
#include "framework/native/pc_tool.h"
#include "framework/ui/k_alert_controller.h"
#include "projects/path_helper.h"
#include "projects/qup_asset_manager.h"
#include "tests/creation/controller_fixture.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

namespace fs = std::filesystem;

float Tone(int64_t i, int frequency) {
    return 0.6f * static_cast<float>(std::sin(2.0 * M_PI * 330.0 * double(i) / frequency));
}

class CueRecorder : public RecordingCues {
  public:
    void PlayEffect(int id) override { heard.push_back(id); }
    void PlaySound(int id) override { heard.push_back(-id); }
    float Length(int id) const override { return id == CUE_SOUND ? 0.5f : 0.0f; }
    int Count(int id) const { return static_cast<int>(std::count(heard.begin(), heard.end(), id)); }
    std::vector<int> heard;  // effects by id, concurrent sounds by -id
};

// A record block's input that already holds a voice, as the editor's keeps it:
// an answer replaces the value, none leaves it.
class AnsweredInput : public IInteractiveInput {
  public:
    const std::string& value() const override { return stored; }
    void SetCaptionSprite(std::shared_ptr<engine::Sprite>) override {}
    KActor* ThenSectionTarget() const override { return nullptr; }
    void Set(const std::optional<std::string>& answer, bool) override {
        answers.push_back(answer);
        if (answer) stored = *answer;
    }

    std::string stored = "the voice before";
    std::vector<std::optional<std::string>> answers;
};

class RecordingFlow : public ScreenFixture {
  protected:
    void FillParts(ControllerParts& parts) override {
        parts.voiceClips = [](const std::string& id) {
            return QupAssetManager::GetInstance()->GetAudio(id);
        };
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        auto device = std::make_unique<engine::NullAudioDevice>();
        device->SetCaptureSignal(Tone);
        engine::Mixer::Get().SetDevice(std::move(device));
        PathHelper::SetCurrentRootPath(PathHelper::ProjectPath("project-1"));
        QupAssetManager::GetInstance()->projectAssets = &assets;
        panel = KComponents::GetInstance()->GetRecordingPanel();
        ASSERT_TRUE(panel);
        panel->cues = cues;
        speaker = controller->AddKActor("KBody", "kid", "", {0, 0, 0}, glm::vec3(1.0f),
                                        glm::quat(1, 0, 0, 0));
        other = controller->AddKActor("KBody", "other", "", {2, 0, 0}, glm::vec3(1.0f),
                                      glm::quat(1, 0, 0, 0));
        h.Frames(2);
    }

    bool CountdownShows() {
        return h.RunUntil([&] { return Named("RecordCountdown") != nullptr; }, 120);
    }
    // As a tap on a record block's input does: for the current actor, the
    // answer handed to the input.
    void Record() {
        controller->SetCurrentKActor(speaker);
        sounds->heard.clear();
        block_config::RecordInput().onRequireInput(input);
    }
    engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }
    void Tap(const char* name) {
        engine::GameObject* widget = Named(name);
        ASSERT_TRUE(widget) << name;
        h.Tap(*widget);
    }
    // The screen is the child's again, with every actor shown.
    void ExpectUnlocked() {
        EXPECT_EQ(std::count(sounds->heard.begin(), sounds->heard.end(), "music resumed"), 1);
        EXPECT_TRUE(other->gameObject()->activeSelf());
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(panel->IsRecording());
        EXPECT_FALSE(Named("SpotlightMask"));
        EXPECT_FALSE(engine::Microphone::IsRecording(""));
    }
    std::vector<fs::path> VoiceFiles() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(PathHelper::AudioPath(), ec))
            files.push_back(entry.path());
        return files;
    }

    Zorvat::Def::QupAssetInfo assets;
    std::shared_ptr<CueRecorder> cues = std::make_shared<CueRecorder>();
    RecordingPanel* panel = nullptr;
    KActor* speaker = nullptr;
    KActor* other = nullptr;
    std::shared_ptr<AnsweredInput> input = std::make_shared<AnsweredInput>();
    std::vector<std::optional<std::string>>& answers = input->answers;
};

TEST_F(RecordingFlow, ARecordedToneIsSavedAndTheRecordBlockPlaysIt) {
    Record();
    EXPECT_EQ(std::count(sounds->heard.begin(), sounds->heard.end(), "music paused"), 1);
    EXPECT_FALSE(other->gameObject()->activeSelf());  // only the speaker on the stage
    EXPECT_TRUE(panel->gameObject()->activeSelf());

    // The spotlight on the speaker, the panel slides up, then 3, 2, 1 with a
    // tick each, then the cue.
    h.Frames(2);
    EXPECT_TRUE(Named("SpotlightMask"));
    EXPECT_TRUE(Named("CircleMask"));
    ASSERT_TRUE(CountdownShows());
    EXPECT_EQ(Named("RecordCountdown")
                  ->transform()
                  .Find("Text")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "3");
    EXPECT_TRUE(Named("CancelButton"));
    EXPECT_FALSE(Named("ConfirmButton"));
    h.RunFor(3.1);
    EXPECT_FALSE(Named("RecordCountdown"));
    EXPECT_EQ(cues->Count(RecordingCues::COUNTDOWN_SOUND), 3);
    EXPECT_EQ(cues->Count(RecordingCues::CUE_SOUND), 1);
    EXPECT_FALSE(engine::Microphone::IsRecording(""));  // the cue plays first
    h.RunFor(0.5);
    ASSERT_TRUE(engine::Microphone::IsRecording(""));
    ASSERT_TRUE(Named("ConfirmButton"));

    h.RunFor(5.0);
    Tap("ConfirmButton");
    h.RunFor(0.5);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    const std::string id = *answers[0];
    EXPECT_EQ(input->value(), id);  // the block names the new voice
    EXPECT_EQ(cues->Count(RecordingCues::SAVE_SOUND), 1);
    ExpectUnlocked();

    // The voice file holds about five seconds of the tone, as the decoder reads it.
    auto bytes = engine::ReadFile(PathHelper::AudioPath() + "/" + id + ".wav");
    ASSERT_TRUE(bytes);
    auto decoded = engine::DecodeWav(*bytes, id);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frequency, 44100);
    // The five seconds waited, and what lay between the capture's start and the
    // check before them, the tap and the frame after it.
    EXPECT_GE(decoded->length(), 5.0);
    EXPECT_LE(decoded->length(), 5.25);
    for (size_t i = 0; i < decoded->samples.size(); i += 101)
        ASSERT_NEAR(decoded->samples[i], Tone(int64_t(i), 44100), 2.0 / 32767) << i;
    // The project lists it and holds the same samples.
    ASSERT_EQ(assets.audios.size(), 1u);
    EXPECT_EQ(assets.audios[0].id, id);
    auto held = QupAssetManager::GetInstance()->audioClips.at(id);
    ASSERT_EQ(held->samples.size(), decoded->samples.size());

    // A story whose record block names the voice plays it.
    controller->SetCurrentKActor(other);  // the editor shows another actor's programs
    speaker->eventsData = {
        Program(KEventType::onEnterScene, {Block("say", "record", {{"WAVE_ID", id}})})};
    h.ClearLog();
    controller->EnterRunning();
    const std::string played = "playing \"" + id + "\"";
    EXPECT_TRUE(h.RunUntil(
        [&] {
            h.AdvanceWallClock(1.0 / 60.0);
            return h.LogContains(played);
        },
        300))
        << h.LogText();
}

TEST_F(RecordingFlow, ARefusedPermissionLeavesTheScreenUsableAndNoVoice) {
    auto* permission = MicrophonePermission::GetInstance();
    permission->native =
        std::make_shared<PCTool>(engine::CurrentInternetReachability, [] { return false; });
    int failEvents = 0;
    permission->AddPermissionFailEvent([&] { ++failEvents; });
    // The child closes the dialog, or confirms and the desktop has no microphone.
    for (const char* button : {"CloseButton", "ConfirmButton"}) {
        SCOPED_TRACE(button);
        answers.clear();
        Record();
        h.Frames(1);
        ASSERT_TRUE(Named("MicrophonePermissionDialog"));
        h.Tap(*Named("MicrophonePermissionDialog")
                   ->transform()
                   .Find(std::string("Card/") + button)
                   ->gameObject());
        h.Frames(2);
        EXPECT_EQ(answers, std::vector<std::optional<std::string>>{std::nullopt});
        EXPECT_EQ(input->value(), "the voice before");  // the block is unchanged
        EXPECT_FALSE(Named("MicrophonePermissionDialog"));
        ExpectUnlocked();
    }
    EXPECT_EQ(failEvents, 2);
    EXPECT_TRUE(assets.audios.empty());
}

TEST_F(RecordingFlow, AVoiceFileThatCannotBeWrittenEndsWithoutAVoiceAndTellsTheChild) {
    RegisterAlertTemplates();
    fs::remove_all(PathHelper::AudioPath());
    std::ofstream(fs::path(PathHelper::AudioPath()).parent_path()) << "not a folder";
    Record();
    ASSERT_TRUE(h.RunUntil([&] { return Named("ConfirmButton") != nullptr; }, 600));
    h.RunFor(1.0);
    Tap("ConfirmButton");
    h.RunFor(0.5);
    EXPECT_EQ(answers, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(input->value(), "the voice before");  // the block is unchanged
    ExpectUnlocked();
    EXPECT_TRUE(assets.audios.empty());
    EXPECT_TRUE(QupAssetManager::GetInstance()->audioClips.empty());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "The recording is not saved"));
    EXPECT_TRUE(Named("KButtonAlert")) << "the child is told";
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(h.dataDir()), 0);
}

TEST_F(RecordingFlow, CancelDuringTheCountdownEndsAtOnceWithNoVoice) {
    int guideHeard = 0;
    panel->AddStopRecordEvent([&](const std::optional<std::string>& id) {
        EXPECT_FALSE(id);
        ++guideHeard;
    });
    Record();
    ASSERT_TRUE(CountdownShows());
    h.RunFor(1.0);
    Tap("CancelButton");
    EXPECT_FALSE(Named("RecordCountdown"));
    h.RunFor(0.5);
    EXPECT_EQ(answers, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(input->value(), "the voice before");  // the block is unchanged
    EXPECT_EQ(guideHeard, 1);
    EXPECT_EQ(cues->Count(-RecordingCues::CANCEL_SOUND), 1);
    EXPECT_EQ(cues->Count(RecordingCues::CUE_SOUND), 0);
    ExpectUnlocked();
    EXPECT_TRUE(VoiceFiles().empty());
    // The guide's listener went with that recording.
    Record();
    h.RunFor(1.0);
    Tap("CancelButton");
    h.RunFor(0.5);
    EXPECT_EQ(guideHeard, 1);
}

TEST_F(RecordingFlow, WhenTheTimeRunsOutTheVoiceIsSavedWithoutATap) {
    Record();
    ASSERT_TRUE(CountdownShows());
    h.RunFor(3.5 + 20.0);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(h.RunUntil([&] { return !answers.empty(); }, 90));
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(fs::file_size(PathHelper::AudioPath() + "/" + *answers[0] + ".wav"), 1764044u);
    ExpectUnlocked();
}

}  // namespace
}  // namespace creation_test
