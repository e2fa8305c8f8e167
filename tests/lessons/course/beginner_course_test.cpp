// The beginner course: its list file, completing lessons with their rewards,
// entering a lesson and the reward panel.
#include <gtest/gtest.h>

#include "dressup/dress_up_tables.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/files/file_util.h"
#include "framework/core/scene_manager.h"
#include "lessons/course/lesson_files.h"
#include "lessons/course/newbie_lesson_manager.h"
#include "lessons/course/newbie_present_manager.h"
#include "tests/lessons/course/course_fixture.h"

namespace {

using lessons::LessonInfo;
using lessons::LessonState;
using lessons::NewbieLessonManager;

// The course is checked both through the manager and through the list file, since completing a
// lesson has to reach the disk. Tests write the list before touching course() and then find the
// lessons without calling Init themselves.
class BeginnerCourseTest : public course_testing::CourseFixture {
  public:
    // Lessons L0..L{n-1}: the first unlocked, the others locked; each rewards
    // one item, written in reverse order so that the course must sort them.
    void WriteCourse(int n) {
        std::vector<LessonInfo> lessons;
        // Counts down, so a course of three is written as L2, L1, L0 while the index fields still
        // say 2, 1, 0.
        for (int i = n - 1; i >= 0; --i) {
            LessonInfo lesson;
            lesson.index = i;
            lesson.packageId = "newbie";
            lesson.lessonId = "L" + std::to_string(i);
            lesson.lessonState = i == 0 ? LessonState::Unlocked : LessonState::Locked;
            // Awards are a list of lists, hence the double braces. The three items repeat, so L3
            // rewards HAIR_03 again, as L0 does.
            lesson.awards = {{kAwards[i % 3]}};
            lessons.push_back(lesson);
        }
        WriteList(lessons::LessonListText(lessons));
    }
    static void WriteList(const std::string& text) {
        engine::WriteFileAtomically(ListFile(), text);
    }
    static std::string ListFile() {
        return PathHelper::NewbieLessonProjectRootPath() + "/newbieLessonProject_list.json";
    }
    std::vector<LessonState> States() {
        // Reads the file back instead of asking the manager, so the states are those that were
        // saved, in file order.
        std::vector<LessonState> states;
        for (const LessonInfo& lesson : lessons::ParseLessonList(*engine::ReadTextFile(ListFile())))
            states.push_back(lesson.lessonState);
        return states;
    }
    NewbieLessonManager& course() { return NewbieLessonManager::Instance(); }

    static constexpr const char* kAwards[3] = {"HAIR_03", "SHIRT_02", "PANT_01"};
};

TEST_F(BeginnerCourseTest, CompletingALessonUnlocksTheNextAndGrantsItsReward) {
    WriteCourse(5);
    // The file held L4 first, so this order proves that loading sorts by index.
    ASSERT_EQ(course().lessons, (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4"}));
    // Checked beforehand, as otherwise the unlocked item further down would prove nothing.
    EXPECT_TRUE(DressUpItemManager::Instance().IsLocked("HAIR_03"));

    course().CompleteLesson("L0");
    EXPECT_EQ(States(),
              (std::vector{LessonState::Completed, LessonState::Unlocked, LessonState::Locked,
                           LessonState::Locked, LessonState::Locked}));
    EXPECT_FALSE(DressUpItemManager::Instance().IsLocked("HAIR_03"));
    // L1 is now open but not completed, so its own reward must still be locked.
    EXPECT_TRUE(DressUpItemManager::Instance().IsLocked("SHIRT_02"));
    EXPECT_EQ(course().GetNextLessonID("L0"), "L1");
    // The file is compact, in course order, states as numbers.
    const std::string start =
        R"([{"index":0,"packageId":"newbie","packageState":0,"lessonId":"L0","lessonState":0,)"
        R"("awards":[["HAIR_03"]]},{"index":1,)";
    // rfind with start position 0 can match at the beginning alone, which makes it a test for a
    // prefix. The result 0 means the file starts with this text.
    EXPECT_EQ(engine::ReadTextFile(ListFile())->rfind(start, 0), 0u);

    // A lesson already unlocked or completed keeps its state.
    course().CompleteLesson("L0");
    // Completing L0 a second time must neither complete L1 nor lock it again.
    EXPECT_EQ(States()[1], LessonState::Unlocked);
}

TEST_F(BeginnerCourseTest, TheLastLessonCompletesWithoutANext) {
    WriteCourse(3);
    // The last lesson is completed out of turn. Its next index is 2 + 1 = 3, past the end of three
    // lessons, and that number appears in the log.
    course().CompleteLesson("L2");
    EXPECT_TRUE(h.LogContains("当前索引无效:3"));
    // L0 and L1 keep their states: completing a lesson does not complete the ones before it.
    EXPECT_EQ(States(),
              (std::vector{LessonState::Unlocked, LessonState::Locked, LessonState::Completed}));
    EXPECT_EQ(course().GetNextLessonID("L2"), "");
    EXPECT_FALSE(DressUpItemManager::Instance().IsLocked(kAwards[2]));
}

TEST_F(BeginnerCourseTest, AnUnknownLessonChangesNothing) {
    WriteCourse(2);
    // The whole text is compared rather than the parsed states, so a needless change of format
    // would show up too.
    const std::string before = *engine::ReadTextFile(ListFile());
    course().CompleteLesson("nope");
    EXPECT_TRUE(h.LogContains("当前课程不存在或者课程id错误:nope"));
    EXPECT_EQ(*engine::ReadTextFile(ListFile()), before);
    EXPECT_EQ(course().GetLesson(""), nullptr);
}

TEST_F(BeginnerCourseTest, ABadListLeavesTheCourseEmptyAndSaysWhy) {
    struct Case {
        const char* list;
        const char* logged;
    };
    // The cases are, in order: broken JSON, a repeated id, an id that climbs out of its folder, an
    // index given as text, and awards that are a flat list.
    const Case cases[] = {
        {"{not json", "not JSON"},
        {R"([{"index":0,"lessonId":"A"},{"index":1,"lessonId":"A"}])", "is listed twice"},
        {R"([{"index":0,"lessonId":"../A"}])", "is no plain name"},
        {R"([{"index":"0","lessonId":"A"}])", "not a whole number"},
        {R"([{"index":0,"lessonId":"A","awards":["HAIR_03"]}])", "not a list of lists"},
    };
    WriteCourse(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        WriteList(c.list);
        EXPECT_FALSE(course().Init());
        // One bad entry empties the whole course: the good first lesson of the second case is not
        // kept.
        EXPECT_TRUE(course().lessons.empty());
        // The log is not cleared between the cases, so each looks for a wording of its own. On a
        // failure the full log is printed.
        EXPECT_TRUE(h.LogContains(c.logged)) << h.LogText();
    }
    std::filesystem::remove(ListFile());
    EXPECT_FALSE(course().Init());  // a missing list: no course yet, no crash
}

TEST_F(BeginnerCourseTest, EnteringOpensTheLessonOnceAndStartsItsRunner) {
    WriteCourse(3);
    // Only L0 gets a project file, which is all that entering it needs.
    WriteLessonProject("L0");
    std::vector<std::string> started;
    // Replaces the lesson's runner with one that notes the id, so the test ends where the lesson
    // would begin.
    course().startRunner = [&](const std::string& id, lessons::INewbieCourse&) {
        started.push_back(id);
    };
    course().EnterLesson("L0");
    course().EnterLesson("L0");  // a second tap while the first is on its way
    ASSERT_TRUE(h.WaitFor([&] { return !started.empty(); }));
    // Some more frames pass so that a second start caused by the repeated tap would have time to
    // appear.
    h.Frames(5);
    EXPECT_EQ(started, std::vector<std::string>{"L0"});
    EXPECT_EQ(creationVisits, 1);
    EXPECT_EQ(course().currentLessonId, "L0");
    // The entering flag must be down again, or later taps would be ignored.
    EXPECT_FALSE(course().entering());
}

TEST_F(BeginnerCourseTest, ALessonThatCannotStartBringsTheChildBackWithAnAlert) {
    WriteCourse(2);
    WriteLessonProject("L0");
    // The runner fails after the creation scene is open, so the manager has to undo an entry that
    // is nearly done.
    course().startRunner = [](const std::string&, lessons::INewbieCourse&) {
        throw std::runtime_error("the guide file is broken");
    };
    course().EnterLesson("L0");
    // The fixture's own loading of the lobby was visit 1, so 2 means the child was brought back.
    ASSERT_TRUE(h.WaitFor([&] { return lobbyVisits == 2; }));
    ASSERT_TRUE(h.WaitFor([&] { return AlertSaying(NewbieLessonManager::LESSON_OPEN_FAILED); }));
    EXPECT_TRUE(h.LogContains("the guide file is broken"));
    // A failed lesson must not stay behind as the current one.
    EXPECT_EQ(course().currentLessonId, "");

    // A lesson whose project is missing comes back the same way.
    course().EnterLesson("L1");
    ASSERT_TRUE(h.WaitFor([&] { return lobbyVisits == 3; }));
    // This failure too has to end the entering state, so that another lesson can be tried.
    EXPECT_FALSE(course().entering());
}

TEST_F(BeginnerCourseTest, EveryLessonGetsARewardPanelThatOpensAfterThePresent) {
    WriteCourse(6);
    auto* presents = lessons::NewbiePresentManager::GetInstance();
    engine::Transform* parent = UIRoot::Instance()->root;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int clicks = 0;
        engine::GameObject* panel =
            presents->InstantiatePanel("L" + std::to_string(i), parent, [&] { ++clicks; });
        ASSERT_TRUE(panel);
        auto* present = panel->transform()
                            .Find("PresentBG")
                            ->gameObject()
                            ->GetComponent<engine::SkeletonAnimation>();
        // L0 to L3 have a present that plays. L4 and L5 still get a panel, but without an
        // animation and with a line in the log.
        EXPECT_EQ(present->GetCurrentAnimation(), i < 4 ? "animation" : "");
        // The log keeps its lines, so the message must be absent through index 3 and is found from
        // index 4 on.
        EXPECT_EQ(h.LogContains("当前课程奖励不存在"), i >= 4);
        engine::GameObject& button = *panel->transform().Find("Button")->gameObject();
        h.Frames(1);
        h.Tap(button);
        EXPECT_EQ(clicks, 0);  // the present has not opened yet
        // The delay runs in full after the first tap, so the button is sure to have been enabled
        // by the second.
        h.RunFor(lessons::NewbiePresentManager::BUTTON_DELAY);
        h.Tap(button);
        EXPECT_EQ(clicks, 1);
        // Destruction takes effect with the next frame. Without it the old panel could lie over
        // the next one and catch its taps.
        engine::Destroy(panel);
        h.Frame();
    }
}

}  // namespace
