// Debug runs of one tapped block and of the shown program.
#include <gtest/gtest.h>

#include "editor/bus/editor_event_bus.h"
#include "tests/creation/controller_fixture.h"

namespace creation_test {
namespace {

// Three actors with fixed parts: the kid is selected and acts, the friend is the target of blocks
// and sections, and the bystander takes no part, so its grey look shows whether the stage is
// dimmed for a run.
class Debugging : public ControllerFixture {
  protected:
    // The base goes first because the controller and the editor used here come from it. The kid is
    // selected last, since a debug run does nothing without a current actor.
    void SetUp() override {
        ControllerFixture::SetUp();
        LoadScene("scene-1");
        kid = Actor("kid", {0.0f, 0.0f, 0.0f});
        friendly = Actor("friend", {3.0f, 0.0f, 0.0f});
        bystander = Actor("bystander", {-3.0f, 0.0f, 0.0f}, "Box");
        Show("scene-1");
        controller->SetCurrentKActor(kid);
    }

    // The child taps a block of the workspace.
    void Tap(BlockToken& token, BlockDescription block) {
        // Goes through the editor's bus like a real click, so the controller's listener is tested
        // along with the run it starts.
        Zodur::EventBus::GetInstance().blockClick.Send(
            {editor->Show(token, std::move(block)), false});
    }

    KActor* kid = nullptr;
    KActor* friendly = nullptr;
    KActor* bystander = nullptr;
    // Used for a test's first tap. A test that taps a second block brings its own token.
    BlockToken token;
};

TEST_F(Debugging, ATappedLoopStartsNoRun) {
    Tap(token, {Loop("loop", "2", {Block("w", "wait", {{"WAIT_TIME", "One"}})}), false, {}});

    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);
    // The mode alone does not tell whether a run is on. The status and the runtime's flag do.
    EXPECT_EQ(controller->GetDebugMode(), DebugMode::SINGLE);
    EXPECT_FALSE(runtime.runtimeData.GetIsDebugging());
}

TEST_F(Debugging, ATappedWaitShowsItsClockOverTheActorThatWaits) {
    Tap(token, {Block("w", "wait", {{"WAIT_TIME", "Two"}}), false, {}});
    // Shown by the tap itself, with no frame needed. The assertion has to stop the test here,
    // because the lines below read through the optional.
    ASSERT_TRUE(editor->waitClock);
    EXPECT_EQ(editor->waitClock->first, 2);
    EXPECT_EQ(editor->waitClock->second, kid->GetTopPoint());
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::DEBUGGING);

    // Stopped by a tap on the blocker: the clock goes with the run.
    editor->CloseDebugBlocker();
    EXPECT_FALSE(editor->waitClock);
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);

    // In a then-section the wait is the section's target's.
    BlockToken inSection;
    // The third member names the section's target. The current actor is still the kid, so a clock
    // over the friend can only come from that name.
    Tap(inSection, {Block("w2", "wait", {{"WAIT_TIME", "One"}}), false, "friend"});
    ASSERT_TRUE(editor->waitClock);
    EXPECT_EQ(editor->waitClock->second, friendly->GetTopPoint());
}

TEST_F(Debugging, ABlockInAThenSectionRunsOnTheSectionsTarget) {
    const glm::vec3 kidAt = kid->transform().position();
    const glm::vec3 friendAt = friendly->transform().position();
    Tap(token, {Block("go", "goTo", {{"TARGET", "(3.0, 0.0, 4.0)"}}), false, "friend"});

    // The way leads from z 0 to z 4, so the run is caught after about a quarter of it, with the
    // friend clearly away from its place.
    ASSERT_TRUE(FramesUntil([&] { return friendly->transform().position().z > 1.0f; }));
    EXPECT_EQ(kid->transform().position(), kidAt);
    editor->CloseDebugBlocker();
    EXPECT_EQ(friendly->transform().position(), friendAt);
}

TEST_F(Debugging, AStepShowsTheActingActorAndItsTargetInColour) {
    // The target is an actor's id here instead of a position, which gives the step a second actor
    // to keep in colour.
    Tap(token, {Block("go", "goTo", {{"TARGET", "friend"}}), false, {}});
    ASSERT_TRUE(FramesUntil([&] { return !editor->steps.empty(); }));

    // A single tapped block is shown "plain", while the blocks of a whole program get the
    // "indicator".
    EXPECT_EQ(editor->steps.front(), "start go plain");
    EXPECT_FALSE(kid->isDisabled);
    EXPECT_FALSE(friendly->isDisabled);
    EXPECT_TRUE(bystander->isDisabled);
}

TEST_F(Debugging, ARunThatEndsByItselfStaysGreyForHalfASecond) {
    const glm::vec3 before = kid->transform().position();
    const BlockData go = Block("go", "goTo", {{"TARGET", "(2.0, 0.0, 0.0)"}});
    const BlockData smile = Block("smile", "emoji", {{"EMOJI_TYPE", "HAPPY"}});
    editor->onScreen = {"go", "smile"};
    // The program is built only for its blocks. The event type plays no part in the debug run.
    editor->shownProgram = Program(KEventType::onEnterScene, {go, smile}).blocksData.value();
    // Without an argument the run takes the shown program and the mode becomes SECTION. A tapped
    // block gives SINGLE.
    controller->EnterDebugging();
    EXPECT_EQ(controller->GetDebugMode(), DebugMode::SECTION);
    EXPECT_TRUE(editor->maskShown);
    EXPECT_TRUE(bystander->isDisabled);

    ASSERT_TRUE(FramesUntil([&] { return !runtime.runtimeData.GetIsDebugging(); }));
    EXPECT_EQ(LogCount("heart stop handler False"), 1);
    // The runtime has finished, but the controller holds the status and the grey look a while
    // longer. Code that waits for editing must watch the status and not the runtime's flag.
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::DEBUGGING);
    EXPECT_TRUE(bystander->isDisabled);
    // The whole list is compared, so each block stops before the next one starts and "debug stop"
    // comes once, after the last of them.
    EXPECT_EQ(editor->steps,
              (std::vector<std::string>{"start go indicator", "stop go", "start smile indicator",
                                        "stop smile", "debug stop"}));

    Frames(20);  // a third of a second
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::DEBUGGING);
    // 20 and 15 frames make 35, or about 0.58 seconds, just past the half second. The 20 before
    // were only 0.33.
    Frames(15);
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);
    EXPECT_FALSE(editor->IsDebugBlockerOpen());
    EXPECT_FALSE(bystander->isDisabled);
    EXPECT_EQ(kid->transform().position(), before);
}

TEST_F(Debugging, ABlockTheEditorCannotFindIsWarnedAboutAndTheRunGoesOn) {
    controller->EnterDebugging(
        HeartStruct::BlockList{Block("ghost", "emoji", {{"EMOJI_TYPE", "HAPPY"}})});
    ASSERT_TRUE(FramesUntil([&] { return !runtime.runtimeData.GetIsDebugging(); }));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "Cannot find block emoji ghost"));
}

TEST_F(Debugging, NothingWithoutACurrentActor) {
    controller->SetCurrentKActor(nullptr);
    // The blocks are passed in, so an empty program cannot be the reason why no run starts.
    controller->EnterDebugging(HeartStruct::BlockList{Block("go", "goTo", {{"TARGET", "friend"}})});
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);
    EXPECT_FALSE(runtime.runtimeData.GetIsDebugging());
}

}  // namespace
}  // namespace creation_test
