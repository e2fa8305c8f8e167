// The first beginner lesson played from start to end on the app's creation
// screen by the harness's pointer, doing at each step what the mask shows:
// the introductions, the drags the finger strokes, the option chosen, the
// actor picked, the debug taps and the run. The mask refuses touches outside
// the places a step allows; the back button leaves a lesson at any step.
#include <gtest/gtest.h>

#include "creation/controller/game_controller.h"
#include "dressup/dress_up_tables.h"
#include "engine/render/screen.h"
#include "lessons/course/newbie_lesson_manager.h"
#include "lessons/guide/guide_finger_anim.h"
#include "lessons/guide/guide_mask.h"
#include "lessons/guides/block_guide_base.h"
#include "lessons/guides/drop_down_select_guide.h"
#include "lessons/runners/start_lesson.h"
#include "runtime/runtime_manager.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"
#include "tests/app/lesson_fixture.h"
#include "tests/fixtures/real_time.h"

namespace lesson_test {
namespace {

using Phase = lessons::BlockGuideBase::Phase;

class LessonPlayTest : public LessonFixture {
  protected:
    void SetUp() override {
        StartApp(1024, 768);
        OpenLesson(kFirstLesson);
        ASSERT_TRUE(runner) << buildError;
    }
    // Runs until a block step stands in the phase.
    lessons::BlockGuideBase* WaitForBlockStep(Phase phase) {
        lessons::BlockGuideBase* step = nullptr;
        Until(
            [&] {
                step = dynamic_cast<lessons::BlockGuideBase*>(runner->CurrentGuide());
                return step && step->phase() == phase &&
                       (phase != Phase::BlockSelection ||
                        (step->Finger() && step->Finger()->gameObject()->activeSelf()));
            },
            60 * 30);
        return step;
    }
};

TEST_F(LessonPlayTest, TheFirstLessonPlaysToItsEndByWhatTheMaskShows) {
    ASSERT_TRUE(runner->started());
    ASSERT_TRUE(mask() && mask()->gameObject()->activeSelf());
    EXPECT_EQ(controller()->GetProjectStatus(), ProjectStatus::EDITING);

    const int played = PlayToEnd();
    EXPECT_EQ(played, 5) << h.LogText();
    EXPECT_FALSE(runner->started());
    ASSERT_EQ(course.completed, std::vector<std::string>{kFirstLesson});
    ASSERT_EQ(course.panels, std::vector<std::string>{kFirstLesson});

    // What the child built is the actor's program: the emoji and the look at the other actor.
    KActor* actor = controller()->GetCurrentKActor();
    ASSERT_TRUE(actor);
    std::vector<std::string> types;
    for (const KEvent& event : actor->eventsData)
        if (event.blocksData)
            for (const BlockData& block : *event.blocksData) types.push_back(block.type);
    EXPECT_NE(std::find(types.begin(), types.end(), "emoji"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "lookAt"), types.end());

    // The controller handles stops again, and the reward panel's button asks for the next lesson.
    course.next = kSecondLesson;
    course.panelClick();
    EXPECT_EQ(course.entered, std::vector<std::string>{kSecondLesson});
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "Lesson")) << h.LogText();
}

TEST_F(LessonPlayTest, TouchesOutsideTheAllowedPlacesAreRefused) {
    lessons::BlockGuideBase* step = WaitForBlockStep(Phase::BlockSelection);
    ASSERT_TRUE(step) << h.LogText();
    // The debugging trigger lies under the mask: a tap there starts no debug run.
    engine::GameObject* trigger = engine::GameObject::Find("DebuggingTrigger");
    ASSERT_TRUE(trigger);
    const glm::vec2 point = engine::test::Harness::ScreenPointOf(*trigger);
    EXPECT_TRUE(mask()->TakesTouch(point, nullptr));
    h.Tap(point);
    h.Frames(3);
    EXPECT_EQ(controller()->GetProjectStatus(), ProjectStatus::EDITING);
    // The stage's middle neither: the actor there is not selected by the tap.
    const glm::vec2 middle{engine::Screen::width() * 0.3f, engine::Screen::height() * 0.5f};
    EXPECT_TRUE(mask()->TakesTouch(middle, nullptr));
    // A drag that starts beside the toolbox block moves nothing into the program.
    const size_t before = controller()->GetBlockEditor().GetShownProgram().size();
    Drag(middle, mask()->LocalToScreen(glm::vec2(step->Finger()->toPos)));
    EXPECT_EQ(controller()->GetBlockEditor().GetShownProgram().size(), before);
    EXPECT_EQ(step->phase(), Phase::BlockSelection);
    // The spots on the toolbox block and on the hint are lit through the dark layer.
    engine::HoleMask* layer = mask()->overlay();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->holeCount(), 2);
    EXPECT_TRUE(layer->InHole(mask()->LocalToScreen(glm::vec2(step->Finger()->fromPos)), nullptr));
    // The toolbox block and the back button's area let touches through.
    EXPECT_FALSE(
        mask()->TakesTouch(mask()->LocalToScreen(glm::vec2(step->Finger()->fromPos)), nullptr));
    ASSERT_TRUE(mask()->backButton);
    EXPECT_FALSE(mask()->TakesTouch(
        engine::test::Harness::ScreenPointOf(*mask()->backButton->gameObject()), nullptr));
}

TEST_F(LessonPlayTest, ADropOutsideTheProgramKeepsTheBlockSelection) {
    lessons::BlockGuideBase* step = WaitForBlockStep(Phase::BlockSelection);
    ASSERT_TRUE(step) << h.LogText();
    const glm::vec2 from = mask()->LocalToScreen(glm::vec2(step->Finger()->fromPos));
    Drag(from, {engine::Screen::width() * 0.3f, engine::Screen::height() * 0.5f});
    h.Frames(3);
    EXPECT_EQ(step->phase(), Phase::BlockSelection);
    EXPECT_TRUE(mask()->gameObject()->activeSelf());
    EXPECT_TRUE(step->Finger() && step->Finger()->gameObject()->activeSelf());
    ASSERT_TRUE(step->BlockTips());
    // A second drag works as the first.
    Drag(from, mask()->LocalToScreen(glm::vec2(step->Finger()->toPos)));
    EXPECT_TRUE(Until([&] { return step->phase() == Phase::Value; }, 60));
    EXPECT_FALSE(step->BlockTips());
}

TEST_F(LessonPlayTest, TheBackButtonQuitsTheLessonDuringAStep) {
    lessons::BlockGuideBase* step = WaitForBlockStep(Phase::BlockSelection);
    ASSERT_TRUE(step) << h.LogText();
    auto kept = step->shared_from_this();  // the quit lets the runner drop its steps
    ASSERT_TRUE(mask()->backButton);
    h.Tap(engine::test::Harness::ScreenPointOf(*mask()->backButton->gameObject()));
    EXPECT_FALSE(runner->started());
    EXPECT_EQ(runner->CurrentGuide(), nullptr);
    EXPECT_TRUE(step->finished());
    // The back button's own tap leads to the lobby; the lesson is not completed.
    ASSERT_TRUE(BackInLobby());
    EXPECT_TRUE(course.completed.empty());
}

TEST_F(LessonPlayTest, DuringABlockStepTheStepAloneHandlesTheRuntimesStops) {
    lessons::BlockGuideBase* step = WaitForBlockStep(Phase::BlockSelection);
    ASSERT_TRUE(step) << h.LogText();
    auto kept = step->shared_from_this();  // the quit lets the runner drop its steps
    auto handled = [&] {
        int lines = 0;
        for (const auto& line : h.log())
            if (line.text == "heart stop handler True") ++lines;
        return lines;
    };
    auto runAndStop = [&] {
        HeartMember::RuntimeManager& runtime = controller()->GetHeart().runtimeManager;
        runtime.Load({}, "lesson");
        runtime.SetRunningGroup("lesson");
        runtime.Run();
        controller()->StopHeart();
    };
    runAndStop();
    EXPECT_EQ(handled(), 0);
    EXPECT_EQ(step->phase(), Phase::BlockSelection);  // a stop outside its debug run ends nothing
    // Once the step is over, each stop reaches the controller's handler once.
    h.Tap(engine::test::Harness::ScreenPointOf(*mask()->backButton->gameObject()));
    ASSERT_TRUE(step->finished());
    runAndStop();
    EXPECT_EQ(handled(), 1);
    EXPECT_TRUE(BackInLobby());
}

}  // namespace
}  // namespace lesson_test

namespace lesson_test {
namespace {

struct CourseLesson {
    const char* name;
    std::string id;
    int steps;
};

class CourseLessonTest : public LessonFixture,
                         public ::testing::WithParamInterface<CourseLesson> {};

// The place picked on the stage, and two scenes played in order, the second
// with an option chosen and no debug tap.
TEST_P(CourseLessonTest, PlaysToItsEnd) {
    StartApp(1024, 768);
    OpenLesson(GetParam().id);
    ASSERT_TRUE(runner) << buildError;
    EXPECT_EQ(PlayToEnd(), GetParam().steps);
    EXPECT_FALSE(runner->started()) << h.LogText();
    EXPECT_EQ(course.completed, std::vector<std::string>{GetParam().id});
}

INSTANTIATE_TEST_SUITE_P(Course, CourseLessonTest,
                         ::testing::Values(CourseLesson{"walk", kSecondLesson, 3},
                                           CourseLesson{"jumpAndHide",
                                                        "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b03", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lesson_test

namespace lesson_test {
namespace {

// The beginner course itself enters its first lesson; played to its end, the
// lesson is completed, its reward unlocks its dress-up item and the next
// lesson is unlocked, and the reward panel shows on the mask.
TEST_F(LessonFixture, TheCourseEntersItsFirstLessonAndItsEndUnlocksTheRewardAndTheNext) {
    StartApp(1024, 768);
    lessons::NewbieLessonManager& newbie = lessons::NewbieLessonManager::Instance();
    ASSERT_TRUE(newbie.Init());
    ASSERT_TRUE(DressUpItemManager::Instance().IsLocked("HAIR_02"));
    // As the app installs it, keeping the runner for the test.
    newbie.startRunner = [this](const std::string& id, lessons::INewbieCourse& c) {
        runner = lessons::BuildNewbieLesson(id, c);
        runner->Start();
    };
    newbie.EnterLesson(kFirstLesson);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return runner != nullptr; }));
    EXPECT_EQ(PlayToEnd(), 5);
    ASSERT_FALSE(runner->started()) << h.LogText();
    EXPECT_EQ(newbie.GetLesson(kFirstLesson)->lessonState, lessons::LessonState::Completed);
    EXPECT_EQ(newbie.GetLesson(kSecondLesson)->lessonState, lessons::LessonState::Unlocked);
    EXPECT_FALSE(DressUpItemManager::Instance().IsLocked("HAIR_02"));
    EXPECT_TRUE(engine::GameObject::Find("PresentPanel"));
}

}  // namespace
}  // namespace lesson_test

namespace lesson_test {
namespace {

// On a phone's shape the editor and its toolbox take their phone layout.
TEST_F(LessonFixture, TheFirstLessonPlaysOnAPhonesShape) {
    StartApp(1170, 540);
    OpenLesson(kFirstLesson);
    ASSERT_TRUE(runner) << buildError;
    EXPECT_EQ(PlayToEnd(), 5);
    EXPECT_FALSE(runner->started()) << h.LogText();
    EXPECT_EQ(course.completed, std::vector<std::string>{kFirstLesson});
}

}  // namespace
}  // namespace lesson_test

namespace lesson_test {
namespace {

// The fourth lesson's block records a voice: the drop opens the recording
// panel with the mask aside, the saved voice becomes the block's value, and
// the lesson goes on to the debug tap and the run.
TEST_F(LessonFixture, TheRecordingLessonRecordsAVoiceOnTheRecordingPanel) {
    StartApp(1024, 768);
    OpenLesson(kRecordLesson);
    ASSERT_TRUE(runner) << buildError;
    EXPECT_EQ(PlayToEnd(), 3) << h.LogText();
    EXPECT_FALSE(runner->started()) << h.LogText();
    EXPECT_EQ(course.completed, std::vector<std::string>{kRecordLesson});

    KActor* actor = controller()->GetCurrentKActor();
    ASSERT_TRUE(actor);
    std::string voice;
    for (const KEvent& event : actor->eventsData)
        if (event.blocksData)
            for (const BlockData& block : *event.blocksData)
                if (block.type == "record" && block.blockParams.Find("WAVE_ID"))
                    voice = block.blockParams.At("WAVE_ID");
    EXPECT_FALSE(voice.empty()) << "the record block names no voice";
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "Lesson")) << h.LogText();
}

}  // namespace
}  // namespace lesson_test
