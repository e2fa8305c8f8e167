// The interactive course: its catalogue and progress, and the controller that
// plays a lesson's steps with the host's video player.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/files/file_util.h"
#include "framework/native/native_tool.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "lessons/course/lesson_manager.h"
#include "projects/user_manager.h"
#include "tests/lessons/course/course_fixture.h"
#include "tests/lessons/course/fake_native.h"

namespace {

using lessons::InteractiveLessonController;
using lessons::LessonManager;
using lessons::LessonType;

// Must equal the packageId written out in WriteCatalogue, or no lesson would be found.
constexpr const char* kPackage = "pkg";

// The test plays the host's part: messages to the player are read from the fake bridge, and its
// answers are passed in through NativeTool.
class InteractiveCourseTest : public course_testing::CourseFixture {
  public:
    InteractiveCourseTest() {
        // The bridge already exists here although it is declared at the end of the class, because
        // members are initialised before the constructor body runs.
        NativeTool::GetInstance()->native = native;
        // Fresh user data, so no package has a record of completed lessons when a test begins.
        UserManager::GetInstance()->userData = std::make_shared<UserData>();
    }
    // A catalogue of n lessons I0..I{n-1} in the catalogue folder.
    static void WriteCatalogue(int n) {
        // Builds the array by hand, with a comma before each entry but the first. With n = 0 it is
        // an empty list, "[]".
        std::string text = "[";
        for (int i = 0; i < n; ++i)
            text += (i ? "," : "") + std::string(R"({"index":)") + std::to_string(i) +
                    R"(,"packageId":"pkg","lessonId":"I)" + std::to_string(i) +
                    R"(","name":"n","preview":"p.png"})";
        engine::WriteFileAtomically(
            PathHelper::InteractiveLessonConfigPath() + LessonManager::INTERACTIVE_LESSON_CONFIG,
            text + "]");
    }
    LessonManager& manager() { return *LessonManager::GetInstance(); }
    InteractiveLessonController& controller() { return InteractiveLessonController::Instance(); }
    // Null as long as the user has no record for the package, which is the state before the first
    // completed lesson.
    PackageData* Package() {
        return LessonManager::GetPackageData(
            manager().GetTargetPackageList(LessonType::Interactive), kPackage);
    }
    // Descriptions served from memory.
    void Describe(const std::string& id, const std::string& text) {
        // Can be called repeatedly: the map grows, and the lookup set below reads it at the time
        // of each Start.
        descriptions[id] = text;
        controller().descriptions =
            [this](const std::string& lesson) -> std::optional<std::string> {
            auto found = descriptions.find(lesson);
            // An id that was never described gives no text, which is how a test plays a lesson
            // that is missing.
            if (found == descriptions.end()) return std::nullopt;
            return found->second;
        };
    }
    // A lesson of video steps with these material names.
    static std::string Videos(const std::vector<std::string>& materials) {
        // The JSON library does the quoting, so a material name may contain quotation marks
        // itself.
        nlohmann::json steps = nlohmann::json::array();
        for (const std::string& m : materials)
            steps.push_back({{"type", 8}, {"interactiveVideoDetail", {{"materialName", m}}}});
        nlohmann::json lesson = {{"linkList", {{{"normalDetail", {{"stepList", steps}}}}}}};
        // array() is named outright because a braced list with a single value can be read as a
        // copy of that value rather than as an array of one.
        return nlohmann::json::array({lesson}).dump();
    }
    // Keeps what the controller reported, one field for each of its four events.
    struct Heard {
        std::vector<int> stepFinished;
        int finished = 0, cancelled = 0;
        std::vector<std::string> errors;
    };
    // The callbacks refer to the caller's record, so it has to outlive the lesson. They are given
    // in the order finished, step finished, cancelled, error.
    lessons::InteractiveLessonEvt Listen(Heard& heard) {
        return {[&] { ++heard.finished; }, [&](int step) { heard.stepFinished.push_back(step); },
                [&] { ++heard.cancelled; },
                [&](const std::string& error) { heard.errors.push_back(error); }};
    }

    // Shared with NativeTool, so the test can change the fake and read its messages while the
    // controller uses it.
    std::shared_ptr<course_testing::FakeNative> native =
        std::make_shared<course_testing::FakeNative>();
    std::map<std::string, std::string> descriptions;
};

TEST_F(InteractiveCourseTest, TheNextLessonFollowsPositionsInTheCatalogue) {
    WriteCatalogue(3);
    manager().LoadLocalInteractiveLessonConfig();
    struct Case {
        LessonType type;
        const char* lesson;
        std::optional<std::string> next;
    };
    // The last lesson has no next one, while an id that isn't in the catalogue leads to the first
    // lesson. The newbie type has no package list here and gives nothing.
    const Case cases[] = {
        {LessonType::Interactive, "I0", "I1"},         {LessonType::Interactive, "I1", "I2"},
        {LessonType::Interactive, "I2", std::nullopt}, {LessonType::Interactive, "zz", "I0"},
        {LessonType::Newbie, "I0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        EXPECT_EQ(manager().GetNextLessonId(c.type, kPackage, c.lesson), c.next);
    }
    EXPECT_EQ(manager().GetLessonIndex(LessonType::Newbie, kPackage, "I1"), -1);
    // A value outside the enumeration gives null instead of falling back to one of the known
    // lists.
    EXPECT_EQ(manager().GetTargetPackageList(static_cast<LessonType>(7)), nullptr);
}

TEST_F(InteractiveCourseTest, CompletingRecordsOnceAndMovesTheCurrentLessonOn) {
    WriteCatalogue(2);
    manager().LoadLocalInteractiveLessonConfig();
    // No record for the package yet: completing makes one.
    ASSERT_TRUE(manager().LessonCompleted(LessonType::Interactive, kPackage, "I0"));
    ASSERT_TRUE(Package());
    // The record was made by completing the lesson, and it holds that lesson once.
    EXPECT_EQ(Package()->lessonsCompleted, std::vector<std::string>{"I0"});
    EXPECT_EQ(manager().GetCurrentLesson(LessonType::Interactive, kPackage), "I1");
    const std::string saved =
        *engine::ReadTextFile(PathHelper::UserDataPath() + UserManager::USER_DATA_FILE);
    // The progress must be on disk already, with no separate call to save it.
    EXPECT_NE(saved.find(R"("lessonsCompleted":["I0"])"), std::string::npos) << saved;

    // Twice: nothing changes, nothing is written.
    std::filesystem::remove(PathHelper::UserDataPath() + UserManager::USER_DATA_FILE);
    ASSERT_TRUE(manager().LessonCompleted(LessonType::Interactive, kPackage, "I0"));
    // The file was removed just before, so its absence shows that the repeated completion did not
    // write.
    EXPECT_FALSE(std::filesystem::exists(PathHelper::UserDataPath() + UserManager::USER_DATA_FILE));

    // The last lesson: the current lesson stays on it.
    ASSERT_TRUE(manager().LessonCompleted(LessonType::Interactive, kPackage, "I1"));
    // There is no lesson after I1, so the current one is not moved past the end.
    EXPECT_EQ(manager().GetCurrentLesson(LessonType::Interactive, kPackage), "I1");
}

TEST_F(InteractiveCourseTest, TheCatalogueIsSeededFromThePackageOnce) {
    std::vector<lessons::InteractiveLessonListConfig> got;
    manager().InitInteractiveLessonConfig([&](const auto& list) { got = list; });
    // The first call copies the catalogue out of the package and may answer some frames later, so
    // the test waits.
    ASSERT_TRUE(h.WaitFor([&] { return !got.empty(); }));
    EXPECT_EQ(got.size(), 4u);
    // The pictures are copied along with the list, under the names that the list gives.
    EXPECT_TRUE(std::filesystem::exists(PathHelper::InteractiveLessonConfigPath() + "Preview/" +
                                        got[0].preview));
    // Read from the data folder from now on: a damaged file is said, not shown empty.
    engine::WriteFileAtomically(
        PathHelper::InteractiveLessonConfigPath() + LessonManager::INTERACTIVE_LESSON_CONFIG,
        R"([{"index":0,"lessonId":"../up"},{"index":1,"lessonId":"ok","preview":"../x.png"}])");
    std::string error;
    // The catalogue file exists by now, so the answer comes within the call and no waiting is
    // needed.
    manager().InitInteractiveLessonConfig([&](const auto& list) { got = list; },
                                          [&](const std::string& why) { error = why; });
    ASSERT_EQ(got.size(), 1u);  // the unsafe id is dropped, the unsafe picture cleared
    EXPECT_EQ(got[0].lessonId, "ok");
    EXPECT_EQ(got[0].preview, "");
    engine::WriteFileAtomically(
        PathHelper::InteractiveLessonConfigPath() + LessonManager::INTERACTIVE_LESSON_CONFIG, "{");
    // A list that can't be read has to go to the error callback. Passing an empty list to the
    // first one would look like a course without lessons.
    manager().InitInteractiveLessonConfig([&](const auto&) { FAIL(); },
                                          [&](const std::string& why) { error = why; });
    EXPECT_NE(error.find("not JSON"), std::string::npos);
}

TEST_F(InteractiveCourseTest, StepsPlayInOrderToTheLessonsEnd) {
    // The second name carries quotation marks, to show that they survive the way into the message.
    Describe("L1", Videos({"a.json", "b \"quoted\".json", "c.json"}));
    Heard heard;
    controller().Start("L1", 0, Listen(heard));
    // Start sends the first step itself, without waiting for a message from the player.
    ASSERT_EQ(native->sent.size(), 1u);
    // The path is the lesson folder, then the lesson's id, then the material name, here ending in
    // L1/a.json.
    EXPECT_EQ(native->sent[0], R"({"code":101,"data":{"videoConfigPath":")" +
                                   PathHelper::InteractiveLessonPath() + R"(L1/a.json"}})");
    // None of these may move the lesson on: codes that are not handled as a finish, text that is
    // no JSON, a missing code and a code that is no number.
    for (const char* ignored : {R"({"code":101})", R"({"code":"102"})", R"({"code":103})",
                                "not json", R"({"data":1})", R"({"code":"x"})"})
        NativeTool::GetInstance()->OnInteractiveVideoMsg(ignored);
    EXPECT_EQ(native->sent.size(), 1u);
    EXPECT_TRUE(h.LogContains("does not read"));
    NativeTool::GetInstance()->OnInteractiveVideoMsg(lessons::StepFinishMsg());
    // The second material's name is written by a JSON writer, quotes escaped.
    ASSERT_EQ(native->sent.size(), 2u);
    EXPECT_NE(native->sent[1].find(R"(b \"quoted\".json)"), std::string::npos) << native->sent[1];
    // The code is accepted as text as well as a number. This finishes step 1 and leaves the lesson
    // on its last step.
    NativeTool::GetInstance()->OnInteractiveVideoMsg(R"({"code":"201"})");
    // An error and a cancellation are passed on but don't end the lesson: the finish sent after
    // them still counts.
    NativeTool::GetInstance()->OnInteractiveVideoMsg(R"({"code":202,"data":{"errorCode":"E7"}})");
    NativeTool::GetInstance()->OnInteractiveVideoMsg(R"({"code":203})");
    NativeTool::GetInstance()->OnInteractiveVideoMsg(R"({"code":201})");
    // Three steps were finished but just two are listed, as the last one is reported through the
    // finished event instead.
    EXPECT_EQ(heard.stepFinished, (std::vector<int>{0, 1}));
    EXPECT_EQ(heard.errors, std::vector<std::string>{"E7"});
    EXPECT_TRUE(h.LogContains("互动课程步骤错误:E7"));
    EXPECT_EQ(heard.cancelled, 1);
    EXPECT_EQ(heard.finished, 1);

    // Started at its last step, the next finish ends the lesson.
    Heard last;
    // Steps count from 0, so 2 is the last of three.
    controller().Start("L1", 2, Listen(last));
    NativeTool::GetInstance()->OnInteractiveVideoMsg(R"({"code":201})");
    EXPECT_TRUE(last.stepFinished.empty());
    EXPECT_EQ(last.finished, 1);
}

TEST_F(InteractiveCourseTest, ABadLessonFailsBeforeAnyStepAndAClimbingMaterialIsRefused) {
    Describe("empty", R"([{"linkList":[]}])");
    // The step of the first link has no material, so playing it by mistake would not give
    // second.json.
    Describe("twoLinks", R"([{"linkList":[{"normalDetail":{"stepList":[{"type":8}]}},)"
                         R"({"normalDetail":{"stepList":[{"type":8,"interactiveVideoDetail":)"
                         R"({"materialName":"second.json"}}]}}]}])");
    Describe("climb", Videos({"../../outside.json"}));
    Heard heard;
    // These fail for want of something to play: an id with no description, a lesson without links,
    // and an id that climbs out of its folder.
    for (const char* lesson : {"missing", "empty", "../up"})
        EXPECT_THROW(controller().Start(lesson, 0, Listen(heard)), std::runtime_error) << lesson;
    // The links are not joined: the last one has a single step, so index 1 is already past its
    // end.
    EXPECT_THROW(controller().Start("twoLinks", 1, Listen(heard)), std::runtime_error);
    // Each refusal comes before the first message, so the player is never opened for a lesson that
    // can't run.
    EXPECT_TRUE(native->sent.empty());

    controller().Start("twoLinks", 0, Listen(heard));  // the last link's steps are played
    ASSERT_EQ(native->sent.size(), 1u);
    EXPECT_NE(native->sent[0].find("second.json"), std::string::npos);

    // The lesson itself is well formed, so Start does not throw. The step's material is refused
    // when it is played and reported through the error event.
    controller().Start("climb", 0, Listen(heard));
    // Still the one message of the lesson before: the climbing path never reaches the player.
    EXPECT_EQ(native->sent.size(), 1u);
    EXPECT_EQ(heard.errors.size(), 1u);
}

TEST_F(InteractiveCourseTest, OnTheDesktopAVideoStepIsPassedWithAMessage) {
    // Init puts the desktop bridge in place of the fake that the fixture had set.
    NativeTool::GetInstance()->Init();  // the desktop bridge: no video player
    Describe("L1", Videos({"a.json", "b.json"}));
    Heard heard;
    controller().Start("L1", 0, Listen(heard));
    KButtonAlert* alert = AlertSaying(InteractiveLessonController::NO_VIDEO_PLAYER);
    ASSERT_TRUE(alert);
    Answer(*alert, true);
    // Confirming the message counts as finishing the step, so the lesson goes on as if the video
    // had been watched.
    EXPECT_EQ(heard.stepFinished, std::vector<int>{0});
    ASSERT_TRUE(
        h.WaitFor([&] { return AlertSaying(InteractiveLessonController::NO_VIDEO_PLAYER); }));
    // The second step is the last, so confirming it ends the lesson rather than reporting another
    // step.
    Answer(*AlertSaying(InteractiveLessonController::NO_VIDEO_PLAYER), true);
    EXPECT_EQ(heard.finished, 1);
}

}  // namespace

namespace {

TEST(LessonResourceUrlTest, OnlyPathsOnTheLessonServerAreFetched) {
    struct Case {
        const char* server;
        const char* url;
        std::optional<std::string> fetched;
    };
    // A path with one leading slash is joined to the server, and a full address must continue the
    // server with a slash. So l.test.evil.org is another host despite the same beginning, and a
    // double slash names a host as well. Without a server nothing is fetched.
    const Case cases[] = {
        {"https://l.test", "/interactive/a.zip", "https://l.test/interactive/a.zip"},
        {"https://l.test", "https://l.test/b.json", "https://l.test/b.json"},
        {"https://l.test", "https://l.test.evil.org/b.json", std::nullopt},
        {"https://l.test", "//evil.org/b.json", std::nullopt},
        {"https://l.test", "file:///etc/passwd", std::nullopt},
        {"https://l.test", "a.zip", std::nullopt},
        {"", "/interactive/a.zip", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lessons::LessonResourceUrl(c.server, c.url), c.fetched) << c.url;
}

}  // namespace
