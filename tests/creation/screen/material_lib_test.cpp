// The material library on the built screen, used through the harness's
// pointer as a child uses it: cells dragged sideways out of the list onto
// the ground (placed where they land, within the ground's limits), onto the
// sky (at the back limit), over the editor's strip (nothing) and into a full
// scene (refused); ground and sky exchanged by a tap or a drop; a vertical
// drag scrolls instead; the cells' fading while the child removes actors; and
// the character shelf built from a project with characters of its own.
#include "creation/screen/library/material_lib.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "creation/screen/library/material_cells.h"
#include "creation/screen/library/ui_character_panel.h"
#include "creation/screen/play/play_controls.h"
#include "editor/host/zodur_wrapper.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "framework/core/scene_controller.h"
#include "projects/material_lib_manager.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "tests/creation/screen/screen_fixture.h"

namespace creation_test {
namespace {

using Zorvat::Def::ActorBaseInfo;

// The record is shared with the library, not copied for it. That is why the tests can read a
// cleared isNewCreate back from their own list after a drop.
std::shared_ptr<ActorBaseInfo> Character(const std::string& name, bool isNew = false) {
    auto record = std::make_shared<ActorBaseInfo>();
    record->name = name;
    record->isNewCreate = isNew;
    return record;
}

// Each test opens the library on the built screen, drags or taps cells with the harness's pointer,
// and then reads the outcome from the controller's actor table, the ground and sky of the current
// scene, and the list of sounds heard.
class MaterialLibTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The names are those the two fixed cells look up, in lower case. Only the second is
        // marked new, so that losing the mark can be seen.
        characters.actors = {Character("default0"), Character("default1", true)};
        // The manager is given the address of a member of this fixture, so later changes to the
        // list reach the library without another call.
        MaterialLibManager::Instance().SetMaterailLibInfo(&characters);
        lib = KComponents::GetInstance()->GetMaterialLib();
        ASSERT_NE(lib, nullptr);
        ASSERT_FALSE(lib->GetActive());  // the editor comes first
        KComponents::GetInstance()->GetRightPanel()->SwitchActivePanel();
        ASSERT_TRUE(lib->GetActive());
        h.Frames(2);
        // Forgets what opening the library may have played, so that the counts in the tests start
        // from zero.
        sounds->heard.clear();
    }
    void TearDown() override {
        // Must come before the fixture dies, or the manager would keep a pointer to a destroyed
        // member.
        MaterialLibManager::Instance().SetMaterailLibInfo(nullptr);
        ScreenFixture::TearDown();
    }

    engine::GameObject& Cell(const std::string& name) {
        engine::GameObject* cell = engine::GameObject::Find(name);
        // ADD_FAILURE records the failure but does not end the test, and a reference cannot be
        // null. The library's own object stands in, so the test fails with a message instead of
        // crashing.
        if (!cell) ADD_FAILURE() << "no cell " << name;
        return cell ? *cell : *lib->gameObject();
    }
    static glm::vec2 OnScreen(glm::vec3 world) {
        // The depth is dropped and only the pixel position is kept, so the pointer can be aimed at
        // any point of the stage.
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // Pulled out sideways, carried to the screen point and let go there.
    void DragTo(engine::GameObject& cell, glm::vec2 to) {
        // The first 40 pixels go straight sideways. That is 90 degrees from the vertical, well
        // past the 30 at which a cell leaves the list, so the gesture cannot turn into scrolling.
        h.PressAt(cell);
        h.MoveBy({-40.0f, 0.0f}, 2);
        // A stop halfway gives the drag image a move on the way, before the one that reaches the
        // goal.
        h.MoveTo(glm::mix(h.pointerPosition(), to, 0.5f));
        h.MoveTo(to);
        h.Release();
        h.Frame();
    }
    KActor* Newest() {
        const KActorTable& actors = controller->GetAllKActors();
        // Relies on the table keeping the order in which actors were added. The empty case is
        // caught first because there is no entry before end() then.
        return actors.empty() ? nullptr : (actors.end() - 1)->actor.get();
    }
    // Looked up on every call, since the ground belongs to whichever scene is current.
    KTerrain& Ground() { return *controller->GetCurrentKScene()->GetTerrainController(); }
    static int Count(const std::string& name) {
        int count = 0;
        // The drag image bears the name of its cell, so one left behind would show up as a second
        // object of that name.
        for (engine::GameObject* o : engine::GameObject::AllObjects(true)) count += o->name == name;
        return count;
    }
    int Heard(const std::string& what) {
        return static_cast<int>(std::count(sounds->heard.begin(), sounds->heard.end(), what));
    }

    // Declared in the fixture so that it outlives every use the manager makes of its address
    // between SetUp and TearDown.
    Zorvat::Def::MaterialLibInfo characters;
    MaterialLib* lib = nullptr;
};

TEST_F(MaterialLibTest, ACharacterDroppedOnTheGroundStandsWhereItLandsFacingTheViewer) {
    const glm::vec3 target{1.5f, 0.0f, 2.0f};
    DragTo(Cell("Default1"), OnScreen(target));

    KActor* actor = Newest();
    ASSERT_NE(actor, nullptr) << h.LogText();
    EXPECT_EQ(controller->GetAllKActors().size(), 1u);
    EXPECT_EQ(actor->dressName, "default1");
    EXPECT_EQ(actor->prefabName, "KBody");
    // The object gets a fresh id for its name and not that of its template or cell.
    EXPECT_TRUE(engine::IsGuid(actor->gameObject()->name));
    const glm::vec3 at = actor->transform().position();
    // The landing point went through screen coordinates and back, so x and z get a tolerance. The
    // height is set to the ground and is compared as it is.
    EXPECT_NEAR(at.x, target.x, 0.05f);
    EXPECT_NEAR(at.z, target.z, 0.05f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_NEAR(actor->transform().localScale().x, 1.125f, 1e-5f);
    // An actor faces along its own z axis. Half a turn about the vertical takes (0, 0, 1) to (0,
    // 0, -1).
    const glm::vec3 forward = actor->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);  // turned half round, toward the camera
    EXPECT_EQ(controller->GetCurrentKActor(), actor);
    EXPECT_FALSE(characters.actors[1]->isNewCreate);  // placed once: no longer new
    // 3002 is played when the cell is pulled out and 3003 when it is dropped on the stage. The
    // other tests tell the two apart by this.
    EXPECT_EQ(Heard("effect 3002"), 1);
    EXPECT_EQ(Heard("effect 3003"), 1);
    EXPECT_EQ(Count("Default1"), 1);  // the drag image went
}

TEST_F(MaterialLibTest, DropsAgainstALimitOrOnTheSkyArePushedOffTheLimitByTheBodyRadius) {
    // The aims are worked out from the scene's own limits, so the cases stay right if the ground
    // changes size.
    const TerrainVerticalBoundaryPosition limits = Ground().GetBoundaryVerticalPosition();
    struct Case {
        const char* what;
        glm::vec3 aim;  // a point the pointer lies over
        float z;        // where the actor's feet go before its radius
        float push;     // +1 off the front limit, -1 off the back one, 0 none
    } cases[] = {
        {"in front of the front limit", {-1.0f, 0.0f, limits.front.z - 3.0f}, limits.front.z, 1},
        {"behind the back limit", {0.5f, 0.0f, limits.back.z + 2.0f}, limits.back.z, -1},
        {"on the sky", {-2.0f, 5.0f, 12.0f}, limits.back.z, -1},
        {"inside the limits, after a clamped drop", {2.0f, 0.0f, 0.0f}, 0.0f, 0},
    };
    // The actors of earlier cases stay on the stage. Their x values of -1, 0.5, -2 and 2 keep them
    // apart, and the case inside the limits comes last to show that a clamped drop leaves no push
    // behind for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = controller->GetAllKActors().size();
        DragTo(Cell("Default0"), OnScreen(c.aim));
        ASSERT_EQ(controller->GetAllKActors().size(), before + 1) << h.LogText();
        KActor* actor = Newest();
        // Read from the placed actor, because the distance from the limit depends on its body.
        const float radius = actor->GetRaycasterHandler()->GetBodyRadius();
        ASSERT_GT(radius, 0.0f);
        const glm::vec3 at = actor->transform().position();
        // With a back limit at 6 and a radius of 0.5, for instance, the actor would stand at 6 -
        // 0.5 = 5.5. At a front limit of -6 it would be -5.5.
        EXPECT_NEAR(at.z, c.z + c.push * radius, 0.05f);
        EXPECT_GE(at.z, limits.front.z);
        EXPECT_LE(at.z, limits.back.z);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        EXPECT_NEAR(at.x, c.aim.x, 0.05f);
    }
}

TEST_F(MaterialLibTest, APropAndASpriteArePlacedFromTheirTemplatesUndressed) {
    DragTo(Cell("BoxItem"), OnScreen({-2.0f, 0.0f, 1.0f}));
    DragTo(Cell("BirdItem"), OnScreen({2.0f, 0.0f, 1.0f}));
    ASSERT_EQ(controller->GetAllKActors().size(), 2u) << h.LogText();
    const KActorTable& actors = controller->GetAllKActors();
    // The first entry is the first one dropped and the last entry the second, which also checks
    // the order Newest relies on.
    EXPECT_EQ(actors.begin()->actor->prefabName, "Box");
    EXPECT_EQ(Newest()->prefabName, "Bird");
    // A dress name belongs to characters only. Props and sprites must leave it empty.
    EXPECT_TRUE(Newest()->dressName.empty());
}

TEST_F(MaterialLibTest, ADropOverTheEditorsStripPlacesNothingAndPlaysNoDropSound) {
    Zodur::ZodurWrapper& editor = *KComponents::GetInstance()->GetZodurWrapper();
    // The left edge of the strip in screen pixels. On a screen 1000 wide, an editor of width 300
    // at scale 1.5 covers 450 pixels and begins at 550, so the drop would fall at 580.
    const float strip = engine::Screen::width() - editor.GetWidth() * editor.GetScaleFactor();
    DragTo(Cell("Default0"), {strip + 30.0f, engine::Screen::height() * 0.5f});
    EXPECT_EQ(controller->GetAllKActors().size(), 0u);
    // The cell was pulled out as usual. Only the drop is refused, so its sound is the one missing.
    EXPECT_EQ(Heard("effect 3002"), 1);
    EXPECT_EQ(Heard("effect 3003"), 0);
}

TEST_F(MaterialLibTest, AFullSceneRefusesTheDropWithTheDeleteEffectWhereTheImageStood) {
    // 29 boxes in a row at z 4, from x -3 to 2.6, clear of the drop point at the origin. With the
    // character dropped next the scene holds 30, the most it takes.
    for (int i = 0; i < 29; ++i)
        controller->AddKActor("Box", {i * 0.2f - 3.0f, 0.0f, 4.0f}, glm::vec3(1.0f),
                              glm::quat(1, 0, 0, 0));
    const glm::vec2 drop = OnScreen({0.0f, 0.0f, 0.0f});
    DragTo(Cell("Default0"), drop);  // the thirtieth is still welcome
    ASSERT_EQ(controller->GetAllKActors().size(), 30u);
    sounds->heard.clear();

    // The same gesture as DragTo but without its closing frame, so that the effect is looked at
    // right after the release.
    h.PressAt(Cell("Default0"));
    h.MoveBy({-40.0f, 0.0f}, 2);
    h.MoveTo(drop);
    h.Release();
    EXPECT_EQ(controller->GetAllKActors().size(), 30u);
    engine::GameObject* effect = engine::GameObject::Find("DeleteAnimation");
    ASSERT_NE(effect, nullptr);
    const glm::vec3 at = effect->transform().position();
    // The effect is placed in screen pixels, which is why its position can be compared with the
    // drop point directly.
    EXPECT_NEAR(at.x, drop.x, 1.0f);
    EXPECT_NEAR(at.y, drop.y, 1.0f);
    // The complete list in order: the pull-out, then the two sounds of the refusal, with no drop
    // sound 3003 among them.
    EXPECT_EQ(sounds->heard,
              (std::vector<std::string>{"effect 3002", "effect 4006", "effect 3013"}));
    h.RunFor(0.6);
    EXPECT_EQ(engine::GameObject::Find("DeleteAnimation"), nullptr);  // the effect fades and goes
}

TEST_F(MaterialLibTest, TappingACharacterPropOrSpriteCellPlacesNothing) {
    // One cell of each kind that is placed as an actor. Ground and sky cells do react to a tap and
    // have their own test.
    for (const char* cell : {"Default0", "BoxItem", "BirdItem"}) h.Tap(Cell(cell));
    EXPECT_EQ(controller->GetAllKActors().size(), 0u);
    EXPECT_TRUE(sounds->heard.empty());
}

TEST_F(MaterialLibTest, ACharacterTheLibraryHasNoRecordOfIsRefused) {
    // The fixed cell stays on the shelf and can still be dragged. Only the search for its name at
    // the drop finds nothing.
    characters.actors.clear();
    DragTo(Cell("Default0"), OnScreen({0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(controller->GetAllKActors().size(), 0u);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "no character default0"));
}

TEST_F(MaterialLibTest, GroundAndSkyAreExchangedByATapAndByADropAnywhereOutsideTheStrip) {
    KScene& scene = *controller->GetCurrentKScene();
    const std::string before = Ground().GetTerrainObject()->name;
    h.Tap(Cell("SandItem"));
    EXPECT_EQ(Ground().GetTerrainObject()->name, "Sand");
    // Had the scene started on sand, the check above would have proved nothing.
    EXPECT_NE(before, "Sand");
    EXPECT_EQ(Heard("effect 4001"), 1);
    h.Tap(Cell("SandItem"));  // already shown: nothing changes but the sound
    EXPECT_EQ(Ground().GetTerrainObject()->name, "Sand");
    EXPECT_EQ(Heard("effect 4001"), 2);

    sounds->heard.clear();
    // The bare corner of the screen is enough, as ground and sky cover the whole scene and need no
    // landing point. Only the editor's strip is excluded.
    DragTo(Cell("SunsetItem"), {40.0f, 40.0f});  // not over the sky: no ray test
    ASSERT_TRUE(scene.GetKSky()->GetSkyTexture());
    EXPECT_EQ(scene.GetKSky()->GetSkyTexture()->name, "Sunset");
    // A drop exchanges the sky without sound 4001, which belongs to the tap.
    EXPECT_EQ(sounds->heard, std::vector<std::string>{"effect 3002"});
    // A ground dropped on the sky still becomes the ground: the kind of the cell decides, not what
    // lies under the pointer.
    DragTo(Cell("GrassItem"), OnScreen({0.0f, 5.0f, 12.0f}));
    EXPECT_EQ(Ground().GetTerrainObject()->name, "Grass");
    EXPECT_EQ(controller->GetAllKActors().size(), 0u);
}

TEST_F(MaterialLibTest, OnlyADragMoreThanThirtyDegreesFromTheVerticalPullsACellOut) {
    engine::ScrollRect& list = *lib->scrollView;
    // One angle on each side of the limit, so a change of even two degrees in the threshold makes
    // a case fail.
    for (float degrees : {29.0f, 31.0f}) {
        SCOPED_TRACE(degrees);
        const float radians = glm::radians(degrees);
        h.PressAt(Cell("GrassItem"));
        // The angle is measured from the vertical, so the sine goes sideways. For 29 degrees the
        // move is about (-19.4, 35.0) and for 31 about (-20.6, 34.3), both 40 pixels long.
        h.MoveBy({-std::sin(radians) * 40.0f, std::cos(radians) * 40.0f});
        // Read while the finger is still down, because the release ends both kinds of drag.
        // Exactly one of cell and list must have taken the gesture.
        const bool pulledOut = Cell("GrassItem").GetComponent<MaterialItem>()->isDragging;
        EXPECT_EQ(pulledOut, degrees > 30.0f);
        EXPECT_EQ(list.dragging(), degrees <= 30.0f);
        h.MoveBy({0.0f, 10.0f});
        h.Release();
        h.Frames(2);
    }
    EXPECT_EQ(controller->GetAllKActors().size(), 0u);
    // Two gestures but one pull-out sound, from the 31 degree case.
    EXPECT_EQ(Heard("effect 3002"), 1);
}

TEST_F(MaterialLibTest, CellsDimAndTakeNoDragsWhileTheChildRemovesActors) {
    auto* cell = Cell("Default0").GetComponent<ActorMaterialItem>();
    controller->EnterRemoving();
    // Longer than the fade of 0.2 seconds, so the alpha has reached its end value.
    h.RunFor(0.3);
    EXPECT_FALSE(cell->performInteractable);
    EXPECT_NEAR(cell->canvasGroup->alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(KComponents::GetInstance()->GetMaterialLibMask()->activeSelf());
    // Even a drag that reaches the cell through the mask places nothing.
    engine::PointerEventData drag;
    // A purely sideways movement, which would pull the cell out in editing. The handler is called
    // directly because the mask keeps the pointer from the cell.
    drag.delta = {-20.0f, 0.0f};
    cell->OnBeginDrag(drag);
    EXPECT_FALSE(cell->isDragging);

    controller->EnterEditing();
    h.Frame();
    EXPECT_LT(cell->canvasGroup->alpha, 1.0f);  // fading back over 0.2 seconds
    h.RunFor(0.3);
    EXPECT_NEAR(cell->canvasGroup->alpha, 1.0f, 1e-4f);
    EXPECT_TRUE(cell->performInteractable);
    EXPECT_FALSE(KComponents::GetInstance()->GetMaterialLibMask()->activeSelf());
}

TEST_F(MaterialLibTest, TheLibraryHidesOneScreenWidthRightAndItsCloseButtonBringsTheEditorBack) {
    engine::RectTransform& rect = *engine::RectTransform::Of(*lib->gameObject());
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0.0f);
    h.Tap(*lib->closeButton->gameObject());
    EXPECT_FALSE(lib->GetActive());
    EXPECT_TRUE(KComponents::GetInstance()->GetZodurWrapper()->GetActive());
    const float scale = KComponents::GetInstance()->GetWSCanvas()->scaleFactor();
    // Anchored positions are in canvas units, so the pixel width is divided by the canvas scale. A
    // screen 1920 pixels wide at scale 2 moves the panel by 960.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, engine::Screen::width() / scale);
    EXPECT_EQ(Heard("effect 4002"), 0);  // from the library to the editor: silent
    h.Tap(*engine::GameObject::Find("MaterialLibButton"));
    EXPECT_TRUE(lib->GetActive());
    EXPECT_EQ(Heard("effect 4002"), 1);
}

// ---- the character shelf ----

class CharacterShelfTest : public MaterialLibTest {
  protected:
    // Finds the panel by name and uses it without a check, so it works only while the library is
    // open on the screen.
    UICharacterPanel& Shelf() {
        return *engine::GameObject::Find("CharacterPanel")->GetComponent<UICharacterPanel>();
    }
    // Follows the order of the children in the grid, which is the order on the shelf. The add
    // button is a child too and has to stay last.
    std::vector<std::string> CellNames() {
        std::vector<std::string> names;
        engine::Transform& grid = Shelf().transform();
        for (int i = 0; i < grid.childCount(); ++i)
            names.push_back(grid.GetChild(i)->gameObject()->name);
        return names;
    }
};

TEST_F(CharacterShelfTest, AProjectsOwnCharactersFollowTheFixedCellsInOrderWithTheirBadges) {
    EXPECT_EQ(CellNames(),
              (std::vector<std::string>{"Default0", "Default1", "AddCharacterButton"}));
    EXPECT_EQ(Cell("Default0").GetComponent<ActorMaterialItem>()->itemName, "default0");
    EXPECT_EQ(Cell("Default1").GetComponent<ActorMaterialItem>()->itemName, "default1");

    engine::RectTransform& list = *lib->scrollView->content.get();
    const float shortList = list.rect().height;
    // Ids made on the spot also serve as names, so no earlier run can have left an icon file for
    // them.
    const std::string first = engine::NewGuid(), second = engine::NewGuid(),
                      third = engine::NewGuid();
    // A new project of its own gives an empty icon folder. The root has to be set before the icon
    // is saved and before Init looks for it.
    PathHelper::SetCurrentRootPath(PathHelper::ProjectPath(engine::NewGuid()));
    engine::Texture2D icon(8, 12);
    // The icon is found by the character's name, so only the second one has a file. The odd size
    // of 8 by 12 lets the width check below recognise it.
    ASSERT_TRUE(TextureTool::SaveTexture(icon, PathHelper::ActorsIconPath() + second + ".png"));
    characters.actors.push_back(Character(first, true));
    characters.actors.push_back(Character(second, false));
    characters.actors.push_back(Character(third, true));
    Shelf().Init(characters.actors);
    Shelf().Init(characters.actors);  // rebuilt, not added to

    EXPECT_EQ(CellNames(), (std::vector<std::string>{"Default0", "Default1", first, second, third,
                                                     "AddCharacterButton"}));
    // The grid and the list take their new height only when a frame is laid out.
    h.Frame();
    EXPECT_GT(list.rect().height, shortList + 100.0f);  // the list grew by a row of cells
    // Only the cells made from records are kept in items. The fixed two are not, so item i belongs
    // to record i + 2: item 0 to record 2, item 2 to record 4.
    ASSERT_EQ(Shelf().items.size(), 3u);
    const bool badges[] = {true, false, true};
    for (size_t i = 0; i < 3; ++i) {
        ActorMaterialItem& item = *Shelf().items[i];
        EXPECT_EQ(item.itemName, characters.actors[i + 2]->name);
        EXPECT_EQ(item.newLab->activeSelf(), badges[i]) << i;
        // A character without an icon file still gets its cell, just without a sprite.
        EXPECT_EQ(item.icon->sprite != nullptr, i == 1) << "only the second has an icon file";
    }
    ASSERT_TRUE(Shelf().items[1]->icon->sprite);
    EXPECT_EQ(Shelf().items[1]->icon->sprite->texture->width(), 8);

    // A made cell is dragged out like a fixed one, and loses its badge on the stage.
    h.Frames(2);
    DragTo(*Shelf().items[2]->gameObject(), OnScreen({0.0f, 0.0f, 1.0f}));
    // Stops the test if the drop failed, since the next line reads through the pointer.
    ASSERT_NE(Newest(), nullptr) << h.LogText();
    EXPECT_EQ(Newest()->dressName, third);
    EXPECT_FALSE(Shelf().items[2]->newLab->activeSelf());
    // The third character's record is number 4 in the list. Badge and record must change together,
    // or the next Init would bring the badge back.
    EXPECT_FALSE(characters.actors[4]->isNewCreate);
}

TEST_F(CharacterShelfTest, TheAddButtonSavesSetsTheFlagAndLeavesForTheDressUpRoomOnce) {
    int saves = 0;
    // Takes the place of the real saving. It counts the calls and reports success each time, as
    // ++saves is at least 1.
    Shelf().save = [&saves] { return ++saves > 0; };
    std::vector<std::string> loaded;
    // Registers an empty room that only notes its loading, so leaving can be tested without
    // building the real one.
    h.engine().scenes().Register("DressUp",
                                 [&loaded](engine::Scene&) { loaded.push_back("DressUp"); });
    engine::GameObject& add = Cell("AddCharacterButton");
    h.PressAt(add);
    h.Release();
    EXPECT_EQ(Heard("effect 4002"), 1);
    // Locked as soon as it is tapped, while the other scene has yet to load.
    EXPECT_FALSE(add.GetComponent<UIButton>()->interactable());
    // The locked button would swallow a tap, so the method is called directly to show that it also
    // guards itself.
    Shelf().EnterDress();  // a second tap while it leaves starts nothing
    // The change of scene happens some time after the tap, so the test waits for it, but not
    // without end.
    h.RunUntil([&] { return !loaded.empty(); }, 20);
    EXPECT_EQ(loaded, std::vector<std::string>{"DressUp"});
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(SceneController::GetInstance()->showMaterialPanel);
}

// Back from the dress-up room the screen opens on the library, once.
class FromDressUpTest : public ScreenFixture {
  protected:
    void SetUp() override {
        // Set before the base builds the screen, because the screen reads the flag while it opens.
        // Afterwards it would be too late.
        SceneController::GetInstance()->showMaterialPanel = true;
        ScreenFixture::SetUp();
    }
};

TEST_F(FromDressUpTest, TheScreenOpensOnTheLibraryAndClearsTheFlag) {
    EXPECT_TRUE(KComponents::GetInstance()->GetMaterialLib()->GetActive());
    EXPECT_FALSE(KComponents::GetInstance()->GetZodurWrapper()->GetActive());
    // Cleared once used, so that the next visit opens on the editor again, as MaterialLibTest
    // expects in its SetUp.
    EXPECT_FALSE(SceneController::GetInstance()->showMaterialPanel);
}

}  // namespace
}  // namespace creation_test
