// The statuses of the creation screen and what they switch.
#include <gtest/gtest.h>

#include "tests/creation/controller_fixture.h"

namespace creation_test {
namespace {

// Gives the tests one actor whose program moves it to x = 3 as soon as a run enters the scene, so
// a run shows up as a change of position. The click program has no blocks.
class Statuses : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        LoadScene("scene-1");
        kid = Actor("kid", {0.0f, 0.0f, 0.0f});
        // The programs are set before the scene is shown and before any test starts a run. The
        // goTo block is what the tests that wait for x > 1 depend on; without it they would run
        // out of frames.
        kid->eventsData = {Program(KEventType::onEnterScene,
                                   {Block("go", "goTo", {{"TARGET", "(3.0, 0.0, 0.0)"}})}),
                           Program(KEventType::onActorClicked, {})};
        Show("scene-1");
    }

    KActor* kid = nullptr;
};

TEST_F(Statuses, EditingWhileNothingRunsOnlySwitchesTheParts) {
    // Drops what the set-up logged, so the count below covers EnterEditing alone. With no run to
    // end, the stop handler must not be called.
    h.ClearLog();
    controller->EnterEditing();

    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);
    EXPECT_EQ(LogCount("heart stop handler True"), 0);
    EXPECT_TRUE(screen->editingPanel);
    EXPECT_TRUE(screen->stagePanel);
    EXPECT_TRUE(editor->interactable);
}

TEST_F(Statuses, ARunPlaysFromTheEditingPlacementAndReturnsToIt) {
    const glm::vec3 before = kid->transform().position();
    controller->EnterRunning();
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::RUNNING);
    EXPECT_EQ(sounds->track, "running");
    EXPECT_TRUE(screen->runningPanel);

    // Waits until the actor is past 1 but not necessarily at its target of 3. Stopping there
    // proves that the placement is restored, since an actor that had not moved would pass the
    // comparison anyway.
    ASSERT_TRUE(FramesUntil([&] { return kid->transform().position().x > 1.0f; }));
    controller->EnterEditing();

    EXPECT_EQ(LogCount("heart stop handler True"), 1);
    EXPECT_EQ(kid->transform().position(), before);
    EXPECT_EQ(sounds->track, "editing");
    EXPECT_FALSE(screen->runningPanel);
}

TEST_F(Statuses, StartingAgainWhileARunIsLiveEndsOnTheRunningTrack) {
    controller->EnterRunning();
    Frames(3);
    // Starting over first stops the live run, which accounts for the single stop in the log. The
    // new run's track has to be set after that stop, or the editing track would be left playing.
    controller->EnterRunning();

    EXPECT_EQ(LogCount("heart stop handler True"), 1);
    EXPECT_EQ(sounds->track, "running");
    EXPECT_TRUE(runtime.runtimeData.GetIsRunning());
}

TEST_F(Statuses, RemovingKeepsActorsTappableButNotDraggable) {
    controller->EnterRemoving();

    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::REMOVING);
    EXPECT_FALSE(screen->stagePanel);
    EXPECT_FALSE(editor->interactable);
    auto* touch = kid->GetRaycasterHandler();
    // Taps must still reach the actor in this status, while dragging is off so that its placement
    // cannot change.
    EXPECT_TRUE(touch->clickable);
    EXPECT_FALSE(touch->draggable);
}

TEST_F(Statuses, EndingResetsTheStageAndShowsTheEndingPanel) {
    const glm::vec3 before = kid->transform().position();
    controller->EnterRunning();
    ASSERT_TRUE(FramesUntil([&] { return kid->transform().position().x > 1.0f; }));
    // Ending stops the run and puts the actor back as a return to editing does, but leaves the
    // status at ENDING and dragging off.
    controller->EnterEnding();

    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::ENDING);
    EXPECT_FALSE(runtime.runtimeData.GetIsRunning());
    EXPECT_EQ(kid->transform().position(), before);
    EXPECT_TRUE(screen->ending);
    EXPECT_FALSE(kid->GetRaycasterHandler()->draggable);
}

TEST_F(Statuses, APickIsRefusedWhileAnotherIsOpenOrOutsideEditing) {
    std::vector<std::optional<std::string>> answers;
    auto pick = [&](PickingType type) {
        PickingParams params;
        params.pickingType = type;
        params.source = kid;
        params.cb = [&](const std::optional<std::string>& value) { answers.push_back(value); };
        controller->StartPicking(params);
    };
    pick(PickingType::GOTO);
    // The first pick is still open, so this one is dropped with an error: it does not reach the
    // screen, and its callback is not called.
    pick(PickingType::LOOKAT);
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "Trying to start another picking while picking"));
    ASSERT_EQ(screen->picks.size(), 1u);
    EXPECT_EQ(screen->picks[0].pickingType, PickingType::GOTO);
    EXPECT_FALSE(screen->stagePanel);
    EXPECT_FALSE(editor->interactable);

    // A cancel restores the editing parts and answers the block with none.
    PickCallback cancel = controller->pickingCallback;  // as the stage's handlers call it
    // The call goes through a copy because answering empties the controller's own pickingCallback,
    // as the next line checks. An empty member is also what lets a later pick begin.
    cancel(std::nullopt);
    EXPECT_FALSE(controller->pickingCallback);
    EXPECT_TRUE(screen->stagePanel);
    EXPECT_TRUE(editor->interactable);
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));

    controller->EnterRunning();
    pick(PickingType::GOTO);
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "Trying to start picking out of editing status"));
    EXPECT_EQ(screen->picks.size(), 1u);
    // Still the one answer from the cancel: a refused pick gives no answer at all, not even an
    // empty one.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Statuses, ARecordingRefusedAtTheMicrophoneBringsEverythingBack) {
    KActor* box = Actor("box", {2.0f, 0.0f, 0.0f}, "Box");
    std::vector<std::optional<std::string>> answers;
    // Makes the screen double refuse the microphone, so the recording fails inside StartRecording.
    screen->microphone = false;

    controller->StartRecording(*kid, [&](const std::optional<std::string>& clip) {
        answers.push_back(clip);
        // Still hidden while the answer is handed over.
        EXPECT_FALSE(box->gameObject()->activeSelf());
    });

    // One empty answer has arrived by the time StartRecording returns. The actors come back after
    // the callback, not before it, so code in the callback still sees the other actors hidden.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_TRUE(kid->gameObject()->activeSelf());
    // The music must be resumed on the refused path too, or the screen would stay silent.
    EXPECT_EQ(sounds->heard.back(), "music resumed");
}

TEST_F(Statuses, ARecordingShowsOnlyTheTargetUntilItStops) {
    KActor* box = Actor("box", {2.0f, 0.0f, 0.0f}, "Box");
    screen->microphone = true;
    std::optional<std::string> answer;
    controller->StartRecording(*kid,
                               [&](const std::optional<std::string>& clip) { answer = clip; });

    EXPECT_TRUE(kid->gameObject()->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(sounds->heard.back(), "music paused");

    // The double keeps the callback it was given. Calling it stands for the screen finishing with
    // a clip, and that call is what hands over the answer and shows the box again.
    ASSERT_TRUE(screen->recording);
    screen->recording(std::string("clip-1"));
    EXPECT_EQ(answer, "clip-1");
    EXPECT_TRUE(box->gameObject()->activeSelf());

    controller->EnterRunning();
    // Outside editing the request is refused before anything starts, so a call to this callback
    // fails the test.
    controller->StartRecording(*kid, [&](const std::optional<std::string>&) { FAIL(); });
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "Trying to start recording out of editing status"));
}

}  // namespace
}  // namespace creation_test
