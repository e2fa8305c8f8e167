// Touching and dragging actors on the stage through the pointer: selecting,
// taps in a run and while removing, dragging within the ground's bounds and
// snapping into another actor's carrying point.
#include <gmock/gmock.h>

#include "engine/audio/mixer.h"
#include "engine/files/paths.h"
#include "engine/files/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/core/global_config.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_point_controller.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_surfaces.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Moves a simulated pointer over a stage with a real camera, ground and actors, and reads the
// effects from the actors' point links, their positions and the lists kept by a fake controller.
// SetUp builds the stage once per test, Add places actors on it, and ScreenOf turns world points
// into the pixels that the harness presses and moves to. Selection and panel calls, clicks, picks
// and removals show up in `controller`; carrying shows up in the kActorPointController of both
// actors involved.
class ActorTouchTest : public StageFixture {
  protected:
    // The data directory, the silent audio device and the sound table are set before the base
    // class builds its stage. The event system and the camera's raycaster come after it, since the
    // camera is looked up there; together they carry pointer events to the actors' colliders.
    void SetUp() override {
        engine::Paths::SetDataDir(dir.path());
        engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>());
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(
            std::string("id,type,name,bundle,folder\n3005,EFFECT,grab,sounds,Audio/Effect/\n"
                        "4006,EFFECT,delete,sounds,Audio/Effect/\n"));
        StageFixture::SetUp();
        RegisterTerrainTemplates();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        camera = engine::Camera::main();
        camera->gameObject()->AddComponent<engine::PhysicsRaycaster>();
        // The camera stands at negative z, so a larger z is farther away, and an actor at z -3 is
        // closer to it than the boxes at z 0.
        camera->transform().SetPosition({0.0f, 3.0f, -10.0f});
        terrain = engine::Resources::InstantiateTemplate(TERRAIN_TEMPLATE, nullptr)
                      ->GetComponent<KTerrain>();
        // Editing is the starting status of every test here; those about runs and removing switch
        // it later.
        controller.SetProjectStatus(ProjectStatus::EDITING);
        h.Frame();
    }
    // The stage goes first, while the data directory is still set, and the path is reset only
    // then.
    void TearDown() override {
        StageFixture::TearDown();
        engine::Paths::SetDataDir({});
    }

    // Creates an unrotated actor at full size (glm::quat takes w first, so 1, 0, 0, 0 is no
    // rotation). The handler is given this test's terrain by hand, and one frame passes so that
    // the actor is ready for the pointer when the test goes on.
    KActor* Add(const char* resName, const char* id, glm::vec3 position) {
        KActor* actor = controller.CreateActor(resName, id, "", position, glm::vec3(1.0f),
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        actor->GetRaycasterHandler()->kTerrain = terrain;
        h.Frame();
        return actor;
    }
    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    // The finger on the actor's middle, moved in small steps to `to`, and lifted.
    void Drag(KActor* actor, glm::vec2 to) {
        // The press lands 0.3 above the actor's position, which lies at its foot.
        h.PressAt(ScreenOf(actor->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f)));
        // MoveBy takes a distance, so the way is measured from where the pointer is after the
        // press.
        const glm::vec2 from = h.pointerPosition();
        h.MoveBy(to - from, 12);
        h.Release();
    }

    static bool Plays(int sound) { return AudioEffectController::instance()->IsPlaying(sound); }
    // parentActorInfo is used in two roles. On a carrier, its point is the seat that others are
    // put on; on a carried actor, its kActor is the carrier. The carrier's own link to its
    // passenger is in childActorInfo.
    static engine::Transform& SeatOf(KActor* carrier) {
        return carrier->kActorPointController->parentActorInfo.point->transform();
    }
    static KActor* CarrierOf(KActor* actor) {
        return actor->kActorPointController->parentActorInfo.kActor.get();
    }
    // Gives the points a highlight object to show. It is called before the actors are added, and
    // Lit relies on it, because it reads highLight without a null check.
    void LightPoints() {
        controller.pointHighlightPrefab = std::make_shared<engine::ObjectTemplate>(
            engine::ObjectTemplate{"ring", [] { return engine::GameObject::Create("ring"); }});
    }
    static bool Lit(KActor* carrier) {
        return carrier->kActorPointController->parentActorInfo.point->highLight->activeSelf();
    }

    fixtures::TempDir dir;
    stage_testing::FakeGameController controller{pool};
    engine::Camera* camera = nullptr;
    KTerrain* terrain = nullptr;
    // An alias of the controller's list, so it has to be declared after `controller`. Entries pile
    // up over the whole test and are never cleared between taps.
    std::vector<std::string>& panel = controller.interactionPanel;
};

TEST_F(ActorTouchTest, ATapSelectsAnActorAndASecondTapOnlyShowsItsPanel) {
    KActor* box = Add("Box", "box", {-2.0f, 0.0f, 0.0f});
    Add("Box", "other", {2.0f, 0.0f, 0.0f});
    const glm::vec2 onBox = ScreenOf({-2.0f, 0.4f, 0.0f});
    h.Tap(onBox);
    EXPECT_EQ(controller.GetCurrentKActor(), box);
    h.Tap(onBox);
    // The first tap selects the box, which gives "hide", and then gives "show"; the second finds
    // it already selected and adds only "show".
    EXPECT_THAT(panel, ::testing::ElementsAre("hide", "show", "show"));
}

// One row of the status table. The name is both the test's name and what is printed on failure.
struct StatusCase {
    const char* name;
    ProjectStatus status;
    bool pickOpen;
    std::vector<std::string> clicked, picked;
    bool removed;
    // Without this googletest would print the parameter as raw bytes.
    friend void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }
};

class ActorTapStatusTest : public ActorTouchTest,
                           public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ActorTapStatusTest, ATapDoesWhatTheStatusAsks) {
    const StatusCase& tap = GetParam();
    Add("Box", "box", {0.0f, 0.0f, 0.0f});
    std::vector<std::string> picked;
    if (tap.pickOpen)
        controller.pickingCallback = [&picked](const std::optional<std::string>& value) {
            picked.push_back(value.value_or("<none>"));
        };
    controller.SetProjectStatus(tap.status);
    h.Tap(ScreenOf({0.0f, 0.4f, 0.0f}));
    EXPECT_EQ(controller.clickedActions, tap.clicked);
    EXPECT_EQ(picked, tap.picked);
    // No row selects the actor, not even the one in EDITING: the open pick takes the tap before it
    // can become a selection.
    EXPECT_EQ(controller.GetCurrentKActor(), nullptr);
    EXPECT_EQ(!controller.actors.Contains("box"), tap.removed);
}

// The lambda turns the row names into test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stage, ActorTapStatusTest,
    ::testing::Values(
        StatusCase{"ARunTellsTheStory", ProjectStatus::RUNNING, false, {"box"}, {}, false},
        StatusCase{"APickTakesTheActorsId", ProjectStatus::EDITING, true, {}, {"box"}, false},
        StatusCase{"RemovingDeletesIt", ProjectStatus::REMOVING, false, {}, {}, true},
        StatusCase{"ADebugRunIgnoresIt", ProjectStatus::DEBUGGING, false, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorTouchTest, AnUnclickableActorIgnoresTaps) {
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    box->GetRaycasterHandler()->SetClickable(false);
    h.Tap(ScreenOf({0.0f, 0.4f, 0.0f}));
    EXPECT_EQ(controller.GetCurrentKActor(), nullptr);
    // Not even "hide" is recorded, so the tap did not get as far as the selection.
    EXPECT_TRUE(panel.empty());
}

TEST_F(ActorTouchTest, ADraggedActorKeepsItsOffsetToTheFingerOverTheGroundAndOpensNoPanel) {
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    const glm::vec2 grabbed = ScreenOf({0.0f, 0.3f, 0.0f});
    const glm::vec2 to = ScreenOf({3.0f, 0.3f, 2.0f});
    // The drag begins at the first of the twelve steps, which is past the threshold.
    const glm::vec2 firstStep = (to - grabbed) / 12.0f;
    // With a shorter first step the drag could begin later, and the offset below would be measured
    // from the wrong finger position.
    ASSERT_GT(glm::length(firstStep), 10.0f);
    // The offset runs from the finger to the actor's foot at the moment the drag begins. The actor
    // has not moved by then, but the finger is already one step on, so the actor ends one twelfth
    // of the way short of the full distance. That is why x and z are only checked against 2 and 1
    // and the exact comparison is made in pixels.
    const glm::vec2 offset = ScreenOf({0.0f, 0.0f, 0.0f}) - (grabbed + firstStep);
    Drag(box, to);
    const glm::vec3 at = box->transform().position();
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_GT(at.x, 2.0f);
    EXPECT_GT(at.z, 1.0f);
    const glm::vec2 screen = ScreenOf(at);
    EXPECT_NEAR(screen.x, to.x + offset.x, 1.5f);
    EXPECT_NEAR(screen.y, to.y + offset.y, 1.5f);
    EXPECT_THAT(panel, ::testing::ElementsAre("hide"));
}

TEST_F(ActorTouchTest, ADragStartSoundsTheGrabAndARemovalTheRemoveSound) {
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Plays(KActorRaycasterHandler::GRAB_SOUND));
    h.PressAt(ScreenOf({0.0f, 0.3f, 0.0f}));
    h.MoveBy({40.0f, 0.0f});  // past the threshold: the drag begins
    EXPECT_TRUE(Plays(KActorRaycasterHandler::GRAB_SOUND));
    h.Release();
    EXPECT_FALSE(Plays(KActorRaycasterHandler::REMOVE_SOUND));
    controller.SetProjectStatus(ProjectStatus::REMOVING);
    // The drag may have shifted the box, so the place to tap is worked out from its current
    // position.
    h.Tap(ScreenOf(box->transform().position() + glm::vec3(0.0f, 0.4f, 0.0f)));
    EXPECT_FALSE(controller.actors.Contains("box"));
    // The sound goes on although its actor has already left the stage.
    EXPECT_TRUE(Plays(KActorRaycasterHandler::REMOVE_SOUND));
}

TEST_F(ActorTouchTest, ATapAfterADragOpensThePanelAgain) {
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    Drag(box, ScreenOf({2.0f, 0.3f, 0.0f}));
    EXPECT_THAT(panel, ::testing::ElementsAre("hide"));
    h.Tap(ScreenOf(box->transform().position() + glm::vec3(0.0f, 0.4f, 0.0f)));
    // The drag has already selected the box, so the tap adds "show" without another "hide".
    EXPECT_THAT(panel, ::testing::ElementsAre("hide", "show"));
}

TEST_F(ActorTouchTest, ADragStopsAtTheScreensLeftEdge) {
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    // The finger leaves the screen to the left at its old height, so only the sideways limit comes
    // into play.
    Drag(box, {-200.0f, ScreenOf({0.0f, 0.3f, 0.0f}).y});
    const float radius = box->GetRaycasterHandler()->GetBodyRadius();
    // The limit takes the body's radius as pixels.
    EXPECT_NEAR(ScreenOf(box->transform().position()).x, 2.0f * radius, 1.5f);
}

TEST_F(ActorTouchTest, TheTopOfAFullStackIsNotOfferedAndTheTopOfAShorterOneIs) {
    LightPoints();
    std::vector<KActor*> full, shorter;
    // Four actors make a full stack and three a shorter one. Those of a stack start at the same
    // spot and are then hung one by one on the seat of the one before.
    for (int i = 0; i < 4; ++i)
        full.push_back(Add("Box", ("f" + std::to_string(i)).c_str(), {-2, 0, 0}));
    for (int i = 0; i < 3; ++i)
        shorter.push_back(Add("Box", ("s" + std::to_string(i)).c_str(), {2, 0, 0}));
    for (auto* stack : {&full, &shorter})
        for (size_t i = 1; i < stack->size(); ++i)
            (*stack)[i]->SetParent(SeatOf((*stack)[i - 1]), false);
    h.Frame();
    // The count takes in the whole chain above the lowest box, not just its direct passenger:
    // three for a stack of four. It confirms the stack before the drag relies on it.
    ASSERT_EQ(Util::EngineHelper::GetChildCount(full[0]), 3);
    KActor* bird = Add("Bird", "bird", {0.0f, 0.0f, -3.0f});
    h.PressAt(ScreenOf(bird->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f)));
    h.MoveBy(ScreenOf(SeatOf(full[3]).position()) - h.pointerPosition(), 12);
    EXPECT_FALSE(Lit(full[3])) << "a fifth actor has no place on a full stack";
    // The same drag goes on to the other stack, where the bird would be the fourth actor and still
    // fits.
    h.MoveBy(ScreenOf(SeatOf(shorter[2]).position()) - h.pointerPosition(), 24);
    EXPECT_TRUE(Lit(shorter[2]));
    h.Release();
    EXPECT_EQ(CarrierOf(bird), shorter[2]);
}

TEST_F(ActorTouchTest, AnUndraggableActorStaysPut) {
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    box->GetRaycasterHandler()->SetDraggable(false);
    Drag(box, ScreenOf({3.0f, 0.3f, 2.0f}));
    // An exact comparison is right here, since nothing may have moved the box at all.
    EXPECT_EQ(box->transform().position(), glm::vec3(0.0f));
}

TEST_F(ActorTouchTest, ADragStopsAtTheBlockEditorAndAtTheGroundsBackLimit) {
    const float editor = 300.0f;
    controller.blockEditorScreenWidth = editor;
    KActor* box = Add("Box", "box", {0.0f, 0.0f, 0.0f});
    // The target lies behind the editor, 20 pixels from the right edge, and close to the top of
    // the screen, so one drag runs into both limits.
    Drag(box, {float(engine::Screen::width()) - 20.0f, float(engine::Screen::height()) - 5.0f});
    const glm::vec3 screen = camera->WorldToScreenPoint(box->transform().position());
    EXPECT_LE(screen.x, float(engine::Screen::width()) - editor + 1.0f);
    const float radius = box->GetRaycasterHandler()->GetBodyRadius();
    EXPECT_LE(box->transform().position().z, terrain->backendLimitPosition.z + 2 * radius + 0.05f);
    // Without this lower bound the limit above would also hold for a box that had never left z 0.
    EXPECT_GT(box->transform().position().z, 0.5f);
}

TEST_F(ActorTouchTest, ABirdDroppedOnABoxsSeatIsCarriedByIt) {
    KActor* box = Add("Box", "box", {-2.0f, 0.0f, 0.0f});
    KActor* bird = Add("Bird", "bird", {2.0f, 0.0f, 0.0f});
    PointMarker* seat = box->kActorPointController->parentActorInfo.point.get();
    ASSERT_NE(seat, nullptr);
    Drag(bird, ScreenOf(seat->transform().position()));
    // Being carried is recorded in three places that have to agree: the carrier's child link, the
    // bird's parent link and the parent of its transform.
    EXPECT_EQ(box->kActorPointController->childActorInfo.kActor.get(), bird);
    EXPECT_EQ(bird->kActorPointController->parentActorInfo.kActor.get(), box);
    EXPECT_EQ(bird->transform().parent(), &seat->transform());
    // The seats gathered as candidates during the drag are dropped once it ends.
    EXPECT_TRUE(bird->GetRaycasterHandler()->allParentPointMarkers.empty());
}

TEST_F(ActorTouchTest, AnActorWithoutARestingPointIsDraggedButNeverPutIntoASeat) {
    KActor* box = Add("Box", "box", {-2.0f, 0.0f, 0.0f});
    KActor* bird = Add("Bird", "bird", {2.0f, 0.0f, 0.0f});
    // The bird loses its resting points only after Add. It then has nothing to set on a seat,
    // although the seat itself is free.
    bird->kActorPointController->childPointConfigs.clear();
    Drag(bird, ScreenOf(SeatOf(box).position()));
    EXPECT_EQ(CarrierOf(bird), nullptr);
    EXPECT_EQ(box->kActorPointController->childActorInfo.kActor.get(), nullptr);
    EXPECT_LT(bird->transform().position().x, 0.0f) << "moved with the finger";
    EXPECT_TRUE(bird->GetRaycasterHandler()->allParentPointMarkers.empty());
}

TEST_F(ActorTouchTest, ABirdDraggedPastASeatStaysFree) {
    KActor* box = Add("Box", "box", {-2.0f, 0.0f, 0.0f});
    KActor* bird = Add("Bird", "bird", {2.0f, 0.0f, 0.0f});
    Drag(bird, ScreenOf({-4.0f, 0.3f, 2.0f}));
    EXPECT_EQ(box->kActorPointController->childActorInfo.kActor.get(), nullptr);
    EXPECT_EQ(bird->kActorPointController->parentActorInfo.kActor.get(), nullptr);
    // The flag is true only while a seat is on offer, so it has to be down again after a free
    // drop.
    EXPECT_FALSE(bird->GetRaycasterHandler()->GetIsBeingPlace());
}

TEST_F(ActorTouchTest, ABirdSweptThroughOneSeatToAnotherIsCarriedByTheSecond) {
    KActor* first = Add("Box", "first", {-3.0f, 0.0f, 0.0f});
    KActor* second = Add("Box", "second", {3.0f, 0.0f, 0.0f});
    KActor* bird = Add("Bird", "bird", {0.0f, 0.0f, -2.0f});
    const glm::vec2 firstSeat =
        ScreenOf(first->kActorPointController->parentActorInfo.point->transform().position());
    const glm::vec2 secondSeat =
        ScreenOf(second->kActorPointController->parentActorInfo.point->transform().position());
    h.PressAt(ScreenOf(bird->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f)));
    h.MoveBy(firstSeat - h.pointerPosition(), 12);
    // The bird is already on offer to the first seat here, before the finger lifts, so the second
    // move has to undo that and not merely choose a seat.
    EXPECT_TRUE(bird->GetRaycasterHandler()->GetIsBeingPlace());
    h.MoveBy(secondSeat - h.pointerPosition(), 24);
    h.Release();
    // No link may stay behind on the seat that was passed, or the first box would seem to carry a
    // bird that sits on the second.
    EXPECT_EQ(first->kActorPointController->childActorInfo.kActor.get(), nullptr);
    EXPECT_EQ(second->kActorPointController->childActorInfo.kActor.get(), bird);
    EXPECT_EQ(bird->kActorPointController->parentActorInfo.kActor.get(), second);
}

TEST_F(ActorTouchTest, AFingerBetweenTwoSeatsLightsBothUntilTheDragEnds) {
    controller.pointHighlightPrefab = std::make_shared<engine::ObjectTemplate>(
        engine::ObjectTemplate{"ring", [] { return engine::GameObject::Create("ring"); }});
    KActor* left = Add("Box", "left", {-1.0f, 0.0f, 0.0f});
    KActor* right = Add("Box", "right", {1.0f, 0.0f, 0.0f});
    KActor* bird = Add("Bird", "bird", {0.0f, 0.0f, -3.0f});
    engine::GameObject* leftLight =
        left->kActorPointController->parentActorInfo.point->highLight.get();
    engine::GameObject* rightLight =
        right->kActorPointController->parentActorInfo.point->highLight.get();
    ASSERT_TRUE(leftLight && rightLight);
    h.PressAt(ScreenOf(bird->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f)));
    // The target is halfway between the boxes at x -1 and 1: near enough to both seats to light
    // them, too far from either to be placed.
    h.MoveBy(ScreenOf({0.0f, 0.8f, 0.0f}) - h.pointerPosition(), 12);
    EXPECT_TRUE(leftLight->activeSelf());
    EXPECT_TRUE(rightLight->activeSelf());
    EXPECT_FALSE(bird->GetRaycasterHandler()->GetIsBeingPlace());
    h.Release();
    // Lifting the finger puts out both lights even though no seat took the bird.
    EXPECT_FALSE(leftLight->activeSelf());
    EXPECT_FALSE(rightLight->activeSelf());
    EXPECT_EQ(bird->kActorPointController->parentActorInfo.kActor.get(), nullptr);
}

// Checks the two area tests by themselves, without actors; the harness is there to give the screen
// a height.
TEST(ActorTouchAreasTest, TheHighlightAreaIsWiderThanThePickingArea) {
    engine::test::Harness screen;
    const float h = float(engine::Screen::height());
    struct Case {
        glm::vec2 offset;  // in screen heights
        bool highlight, picking;
    };
    // Both areas are rectangles around the point, with their edges included. On a screen 800
    // pixels high, picking reaches 30 pixels sideways and 50 up or down, the highlight 200 and
    // 150. The last row has a negative offset, which a comparison without the absolute distance
    // would let through.
    for (const Case& c : {Case{{0.0f, 0.0f}, true, true}, Case{{0.0375f, 0.0625f}, true, true},
                          Case{{0.04f, 0.0f}, true, false}, Case{{0.0f, 0.07f}, true, false},
                          Case{{0.25f, 0.1875f}, true, false}, Case{{0.26f, 0.0f}, false, false},
                          Case{{0.0f, -0.19f}, false, false}}) {
        // Both directions are scaled by the screen's height, so the areas keep their shape
        // whatever the width.
        const glm::vec2 finger = glm::vec2(500.0f, 300.0f) + c.offset * h;
        EXPECT_EQ(KActorRaycasterHandler::CheckPointInHighlightArea({500, 300}, finger),
                  c.highlight)
            << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(KActorRaycasterHandler::CheckPointInPickingArea({500, 300}, finger), c.picking)
            << c.offset.x << "," << c.offset.y;
    }
}

}  // namespace
