// A child's afternoon on the creation screen: a project of two scenes is
// opened, edited, played to its end with taps in between, stepped through in
// both kinds of debug run and stopped by hand, and every actor is back where
// it stood. Two more visits of the screen leave no listener of the first.
#include <gtest/gtest.h>

#include <map>

#include "editor/bus/editor_event_bus.h"
#include "tests/creation/controller_fixture.h"

namespace creation_test {
namespace {

// The defaulted comparison is exact on every member, with no tolerance for the floats. "Back in
// place" therefore means the very same numbers and the same parent pointer, not merely a spot
// close by.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    engine::GameObject* holder;
    bool operator==(const Placement&) const = default;
};

class CreationStory : public ControllerFixture {
  protected:
    // Every actor of every scene, by id.
    std::map<std::string, Placement> Placements() const {
        // The key is the actor's id alone, so two scenes using one id would overwrite each other
        // here. The count checked after the first snapshot relies on all ids being different.
        // Local values are stored together with the parent, so an actor left hanging on another
        // one is noticed too.
        std::map<std::string, Placement> all;
        for (const auto& [id, scene] : controller->GetAllKScene())
            for (const auto& entry : scene->GetAllKActor()) {
                const engine::Transform& place = entry.actor->transform();
                all[entry.id] = {place.localPosition(), place.localRotation(),
                                 place.parentObject()};
            }
        return all;
    }

    // Builds the scenes through the fixture and ends by showing scene-1, because loading scene-2
    // comes last and the story has to start in the first.
    void OpenProject() {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "clip-1";
        clip->frequency = 8000;
        // 4000 samples at 8000 per second last half a second on one channel, which keeps the
        // record step short.
        clip->samples.assign(4000, 0.0f);
        voiceClips["clip-1"] = clip;

        LoadScene("scene-1");
        KActor* kid = Actor("kid", {0.0f, 0.0f, 0.0f});
        // On entering, the kid walks twice to (1, 0, 1) and back, plays the clip and then hands
        // over to a section whose target is the friend. The walk gives x a range of 0 to 1, and
        // the tests below watch it to catch the kid halfway.
        kid->eventsData = {
            Program(KEventType::onEnterScene,
                    {Loop("loop", "2",
                          {Block("there", "goTo", {{"TARGET", "(1.0, 0.0, 1.0)"}}),
                           Block("back", "goTo", {{"TARGET", "(0.0, 0.0, 0.0)"}})}),
                     Block("say", "record", {{"WAVE_ID", "clip-1"}}),
                     Then("pass", "friend", {Block("smile", "emoji", {{"EMOJI_TYPE", "HAPPY"}})})}),
            Program(KEventType::onActorClicked, {Block("cry", "emoji", {{"EMOJI_TYPE", "CRY"}})})};
        KActor* friendly = Actor("friend", {3.0f, 0.0f, 0.0f});
        // On entering, the friend only waits. Its z changes through the click program alone, so a
        // growing z proves that the tap arrived.
        friendly->eventsData = {
            Program(KEventType::onEnterScene, {Block("rest", "wait", {{"WAIT_TIME", "One"}})}),
            Program(KEventType::onActorClicked,
                    {Block("walk", "goTo", {{"TARGET", "(3.0, 0.0, 3.0)"}})})};
        Actor("box", {-3.0f, 0.0f, 0.0f}, "Box");

        LoadScene("scene-2");
        KActor* bird = Actor("bird", {1.0f, 0.0f, -1.0f}, "Bird");
        // The flight goes from z -1 to z 1. Passing 0 means the bird is halfway through the
        // program of the second scene.
        bird->eventsData = {Program(KEventType::onEnterScene,
                                    {Block("fly", "goTo", {{"TARGET", "(2.0, 0.0, 1.0)"}})}),
                            Program(KEventType::onActorClicked, {})};
        Show("scene-1");
    }

    // Searches the current scene only: the table holds three actors for scene-1 although the bird
    // is a fourth in the project. The result is used without a check, so ask for an id only while
    // its scene is shown.
    KActor* Find(const std::string& id) { return controller->GetAllKActors().Find(id); }
};

TEST_F(CreationStory, EditedPlayedSteppedAndStoppedEveryActorIsBackInPlace) {
    OpenProject();
    ASSERT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);
    ASSERT_EQ(controller->GetCurrentKScene()->gameObject()->name, "scene-1");

    // ---- edited: select, copy, remove, add a scene ----
    controller->SetCurrentKActor(Find("kid"));
    // One tab for each of the kid's two programs.
    ASSERT_EQ(editor->tabs.size(), 2u);
    controller->CopyKActor();
    KActor* copy = controller->GetCurrentKActor();
    // Copying also selects the copy, which is how the test gets hold of it. Its new id keeps it
    // apart from the kid in the tables keyed by id.
    ASSERT_NE(copy->GetId(), "kid");
    ASSERT_EQ(controller->GetAllKActors().size(), 4u);
    controller->RemoveKActor(*copy);
    ASSERT_EQ(controller->GetAllKActors().size(), 3u);
    controller->SetCurrentKActor(Find("kid"));
    controller->AddScene();
    ASSERT_EQ(controller->GetAllKScene().size(), 3u);
    const std::string third = controller->GetCurrentKScene()->gameObject()->name;
    controller->SelectScene("scene-1");
    // Taken after the last edit and before the first run. Every later comparison is against this
    // snapshot, so an edit added below it would make them fail.
    const std::map<std::string, Placement> before = Placements();
    // Three actors in scene-1, the bird in scene-2, and the three that the added scene starts
    // with.
    ASSERT_EQ(before.size(), 3u + 1u + 3u);

    // ---- played from the first scene to the ending, with taps ----
    controller->EnterRunning();
    // The actor is looked up again on every frame, so the condition holds no pointer from before
    // the run.
    ASSERT_TRUE(FramesUntil([&] { return Find("kid")->transform().position().x > 0.5f; }));
    controller->SendKActorClickedAction("friend");
    ASSERT_TRUE(FramesUntil([&] { return Find("friend")->transform().position().z > 1.0f; }));
    ASSERT_TRUE(controller->SelectRunningScene(controller->GetNextScene()->gameObject()->name));
    // The friend had walked past z 1. Find no longer sees it after the change of scene, but
    // Placements goes through all scenes.
    EXPECT_EQ(before.at("friend"), Placements().at("friend"));  // the scene left is reset
    ASSERT_TRUE(FramesUntil([&] { return Find("bird")->transform().position().z > 0.0f; }));
    ASSERT_TRUE(controller->SelectRunningScene(controller->GetNextScene()->gameObject()->name));
    EXPECT_EQ(controller->GetCurrentKScene()->gameObject()->name, third);
    Frames(10);
    // On the last scene there is no next one. The two calls above could use the result directly
    // only because a scene still followed.
    ASSERT_EQ(controller->GetNextScene(), nullptr);
    controller->EnterEnding();
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::ENDING);
    EXPECT_EQ(Placements(), before);

    // ---- back to editing, then stepped through the kid's first program ----
    controller->SetProjectStatus(ProjectStatus::EDITING);
    controller->EnterEditingHandler();
    controller->SelectScene("scene-1");
    controller->SetCurrentKActor(Find("kid"));
    // The run takes its blocks from the shown program, so the first tab is copied there. The ids
    // on screen are those the editor can find while stepping, and the old steps are cleared so
    // that the first "start" found below belongs to this run.
    editor->shownProgram = *editor->tabs[0].blocksData;
    editor->onScreen = {"loop", "there", "back", "say", "smile"};
    editor->steps.clear();
    controller->EnterDebugging();
    ASSERT_EQ(controller->GetProjectStatus(), ProjectStatus::DEBUGGING);
    // The runtime drops its flag first and the status follows about half a second later, hence two
    // waits. At 60 frames a second, 3000 frames allow 50 seconds for the walks, the clip and the
    // smile.
    ASSERT_TRUE(FramesUntil([&] { return !runtime.runtimeData.GetIsDebugging(); }, 3000));
    EXPECT_EQ(LogCount("heart stop handler False"), 1);
    ASSERT_TRUE(
        FramesUntil([&] { return controller->GetProjectStatus() == ProjectStatus::EDITING; }, 60));
    auto firstStart = std::find_if(editor->steps.begin(), editor->steps.end(),
                                   [](const std::string& s) { return s.starts_with("start"); });
    ASSERT_NE(firstStart, editor->steps.end());
    // The loop is not announced as a step of its own: the first start is that of the first block
    // inside it.
    EXPECT_EQ(*firstStart, "start there indicator");
    EXPECT_NE(std::find(editor->steps.begin(), editor->steps.end(), "start smile indicator"),
              editor->steps.end());
    EXPECT_EQ(Placements(), before);

    // ---- one block stepped, stopped by a tap on the blocker ----
    BlockToken tapped;
    // The last false says that the block lies in the workspace and not in the toolbox. That is
    // what makes the click start a run.
    Zodur::EventBus::GetInstance().blockClick.Send(
        {editor->Show(tapped, {Block("there", "goTo", {{"TARGET", "(1.0, 0.0, 1.0)"}}), false, {}}),
         false});
    ASSERT_EQ(controller->GetDebugMode(), DebugMode::SINGLE);
    ASSERT_TRUE(FramesUntil([&] { return Find("kid")->transform().position().x > 0.3f; }));
    // The kid is stopped on its way to x 1. Closing the blocker ends the run at once, so the
    // checks follow without a frame in between.
    editor->CloseDebugBlocker();
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::EDITING);
    EXPECT_FALSE(runtime.runtimeData.GetIsDebugging());

    // ---- a run stopped by hand ----
    controller->EnterRunning();
    // Twenty frames are a third of a second, enough to have the kid's program under way when the
    // run is cut off.
    Frames(20);
    controller->EnterEditing();

    EXPECT_EQ(Placements(), before);
    EXPECT_EQ(sounds->track, "editing");
    EXPECT_TRUE(Find("kid")->GetRaycasterHandler()->draggable);
    // No tick of the runtime failed on the way.
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "GameController: "));
}

TEST_F(CreationStory, LaterVisitsHearEachEventOnce) {
    // A weak pointer, so that the test itself does not keep the first controller alive and spoil
    // the check after the visits.
    std::weak_ptr<engine::Component> first = controller->weak_from_this();
    Visit();
    Visit();
    EXPECT_TRUE(first.expired());

    LoadScene("scene-1");
    Actor("kid", {0.0f, 0.0f, 0.0f});
    Show("scene-1");
    // From here on, a listener surviving from an earlier visit would write its line a second time,
    // and the counts of 1 below would become 2.
    h.ClearLog();
    controller->EnterRunning();
    controller->EnterEditing();
    // "True" marks a stop by hand. A run that ends by itself logs "False", as in the story above.
    EXPECT_EQ(LogCount("heart stop handler True"), 1);
    EXPECT_EQ(LogCount("heart stop handler once"), 1);

    BlockToken dragged;
    Zodur::Block* block = editor->Show(dragged, {Block("b", "wait"), true, {}});
    Zodur::EventBus::GetInstance().dragStart.Send({block, true});
    EXPECT_EQ(LogCount("Drag block wait b from toolbox"), 1);
    Zodur::EventBus::GetInstance().blockClick.Send({block, true});
    EXPECT_EQ(LogCount("Click toolbox block wait b"), 1);
    EXPECT_EQ(sounds->heard.back(), "effect 5012");

    // Gone with its scene, the controller leaves nothing on either bus.
    h.LoadScene("IDE");
    h.ClearLog();
    // The pointer would dangle once the scene is gone. The events are therefore sent straight to
    // the buses, the runtime's own and the editor's shared one.
    controller = nullptr;
    runtime.eventBus.stop.Send({true});
    Zodur::EventBus::GetInstance().dragStart.Send({block, true});
    EXPECT_EQ(LogCount("heart stop handler True"), 0);
    EXPECT_EQ(LogCount("Drag block wait b from toolbox"), 0);
}

}  // namespace
}  // namespace creation_test
