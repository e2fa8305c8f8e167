// The editor under the creation screen's real controller: the current
// actor's programs shown when it becomes current and saved back from the
// workspace, a tap on a program's block starting a debug run of it, and an
// actor's removal taking its then-sections away.
#include <gmock/gmock.h>

#include "blocks/toolbox/block_config_manager.h"
#include "creation/controller/game_controller.h"
#include "creation/editor_host/workspace_block_editor.h"
#include "editor/blocks/block_configs.h"
#include "editor/debugger/block_debugger.h"
#include "editor/debugger/debugging_trigger.h"
#include "editor/debugger/time_counter_panel.h"
#include "editor/slots/block_slot.h"
#include "editor/tabs/actor_icon.h"
#include "editor/workspace/workspace.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "runtime/runtime_context.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_markers.h"
#include "stage/testing/stage_setup.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

// Has its own setup because EditorFixture comes with the fake controller, while these tests need
// the real one joined to the editor through WorkspaceBlockEditor.
class ControllerSeamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTerrainTemplates();
        RegisterSceneTemplate();
        RegisterMarkerTemplates();
        // The scene is registered with an empty builder, as SetUp makes its objects by hand once
        // it is loaded.
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
        stage_testing::SetUpStage();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        editor = Zodur::BuildBlockEditor(*canvas);
        editor.configs->Register(BlockConfigManager::GetInstance()->configs);
        ControllerParts parts;
        parts.runtime = &runtime;
        host = std::make_shared<WorkspaceBlockEditor>(editor);
        parts.editor = host;
        controller = GameController::Create(std::move(parts));
        controller->InitZodurEvents();
        // AddKActor is given no scene, so a current one is set before the two actors are made.
        controller->SetCurrentScene(controller->CreateScene("scene"));
        kid = Actor("kid");
        cat = Actor("cat");
        controller->SetDefaultScene("scene");
        controller->EnterEditing();
        h.Frame();
    }
    // A test may end in the middle of a debug run, as the tap test does, so the runtime is stopped
    // before the members are destroyed.
    void TearDown() override { runtime.runtimeManager.Stop(); }
    KActor* Actor(const std::string& id) {
        return controller->AddKActor("KBody", id, "", {0, 0, 0}, glm::vec3(1),
                                     glm::quat(1, 0, 0, 0));
    }
    // Gives the event record and the KEvent the same type, so callers pass only the blocks below
    // the event.
    static KEvent Program(std::vector<BlockData> blocks) {
        blocks.insert(blocks.begin(), Event("onEnterScene"));
        return KEvent(KEventType::onEnterScene, std::nullopt, std::move(blocks), 0);
    }
    // Makes kid current with the program first among its two (the editor
    // holds the current actor's programs, so another actor is current first).
    void ShowKid(std::vector<BlockData> blocks) {
        controller->SetCurrentKActor(cat);
        kid->eventsData = {Program(std::move(blocks)),
                           KEvent(std::nullopt, std::nullopt, std::nullopt, 0)};
        // Becoming current is what puts the program in the workspace, so eventsData has to be
        // filled before this call.
        controller->SetCurrentKActor(kid);
        h.Frame();
    }
    std::string Shown() { return Describe(editor.workspace->GetWorkspaceData(false).blocks); }

    // Declared first, so the engine is there before the other members and is destroyed after them.
    engine::test::Harness h;
    HeartMember::RuntimeContext runtime;
    Zodur::EditorParts editor;
    std::shared_ptr<WorkspaceBlockEditor> host;
    GameController* controller = nullptr;
    KActor* kid = nullptr;
    KActor* cat = nullptr;
};

TEST_F(ControllerSeamTest, TheCurrentActorsProgramIsShownEditedAndSavedBack) {
    auto picture = engine::Resources::Load<engine::Sprite>("Block/icn_block_preview_walk@2x");
    // Set before the kid becomes current, so the picture is there when the tabs change to this
    // actor.
    kid->SetActorIcon(picture);
    ShowKid({Rec("wait", {{"WAIT_TIME", "Two"}}), Then("cat", {Rec("putDown")})});
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=Two) then(target=cat)[putDown]");
    EXPECT_EQ(editor.actorIcon->actorIcon->sprite, picture) << "the tabs show whose they are";
    // Loads the main column alone: the event block and the then-section stay, as the saved program
    // below shows.
    editor.workspace->defaultSlot->Load({Rec("emoji", {{"EMOJI_TYPE", "CRY"}})});
    controller->SaveCurrentKActorsBlockData();
    // Index 0 is read next, so an empty list has to end the test here.
    ASSERT_FALSE(kid->eventsData.empty());
    EXPECT_EQ(Describe(*kid->eventsData[0].blocksData),
              "onEnterScene emoji(EMOJI_TYPE=CRY) then(target=cat)[putDown]");
}

TEST_F(ControllerSeamTest, ATapOnAProgramsBlockStartsADebugRunOfIt) {
    ShowKid({Rec("wait", {{"WAIT_TIME", "One"}})});
    std::vector<Zodur::Block*> blocks = editor.workspace->defaultSlot->Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    h.Tap(*blocks[0]->gameObject());
    EXPECT_EQ(controller->GetProjectStatus(), ProjectStatus::DEBUGGING);
    EXPECT_EQ(controller->GetDebugMode(), DebugMode::SINGLE);
}

TEST_F(ControllerSeamTest, RemovingAnActorTakesItsSectionsOutOfTheShownProgram) {
    ShowKid({Rec("wait"), Then("cat", {Rec("putDown")})});
    // The kid stays current throughout, so the section must leave the program already on show,
    // without a reload.
    controller->RemoveKActor(*cat);
    h.Frames(3);
    EXPECT_EQ(Shown(), "onEnterScene wait(WAIT_TIME=One)");
}

TEST_F(ControllerSeamTest, ASectionRunMovesTheIndicatorFromBlockToBlock) {
    ShowKid({Rec("wait", {{"WAIT_TIME", "One"}}), Rec("wait", {{"WAIT_TIME", "One"}})});
    // The test supplies what the trigger does. Unlike a tap on a block, which gives a SINGLE run,
    // this one is expected to be a SECTION run.
    host->SetDebugTrigger([this] { controller->EnterDebugging(); });
    std::vector<Zodur::Block*> blocks = editor.workspace->defaultSlot->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    Zodur::DebuggingIndicator& indicator = *editor.debugger->debuggingIndicator;
    EXPECT_FALSE(indicator.isOn());
    h.Tap(*editor.debuggingTrigger->gameObject());
    ASSERT_EQ(controller->GetDebugMode(), DebugMode::SECTION);
    EXPECT_TRUE(host->IsDebugBlockerOpen());

    // Which block the indicator stands by, frame after frame.
    std::vector<int> path;
    // The frame limit ends the loop even if the run never does.
    for (int frame = 0; frame < 200 && controller->GetProjectStatus() == ProjectStatus::DEBUGGING;
         ++frame) {
        h.Frame();
        if (!indicator.isOn()) continue;
        float y = indicator.ScreenY();
        int at = -1;
        for (int i = 0; i < 2; ++i) {
            Zodur::ScreenSpan span = Zodur::ScreenSpanOf(*editor.host, *blocks[i]->gameObject());
            // Screen y grows upwards, so a point is in the block between bottom and top, with 1 to
            // spare at either end. Outside both blocks, at stays -1.
            if (y <= span.top + 1 && y >= span.bottom - 1) at = i;
        }
        // Only changes are kept: frames at 0, 0, 0, 1, 1 give the path 0, 1. A frame spent outside
        // both blocks would add a -1 and fail the check below.
        if (path.empty() || path.back() != at) path.push_back(at);
    }
    EXPECT_THAT(path, ::testing::ElementsAre(0, 1)) << "down the first block, then the second";
    h.Tap(glm::vec2(5, 5));  // the blocker stops the run
    // The indicator and blocker get some frames to go away before they are checked.
    h.Frames(30);
    EXPECT_FALSE(indicator.isOn()) << "gone when the run ends";
    EXPECT_FALSE(host->IsDebugBlockerOpen());
}

TEST_F(ControllerSeamTest, ASingleRunOfAWaitShowsTheWaitClockCountingDown) {
    ShowKid({Rec("wait", {{"WAIT_TIME", "Two"}})});
    h.Tap(*editor.workspace->defaultSlot->Blocks().at(0)->gameObject());
    ASSERT_EQ(controller->GetDebugMode(), DebugMode::SINGLE);
    Zodur::TimeCounterPanelComponent* clock = host->waitClock().clock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->waitTime(), 2);
    // Two of the four seconds fill 2 / 4 = 0.5 of the circle, which puts the pointer at half of
    // 360 degrees.
    EXPECT_FLOAT_EQ(clock->circle->fillAmount, 0.5f) << "a full circle is four seconds";
    EXPECT_NEAR(clock->pointer->transform().localEulerAngles().z, 180.0f, 0.5f);
    h.RunFor(0.5 + 1.0);  // the fade-in, then one of the two seconds
    // The clock may be removed with the run, so it is checked again before the old pointer is
    // used.
    ASSERT_NE(host->waitClock().clock(), nullptr);
    // Half the time gone, more than half the fill (the default easing slows at the end).
    EXPECT_GT(clock->circle->fillAmount, 0.05f);
    // An even countdown would stand at exactly 0.25 here. One that starts fast and slows is lower:
    // a quadratic one leaves 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_LT(clock->circle->fillAmount, 0.25f);
    // Brings the time since the tap to 3 s, past the 0.5 s fade-in and the 2 s wait. From here
    // only the host is asked for the clock, not the pointer taken earlier.
    h.RunFor(1.5);
    EXPECT_EQ(host->waitClock().clock(), nullptr) << "the clock goes when the run ends";
}

}  // namespace
}  // namespace editor_test
