// Lessons whose guide file is broken or asks for what the lesson project does
// not have. A file that breaks the rules gives a clear message and leaves
// nothing of the lesson on the screen, whose back button still leads to the
// lobby; steps and scenes that give nothing to play are skipped, and the
// lesson still reaches its end.
#include <gtest/gtest.h>

#include <filesystem>

#include "creation/controller/game_controller.h"
#include "engine/files/file_util.h"
#include "projects/path_helper.h"
#include "tests/app/lesson_fixture.h"
#include "tests/fixtures/real_time.h"

namespace lesson_test {
namespace {

const std::string kScene = "c1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b12";  // the second lesson's
const std::string kActor = "d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b23";

std::string Steps(const std::string& scene, const std::string& steps) {
    return R"j({"KSceneId": ")j" + scene + R"j(", "Guides": [)j" + steps + "]}";
}

const std::string kGoTo =
    R"j("TargetBlock": "goTo", "ParamBg": "a", "ParamIcon": "b", "SectionDebug": "False")j";

struct FileCase {
    const char* name;
    std::string subject;  // the "Subject" list; empty: no guide file at all
    const char* error;    // a part of the message; none: the lesson plays to its end
    const char* logged = nullptr;
};

class LessonFilesTest : public LessonFixture, public ::testing::WithParamInterface<FileCase> {
  protected:
    void SetUp() override { StartApp(1024, 768); }
    void WriteGuide(const std::string& subject) {
        const std::string file =
            PathHelper::NewbieLessonProjectPath(kSecondLesson) + "Guide/Config.json";
        if (subject.empty()) {  // no file
            std::filesystem::remove(file);
            return;
        }
        ASSERT_TRUE(engine::WriteFileAtomically(file, R"j({"Subject": [)j" + subject + "]}"));
    }
};

TEST_P(LessonFilesTest, BrokenOrEmptyPartsOfAGuideFile) {
    const FileCase& c = GetParam();
    WriteGuide(c.subject);
    // A missing voice: the introduction still ends.
    std::filesystem::remove(PathHelper::NewbieLessonProjectPath(kSecondLesson) +
                            "Guide/Audio/goTo.wav");
    OpenLesson(kSecondLesson);
    ASSERT_TRUE(controller());
    if (c.error) {
        EXPECT_FALSE(runner);
        EXPECT_NE(buildError.find(c.error), std::string::npos) << buildError;
        EXPECT_EQ(engine::GameObject::Find("GuideMask"), nullptr);
        // The project stays open without guides; its back button leads to the lobby.
        engine::GameObject* back = engine::GameObject::Find("BackButton");
        ASSERT_TRUE(back);
        h.Tap(*back);
        EXPECT_TRUE(BackInLobby());
        return;
    }
    ASSERT_TRUE(runner) << buildError;
    PlayToEnd();
    EXPECT_FALSE(runner->started()) << h.LogText();
    EXPECT_EQ(course.completed, std::vector<std::string>{kSecondLesson});
    if (c.logged) EXPECT_TRUE(h.LogContains(c.logged)) << h.LogText();
}

// A guided step of the interactive course ends in the lobby, which is told the step is done.
TEST_F(LessonFixture, AnInteractiveLessonEndsInTheLobbyWithItsStepFinished) {
    StartApp(1024, 768);
    const std::string file =
        PathHelper::NewbieLessonProjectPath(kSecondLesson) + "Guide/Config.json";
    ASSERT_TRUE(engine::WriteFileAtomically(
        file, R"j({"Subject": [)j" +
                  Steps(kScene, R"j({"GuideType": "2", "TargetBlocks": ["goTo"]})j") + "]}"));
    OpenInteractiveLesson(kSecondLesson);
    ASSERT_TRUE(Until([&] { return !interactiveCourse.messages.empty(); }, 600)) << h.LogText();
    EXPECT_EQ(interactiveCourse.messages, std::vector<std::string>{"{\"code\":201}"});
    EXPECT_EQ(controller(), nullptr);  // the lobby is loaded
    EXPECT_TRUE(course.completed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, LessonFilesTest,
    ::testing::Values(
        FileCase{"missing", "", "cannot be read"}, FileCase{"notJson", "{", "not JSON"},
        FileCase{
            "badBoolean",
            Steps(
                kScene,
                R"j({"GuideType": "5", "SingleDebug": "maybe", )j" + kGoTo +
                    R"j(, "TargetObject": "", "ValidObject": "", "TargetPosition": "(1.0, 0.0, 2.0)"})j"),
            "SingleDebug"},
        FileCase{"missingKey", Steps(kScene, R"j({"GuideType": 1})j"), "\"TargetBlock\""},
        FileCase{
            "badPosition",
            Steps(kScene,
                  R"j({"GuideType": 5, "SingleDebug": true, )j" + kGoTo +
                      R"j(, "TargetObject": "", "ValidObject": "", "TargetPosition": "here"})j"),
            "no stage position"},
        FileCase{"runsAMissingScene",
                 Steps("0b1c2d3e-0000-4000-8000-000000000000",
                       R"j({"GuideType": 2, "TargetBlocks": ["goTo"]})j"),
                 "does not have"},
        FileCase{"sceneTwice",
                 Steps(kScene, R"j({"GuideType": 1, "TargetBlock": "goTo"})j") + "," +
                     Steps(kScene, R"j({"GuideType": 1, "TargetBlock": "goTo"})j"),
                 "given twice"},
        FileCase{"unknownKindsAndEmptyLists",
                 Steps("0b1c2d3e-0000-4000-8000-000000000001",
                       R"j({"GuideType": 1, "TargetBlock": "goTo"})j") +
                     "," + Steps(kScene, R"j({"GuideType": "9"}, {"GuideType": 0})j") + "," +
                     Steps("0b1c2d3e-0000-4000-8000-000000000002", ""),
                 nullptr, "has the unknown GuideType \"9\""},
        FileCase{"emptySubject", " ", nullptr},
        FileCase{"introductionWithoutItsVoice",
                 Steps(kScene, R"j({"GuideType": "1", "TargetBlock": "goTo"},
                                  {"GuideType": "2", "TargetBlocks": ["goTo"]})j"),
                 nullptr, "Fail LoadAudio"},
        FileCase{"anActorTheSceneLacks",
                 Steps(kScene, R"j({"GuideType": 4, "TargetBlock": "lookAt", "ParamBg": "a",
                                   "ParamIcon": "b", "SingleDebug": true, "SectionDebug": false,
                                   "TargetActor": "0b1c2d3e-0000-4000-8000-00000000dead"})j"),
                 nullptr, "角色没找到:0b1c2d3e-0000-4000-8000-00000000dead"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lesson_test
