// The actors and scenes of the open project: copies, removals, new scenes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "editor/bus/editor_event_bus.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_world.h"
#include "stage/helpers/engine_helper.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_markers.h"
#include "tests/creation/controller_fixture.h"

namespace creation_test {
namespace {

// Block records with their ids blanked, to compare what programs say.
std::vector<KEvent> WithoutIds(std::vector<KEvent> events) {
    // A std::function, because the lambda has to call itself by name to reach nested bodies. A
    // block without childBlocks ends the descent.
    std::function<void(std::vector<BlockData>&)> blank = [&](std::vector<BlockData>& blocks) {
        for (BlockData& block : blocks) {
            block.id.clear();
            if (block.childBlocks) blank(*block.childBlocks);
        }
    };
    // The events came in by value, so the caller's programs keep their ids.
    for (KEvent& event : events) {
        event.id.clear();
        if (event.blocksData) blank(*event.blocksData);
    }
    return events;
}

// Starts each test with scene-1 on show and a stack of three actors, the upper two with programs,
// so that copies and removals have both a hierarchy and data to carry along.
class ActorsAndScenes : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        LoadScene("scene-1");
        // A stack: the box carries the kid, who carries the bird.
        box = Actor("box", {2.0f, 0.0f, 0.0f}, "Box");
        kid = Actor("kid", {0.0f, 0.0f, 0.0f});
        bird = Actor("bird", {-2.0f, 0.0f, 0.0f}, "Bird");
        kid->SetParent(box, "SitPoint");
        bird->SetParent(kid, "GrabPoint");
        // Program puts an EVENT block in front, so k1 and k2 sit at index 1, and the bird's empty
        // second program still holds one block.
        kid->eventsData = {
            Program(KEventType::onEnterScene, {Block("k1", "emoji", {{"EMOJI_TYPE", "HAPPY"}})}),
            Program(KEventType::onActorClicked, {Block("k2", "wait")})};
        bird->eventsData = {Program(KEventType::onEnterScene, {Block("b1", "wait")}),
                            Program(KEventType::onActorClicked, {})};
        Show("scene-1");
    }

    // Tops the scene up to a total instead of adding a number: the stack's three actors count, so
    // Fill(27) adds 24 boxes, filler-3 to filler-26.
    void Fill(int actors) {
        for (int i = static_cast<int>(controller->GetAllKActors().size()); i < actors; ++i)
            Actor("filler-" + std::to_string(i), {float(i % 6) - 3.0f, 0.0f, 3.0f}, "Box");
    }

    size_t Booms() const { return engine::GameObject::FindObjectsOfType<Boom>().size(); }

    KActor* box = nullptr;
    KActor* kid = nullptr;
    KActor* bird = nullptr;
};

TEST_F(ActorsAndScenes, ACopyCountsTheStackItCarriesAgainstTheLimit) {
    struct Case {
        int actors;
        bool copied;
    };
    // Copying the box copies three actors. From 27 that makes 30, which is allowed; from 28 it
    // would make 31, so nothing is added and the other sound is heard.
    for (const Case c : {Case{27, true}, Case{28, false}}) {
        SCOPED_TRACE(c.actors);
        // Called by hand to give each case a fresh stage. The framework's own SetUp and TearDown
        // wrap the loop, so the pairs stay balanced.
        TearDown();
        SetUp();
        Fill(c.actors);
        controller->SetCurrentKActor(box);
        sounds->heard.clear();
        controller->CopyKActor();
        EXPECT_EQ(controller->GetAllKActors().size(), size_t(c.copied ? 30 : c.actors));
        EXPECT_EQ(sounds->heard.back(), c.copied ? "effect 3004" : "effect 3013");
    }
}

TEST_F(ActorsAndScenes, ACopyOfACarriedActorStandsBesideTheWholeStack) {
    // The tilted axis gives the kid a lean as well as a turn, so the upright check below has
    // something to remove.
    kid->transform().SetRotation(glm::angleAxis(0.6f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
    controller->SetCurrentKActor(kid);
    controller->CopyKActor();

    KActor* copy = controller->GetCurrentKActor();
    ASSERT_NE(copy, kid);
    EXPECT_EQ(copy->GetId().size(), 36u);
    // Measured from the box at the bottom of the stack, not from the kid: x goes from 2 to 3.1.
    const glm::vec3 expected = box->transform().position() + glm::vec3(0.8f + 0.3f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::distance(copy->transform().position(), expected), 0.0f, 1e-4f);
    // Upright, and a true rotation.
    const glm::quat turn = copy->transform().rotation();
    // Clearing x and z alone would leave a quaternion shorter than 1, so the length is checked
    // along with them.
    EXPECT_NEAR(glm::length(turn), 1.0f, 1e-5f);
    EXPECT_NEAR(turn.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turn.z, 0.0f, 1e-5f);
    // Nobody carries the copy; it carries a copy of the bird, under an id of its own.
    EXPECT_FALSE(copy->GetParentInfo().kActor);
    KActor* birdCopy = Util::detail::ChildOf(copy);
    ASSERT_NE(birdCopy, nullptr);
    ASSERT_NE(birdCopy, bird);
    EXPECT_EQ(birdCopy->GetParentInfo().kActor.get(), copy);
    EXPECT_TRUE(controller->GetAllKActors().Contains(birdCopy->GetId()));
    // The three originals plus the kid's and the bird's copies; the box below the kid is not
    // copied.
    EXPECT_EQ(controller->GetAllKActors().size(), 5u);
    // The programs say the same under new ids, each copy its original's.
    EXPECT_EQ(WithoutIds(copy->eventsData), WithoutIds(kid->eventsData));
    EXPECT_NE(copy->eventsData[0].blocksData->at(1).id, "k1");
    EXPECT_EQ(WithoutIds(birdCopy->eventsData), WithoutIds(bird->eventsData));
    EXPECT_NE(birdCopy->eventsData[0].blocksData->at(1).id, "b1");
    // The original stack is as it was.
    EXPECT_EQ(kid->GetParentInfo().kActor.get(), box);
    EXPECT_EQ(Util::detail::ChildOf(kid), bird);
}

TEST_F(ActorsAndScenes, RemovingAnActorTakesItsStackAndEveryHandOverToIt) {
    KActor* other = Actor("other", {-3.0f, 0.0f, 2.0f}, "Box");
    // Names the bird, not the kid, so this hand-over goes only if the removal follows the whole
    // stack.
    other->eventsData = {
        Program(KEventType::onEnterScene, {Then("t", "bird", {Block("w", "wait")})})};
    KActor* shown = Actor("shown", {3.0f, 0.0f, 2.0f}, "Box");
    // The tabs set next stand for this actor's programs because it is current. Choosing the kid
    // saves them onto it, where the size check finds the head and two hand-overs; choosing it
    // again puts them back in the editor.
    controller->SetCurrentKActor(shown);
    editor->tabs = {
        Program(KEventType::onEnterScene, {Then("t2", "bird", {}), Then("t3", "x", {})}),
        Program(KEventType::onActorClicked, {})};
    controller->SetCurrentKActor(kid);
    ASSERT_EQ(shown->eventsData[0].blocksData->size(), 3u);
    controller->SetCurrentKActor(shown);

    controller->RemoveKActor(*kid);

    EXPECT_FALSE(controller->GetAllKActors().Contains("kid"));
    EXPECT_FALSE(controller->GetAllKActors().Contains("bird"));
    EXPECT_EQ(Booms(), 2u);
    EXPECT_EQ(controller->GetCurrentKActor(), shown);
    EXPECT_EQ(editor->removedThenTargets, (std::vector<std::string>{"kid", "bird"}));
    // The shown program lost its hand-over in the editor; the other actor's, kept on it.
    EXPECT_EQ(editor->tabs[0].blocksData->size(), 2u);
    // Just the EVENT head is left, as the hand-over went together with the wait block in its body.
    // In the tabs the one to x survives beside the head.
    EXPECT_EQ(other->eventsData[0].blocksData->size(), 1u);

    controller->SetCurrentKActor(box);
    // Here the removed actor is the current one, so the selection ends empty and the workspace is
    // blocked.
    controller->RemoveKActor(*box);
    EXPECT_EQ(controller->GetCurrentKActor(), nullptr);
    EXPECT_TRUE(editor->blocking);
}

TEST_F(ActorsAndScenes, ANewSceneCopiesTheStageWithoutPrograms) {
    controller->SetCurrentKActor(kid);
    KScene* first = controller->GetCurrentKScene();
    first->LoadSkyBox("Night");
    controller->AddScene();

    KScene* added = controller->GetCurrentKScene();
    ASSERT_NE(added, first);
    EXPECT_EQ(controller->GetAllKScene().size(), 2u);
    EXPECT_EQ(added->GetIndex(), 1);
    EXPECT_EQ(screen->sceneNumber, 1);
    EXPECT_EQ(added->GetAllKActor().size(), 3u);
    for (const auto& entry : added->GetAllKActor()) {
        EXPECT_FALSE(first->GetAllKActor().Contains(entry.id));
        EXPECT_TRUE(entry.actor->eventsData.empty());
    }
    // The kid was current before, so its counterpart should be current now: a KBody that still
    // carries a Bird.
    KActor* current = controller->GetCurrentKActor();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->prefabName, "KBody");
    EXPECT_EQ(Util::detail::ChildOf(current)->prefabName, "Bird");
    // The new scene shows its own actor's empty tabs; the first kept the kid's programs.
    EXPECT_EQ(editor->tabs.size(), 2u);
    EXPECT_FALSE(editor->tabs[0].blocksData->size() > 1);
    EXPECT_EQ(kid->eventsData.size(), 2u);
}

TEST_F(ActorsAndScenes, WithoutAnEditorOnScreenSelectingAndSavingLosesNoProgram) {
    // With no editor there are no tabs to export when the selection changes, and the programs kept
    // on the actors must not be overwritten with an empty list.
    controller->SetBlockEditor(nullptr);
    const std::vector<KEvent> kids = kid->eventsData;
    controller->SetCurrentKActor(kid);
    controller->SetCurrentKActor(bird);
    controller->SaveCurrentKActorsBlockData();
    EXPECT_EQ(kid->eventsData, kids);
    EXPECT_EQ(WithoutIds(bird->eventsData)[0].blocksData->size(), 2u);
}

TEST_F(ActorsAndScenes, SelectingTheCurrentSceneAgainLeavesTheTabsAlone) {
    controller->SetCurrentKActor(kid);
    // Emptied as a marker: loading the kid's programs again would fill the tabs.
    editor->tabs.clear();
    controller->SelectScene("scene-1");
    EXPECT_TRUE(editor->tabs.empty());
}

TEST_F(ActorsAndScenes, ActorsWalkOnTheGroundOfTheSceneShown) {
    // How far east the walkable mesh reaches.
    auto eastEdge = [] {
        // Asks for a path to x = 9.5 and takes its last corner, which is where the mesh ends if
        // the goal lies beyond it. No path at all counts as 0.
        engine::NavPath path;
        engine::Engine::Current().navigation().CalculatePath({0, 0, 0}, {9.5f, 0, 0}, path);
        return path.corners.empty() ? 0.0f : path.corners.back().x;
    };
    LoadScene("scene-2")->LoadTerrian("Sand");  // 16 wide, where the grass is 20
    // Measured from the middle, sand reaches about 8 and grass about 10, so 9.5 lies on the grass
    // but off the sand. The bounds 8.5 and 9.0 allow for a mesh that stops short of the edge.
    ASSERT_LT(eastEdge(), 8.5f);

    controller->SelectScene("scene-1");
    EXPECT_GT(eastEdge(), 9.0f);
    controller->SelectScene("scene-2");
    EXPECT_LT(eastEdge(), 8.5f);
}

TEST_F(ActorsAndScenes, TheOnlySceneCannotBeRemoved) {
    controller->RemoveScene("scene-1");
    EXPECT_EQ(controller->GetAllKScene().size(), 1u);

    controller->AddScene();
    // The name is copied, since the scene object it comes from is about to be removed.
    const std::string added = controller->GetCurrentKScene()->gameObject()->name;
    controller->RemoveScene(added);
    EXPECT_EQ(controller->GetAllKScene().size(), 1u);
    EXPECT_EQ(controller->GetCurrentKScene()->gameObject()->name, "scene-1");
}

TEST_F(ActorsAndScenes, ADroppedRecordBlockDeletesItsClipOnlyWhenNoOtherBlockNamesIt) {
    bird->eventsData = {
        Program(KEventType::onEnterScene, {Block("r1", "record", {{"WAVE_ID", "clip"}})})};
    controller->SetCurrentKActor(kid);
    // The kid shows a copy of the bird's record block.
    editor->tabs = {
        Program(KEventType::onEnterScene, {Block("r2", "record", {{"WAVE_ID", "clip"}})})};
    // The block pointer is this token's address, so the token has to outlive both drops.
    BlockToken copied;
    Zodur::Block* dropped = editor->Show(copied, {editor->tabs[0].blocksData->at(1), false, {}});

    Zodur::EventBus::GetInstance().dragEnd.Send({dropped, true});
    EXPECT_TRUE(deletedClips.empty());
    EXPECT_EQ(sounds->heard.back(), "effect 4006");

    // The same drop with the bird's block gone now deletes the clip, although r2 is still in the
    // shown tabs: the dropped block does not count as another user.
    bird->eventsData.clear();
    Zodur::EventBus::GetInstance().dragEnd.Send({dropped, true});
    EXPECT_EQ(deletedClips, std::vector<std::string>{"clip"});
}

TEST_F(ActorsAndScenes, ADressedActorShowsItsCharactersOwnIcon) {
    LoadScene("s1");
    auto icon = std::make_shared<engine::Sprite>();
    // Added after the controller was made, yet found, because the fixture's dressIcon looks in
    // this map when it is called.
    dressIcons["Pelko 2"] = icon;
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    KActor* dressed =
        controller->AddKActor("KBody", "a1", "Pelko 2", glm::vec3(0.0f), glm::vec3(1.0f), upright);
    ASSERT_TRUE(dressed);
    EXPECT_EQ(dressed->GetActorIcon(), icon);
    // A character whose icon is gone leaves the actor without one, quietly.
    KActor* other =
        controller->AddKActor("KBody", "a2", "Pelko 3", glm::vec3(1.0f), glm::vec3(1.0f), upright);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetActorIcon(), nullptr);
    EXPECT_EQ(LogCount("LoadDressPreviewIcon"), 0);
}

}  // namespace
}  // namespace creation_test
