// The creation screen's controller as the stage sees it: which controller is
// current, the order of a scene's actor table, and the stand-in that tests of
// the stage and the behaviours use.
#include "stage/controller/game_controller_contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/stage/stage_fixture.h"

using stage_testing::FakeGameController;

namespace {

// Lists the ids in the table's own order, so comparing with a plain vector checks order as well as
// content. It reads the entries, not the actors, and so does not depend on an actor being alive.
std::vector<std::string> Ids(const KActorTable& table) {
    std::vector<std::string> ids;
    for (const auto& entry : table) ids.push_back(entry.id);
    return ids;
}

class ControllerContractTest : public StageFixture {
  protected:
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation. Adding an id that is already
    // in the table replaces that entry's actor.
    KActor* Add(FakeGameController& controller, const std::string& id) {
        return controller.AddKActor("Box", id, "", {0, 0, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    }
};

}  // namespace

TEST_F(ControllerContractTest, TheLivingControllerIsCurrentAndNoneAfterIt) {
    EXPECT_EQ(IGameController::Current(), nullptr);
    {
        // The inner scope ends the controller's life before the last check: construction makes it
        // current and destruction clears it, with no separate call.
        FakeGameController controller(pool);
        EXPECT_EQ(IGameController::Current(), &controller);
    }
    EXPECT_EQ(IGameController::Current(), nullptr);
}

TEST_F(ControllerContractTest, ActorTableKeepsEntryOrderThroughReplaceAndRemove) {
    FakeGameController controller(pool);
    // The ids are in neither ascending nor descending order, so a table that sorted them would
    // fail the comparison.
    for (const char* id : {"c", "a", "d", "b"}) Add(controller, id);
    EXPECT_EQ(Ids(controller.actors), (std::vector<std::string>{"c", "a", "d", "b"}));

    KActor* again = Add(controller, "a");  // same id: replaced where it stood
    EXPECT_EQ(Ids(controller.actors), (std::vector<std::string>{"c", "a", "d", "b"}));
    EXPECT_EQ(controller.actors.Find("a"), again);

    // The argument is the id to leave out, not one to look for.
    EXPECT_EQ(Ids(controller.GetAllKActors("d")), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(controller.actors.size(), 4u);  // the live table is untouched
    EXPECT_TRUE(controller.actors.Remove("c"));
    EXPECT_FALSE(controller.actors.Remove("c"));
    EXPECT_EQ(Ids(controller.actors), (std::vector<std::string>{"a", "d", "b"}));
}

TEST_F(ControllerContractTest, ActorTableReadsADestroyedActorAsAbsent) {
    FakeGameController controller(pool);
    KActor* actor = Add(controller, "gone");
    // Destroying the actor leaves its entry in the table: Contains asks about the id and still
    // says yes, while Find asks for the living actor and gives null. Code that goes on to use the
    // actor must therefore test Find.
    engine::DestroyImmediate(actor->gameObject());
    EXPECT_TRUE(controller.actors.Contains("gone"));
    EXPECT_EQ(controller.actors.Find("gone"), nullptr);
}

TEST_F(ControllerContractTest, CreatedActorIsNamedPlacedAndRecordedUnderThePool) {
    FakeGameController controller(pool);
    const glm::vec3 position(1, 0, 2), scale(0.5f, 0.5f, 0.5f);
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    KActor* actor = controller.AddKActor("KBody", "kid", "dress", position, scale, rotation);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetId(), "kid");
    EXPECT_EQ(actor->transform().parent(), &pool->transform());
    EXPECT_EQ(actor->editingData.position, position);
    EXPECT_EQ(actor->editingData.scale, scale);
    EXPECT_EQ(actor->GetRaycasterHandler()->originScale, scale);
    EXPECT_EQ(actor->prefabName, "KBody");
    EXPECT_EQ(actor->dressName, "dress");
    EXPECT_EQ(controller.actors.Find("kid"), actor);
    // An unknown kind gives null instead of an actor, so callers have to check the result.
    EXPECT_EQ(controller.AddKActor("NoSuchActor", "x", "", position, scale, rotation), nullptr);
}

TEST_F(ControllerContractTest, AnActorOfAnotherSceneIsNotMadeCurrent) {
    FakeGameController controller(pool);
    KActor* own = Add(controller, "own");
    KActor* stranger = Place(BOX_TEMPLATE, "stranger", {0, 0, 0});
    controller.SetCurrentKActor(own);
    controller.SetCurrentKActor(stranger);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "can not find sprite"));
    EXPECT_EQ(controller.GetCurrentKActor(), own);
    // Null is a valid choice that clears the current actor, unlike the refused stranger, which
    // left the earlier choice standing.
    controller.SetCurrentKActor(nullptr);
    EXPECT_EQ(controller.GetCurrentKActor(), nullptr);
}

TEST_F(ControllerContractTest, PicksAreRefusedWhileOneIsOpenOrOutsideEditing) {
    struct Case {
        const char* name;
        ProjectStatus status;
        bool pickAlreadyOpen;
        const char* refusal;  // null: the pick opens
    };
    // In the second case the status would allow a pick; it is the one already open that stands in
    // the way.
    const Case cases[] = {
        {"editing", ProjectStatus::EDITING, false, nullptr},
        {"second pick", ProjectStatus::EDITING, true,
         "Trying to start another picking while picking"},
        {"running", ProjectStatus::RUNNING, false, "Trying to start picking out of editing status"},
        {"debugging", ProjectStatus::DEBUGGING, false,
         "Trying to start picking out of editing status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives each round. Without clearing it, the message of the running case would
        // satisfy the debugging case, which expects the same text.
        h.ClearLog();
        FakeGameController controller(pool);
        // Editing status lets the first pick open; the status under test is set after it and
        // before the second.
        controller.projectStatus = ProjectStatus::EDITING;
        std::vector<std::optional<std::string>> firstGot, got;
        if (c.pickAlreadyOpen)
            controller.StartPicking(
                {PickingType::GOTO, 6002, {}, [&](auto& v) { firstGot.push_back(v); }});
        controller.projectStatus = c.status;
        controller.StartPicking(
            {PickingType::LOOKAT, 6003, {}, [&](auto& v) { got.push_back(v); }});
        // The answer goes to whichever pick is open: the LOOKAT pick in the editing case, the
        // earlier GOTO pick in the second case, and nobody in the last two, where it is dropped.
        controller.AnswerPick("(1.0, 0.0, 2.0)");
        if (c.refusal) {
            EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, c.refusal));
            EXPECT_TRUE(got.empty());
        } else {
            EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"(1.0, 0.0, 2.0)"}));
        }
        // An open pick is answered once and then closed.
        EXPECT_FALSE(controller.pickingCallback);
        EXPECT_EQ(firstGot.size(), c.pickAlreadyOpen ? 1u : 0u);
    }
}

TEST_F(ControllerContractTest, RecordingOutsideEditingIsRefusedAndACancelGivesNone) {
    FakeGameController controller(pool);
    KActor* actor = Add(controller, "singer");
    int calls = 0;
    // Starts with a value so that ending as nullopt proves the callback ran with a cancel.
    std::optional<std::string> got = "unset";
    controller.projectStatus = ProjectStatus::RUNNING;
    controller.StartRecording(*actor, [&](auto&) { ++calls; });
    // The refused start must not have kept its callback, so this answer reaches nobody and calls
    // stays 0.
    controller.AnswerRecording("clip");
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "Trying to start recording out of editing status"));
    EXPECT_EQ(calls, 0);

    controller.projectStatus = ProjectStatus::EDITING;
    controller.StartRecording(*actor, [&](auto& v) { got = v; });
    controller.AnswerRecording(std::nullopt);
    EXPECT_EQ(got, std::nullopt);
    EXPECT_EQ(controller.recordings, (std::vector<std::string>{"singer"}));
}

TEST_F(ControllerContractTest, EachEngineHasItsOwnCurrentController) {
    FakeGameController outer(pool);
    {
        // A new engine becomes the current one, and Current() gives the controller of that engine,
        // so the outer controller is out of sight here. Locals die in reverse order: inner goes
        // before nested, and the outer engine is then current again.
        engine::Engine nested;
        EXPECT_EQ(IGameController::Current(), nullptr);
        FakeGameController inner;
        EXPECT_EQ(IGameController::Current(), &inner);
    }
    EXPECT_EQ(IGameController::Current(), &outer);
}

// What the contract answers for a screen that does not answer an operation
// itself: a neutral answer, and a line in the log naming the operation.
TEST_F(ControllerContractTest, AnOperationTheScreenDoesNotAnswerIsLoggedAndNeutral) {
    FakeGameController controller(pool);
    IGameController& contract = controller;
    KActor* actor = Add(controller, "a");
    bool called = false;
    struct Case {
        const char* logged;
        std::function<bool()> neutral;  // calls the contract's own answer
    };
    // The qualified calls name IGameController's own bodies and so bypass the double's overrides.
    // Void operations use the comma operator to return true, which leaves the log line as their
    // check. For StartScaling the neutral answer is that the callback is not called, not even with
    // an empty value.
    const Case cases[] = {
        {"HideInteractionPanel",
         [&] { return contract.IGameController::HideInteractionPanel(), true; }},
        {"ShowInteractionPanel",
         [&] { return contract.IGameController::ShowInteractionPanel(), true; }},
        {"GetBlockEditorScreenWidth",
         [&] { return contract.IGameController::GetBlockEditorScreenWidth() == 0.0f; }},
        {"IsLookAtPickOpen", [&] { return !contract.IGameController::IsLookAtPickOpen(); }},
        {"scale panel",
         [&] {
             contract.IGameController::StartScaling(actor, [&](auto&) { called = true; });
             return !called;
         }},
        {"LoadDressPreviewIcon",
         [&] { return contract.IGameController::LoadDressPreviewIcon("d") == nullptr; }},
        {"IsInterfaceAt",
         [&] {
             return !contract.IGameController::IsInterfaceAt({1, 1});
         }},
        {"GetStageLayout", [&] { return !contract.IGameController::GetStageLayout(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_TRUE(c.neutral());
        EXPECT_TRUE(h.LogContains(c.logged));
    }
    EXPECT_TRUE(controller.interactionPanel.empty());  // the double's own answers were not used
}
