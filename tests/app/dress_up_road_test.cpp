// The dress-up room as a child meets it, by the harness's pointer: a project
// opened from the lobby, the room entered from the library's character shelf,
// hair, clothes and a jewel chosen by tabs and entries, the model turned by a
// drag, the look saved. The creation screen comes back with the project's new
// character on the shelf and its icon (a clear background, an opaque middle),
// and an actor of it dragged onto the ground wears exactly those parts. A lesson opened read-only
// keeps nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "creation/controller/game_controller.h"
#include "dressup/actor_dress_up_manager.h"
#include "engine/core/transform.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "framework/core/scene_manager.h"
#include "framework/ui/ui_manager.h"
#include "projects/path_helper.h"
#include "projects/qup_manager.h"
#include "projects/texture_tool.h"
#include "screens/dressup/dress_categories.h"
#include "screens/dressup/ui_custom_dress.h"
#include "screens/dressup/ui_dress_root.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"
#include "tests/app/app_walk.h"
#include "tests/fixtures/real_time.h"
#include "tests/fixtures/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Zorvat::Common::ProjectOperation;
using Zorvat::Common::QupManager;
using Zorvat::Common::SceneManager;
// This id is matched against the lobby tile's id and the loaded project's info.id, and it also
// names the project's folder under Data/Projects, so one string has to fit all three.
const std::string kPark = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
// The game object of the actor standing in the park carries this id as its name, which is how the
// test finds it.
const std::string kParkChild = "8c9d0e1f-2a3b-4c5d-9e6f-7a8b9c0d1e2f";

// Fixture that starts each test at the lobby with a fresh data folder. Its helpers go in order:
// OpenPark needs the project list, EnterRoom needs the creation screen, and Choose needs the room.
class DressUpRoadTest : public ::testing::Test {
  protected:
    // The data folder and the resolution are set before the first scene loads. The fixed pointer
    // positions in the tests count on the 1024 by 768 screen.
    void SetUp() override {
        engine::Paths::SetDataDir(data.path());
        engine::Screen::SetResolution(1024, 768);
        app::RegisterScenes();
        ASSERT_TRUE(engine::Scenes().LoadSceneAsync(SceneManager::START));
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return app_test::ProjectListReady(); }));
        h.Frames(3);
    }
    // A destructor body runs before the members are destroyed, so the data path is dropped while
    // the temporary folder still exists.
    ~DressUpRoadTest() override { engine::Paths::SetDataDir({}); }

    // Null when there is no current controller or when it is of another type; Editing relies on
    // this to answer false instead of failing.
    GameController* controller() {
        return dynamic_cast<GameController*>(IGameController::Current());
    }
    bool Editing() { return controller() && controller()->GetCurrentKScene(); }
    // A missing name records a failure and hands back UIRoot, so the caller still gets a reference
    // and the test runs on. UIRoot itself has to exist for that.
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_TRUE(found) << name;
        return found ? *found : *engine::GameObject::Find("UIRoot");
    }
    // Stays void, as the other helpers with ASSERT do: the macro returns from the enclosing
    // function without a value. If no tile has the id, nothing is tapped and the wait below
    // reports it.
    void OpenPark() {
        for (const auto& tile : app_test::ProjectListPage()->projectItems)
            if (tile->id == kPark) h.Tap(*tile->openProjectBtn->gameObject());
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return Editing(); }));
        h.Frames(3);
    }
    // By the add button of the library's character shelf.
    void EnterRoom() {
        h.Tap(Named("MaterialLibButton"));
        h.Frames(2);
        h.Tap(Named("AddCharacterButton"));
        // The room is not there as soon as the tap returns, so frames run until its component can
        // be found.
        ASSERT_TRUE(fixtures::RunFramesUntil(
            h, [&] { return engine::GameObject::FindObjectOfType<UICustomDress>() != nullptr; }));
        h.Frames(3);
    }
    // C is the list component that belongs to the tab, and entry counts from zero. The bound is
    // checked before indexing, so a shorter list fails the test instead of reading past its end.
    template <class C>
    void Choose(const char* tab, int entry) {
        h.Tap(Named(tab));
        C* list = engine::GameObject::FindObjectOfType<C>();
        ASSERT_TRUE(list);
        // Finding the list is not enough: it must also be visible, which shows that the tap really
        // switched to this tab.
        ASSERT_TRUE(list->gameObject()->activeInHierarchy()) << tab;
        ASSERT_LT(entry, static_cast<int>(list->listMain->items.size()));
        h.Tap(*list->listMain->items[entry]->gameObject());
    }
    // Body parts are looked up by a prefixed name, so "hair" finds "kid_hair". Null means the
    // actor has no such part.
    engine::GameObject* Part(engine::GameObject& actor, const std::string& type) {
        engine::Transform* part = actor.transform().Find("kid_" + type);
        return part ? part->gameObject() : nullptr;
    }
    // An absent part and a switched-off one both give the empty string, meaning not worn.
    // Otherwise the answer is the mesh name, such as "Hair_Short", and not the id "HAIR_01" that
    // the saved character holds.
    std::string Wears(engine::GameObject& actor, const std::string& type) {
        engine::GameObject* part = Part(actor, type);
        if (!part || !part->activeSelf()) return "";
        return part->GetComponent<engine::SkinnedMeshRenderer>()->meshName;
    }

    // Declared before the harness and so destroyed after it: the folder outlives everything the
    // harness still holds.
    fixtures::TempDir data;
    engine::test::Harness h;
};

TEST_F(DressUpRoadTest, AChildDressesACharacterSavesItAndPlacesIt) {
    OpenPark();
    // The park's child is dressed as its project's character "default0" when it opens.
    engine::GameObject* child = engine::GameObject::Find(kParkChild);
    ASSERT_TRUE(child);
    EXPECT_EQ(Wears(*child, "hair"), "Hair_Short");
    EXPECT_EQ(Wears(*child, "shirt"), "Shirt_Tee");
    const size_t before = QupManager::Instance().GetMaterailLibInfo().actors.size();
    EnterRoom();
    engine::GameObject* model = UIDressRoot::Instance()->model.get();
    ASSERT_TRUE(model);
    // The room opens on the first entry of every list and on the face tab.
    EXPECT_EQ(ActorDressUpManager::GetInstance()->currentFace, "FACE_01");
    EXPECT_EQ(Wears(*model, "hair"), "");  // the first hair entry takes the hair off
    EXPECT_TRUE(engine::GameObject::FindObjectOfType<UIFace>()->gameObject()->activeInHierarchy());

    // Index 1 means different things by list. Faces start at FACE_01, so it gives FACE_02; the
    // hair list starts with "none", so it gives HAIR_01.
    Choose<UIFace>("FaceTab", 1);
    Choose<UIHair>("HairTab", 1);
    Choose<UICloth>("ClothTab", 1);
    Choose<UIJewelry>("JewelryTab", 1);
    EXPECT_EQ(Wears(*model, "hair"), "Hair_Short");
    EXPECT_EQ(Wears(*model, "shirt"), "Shirt_Tee");
    EXPECT_EQ(Wears(*model, "headJewelry"), "Head_Crown");

    // A slide across the background turns the model, half a degree a pixel
    // against the finger; one that starts on the list does not.
    engine::Transform& holder = UIDressRoot::Instance()->modelParent->transform();
    h.PressAt({300, 400});
    h.MoveBy({40, 0}, 4);
    h.Release();
    h.Frame();
    // 40 pixels at half a degree each make 20 degrees. glm::angle gives the size of the turn and
    // not its direction.
    EXPECT_NEAR(glm::degrees(glm::angle(holder.localRotation())), 20.0f, 0.5f);
    const glm::quat turned = holder.localRotation();
    h.PressAt(Named("ContentPanel"));
    h.MoveBy({-60, 0}, 4);
    h.Release();
    h.Frame();
    // Exact equality is meant: the rotation must not have been written at all, not merely ended up
    // close.
    EXPECT_EQ(holder.localRotation(), turned);

    h.Tap(Named("SaveButton"));
    EXPECT_EQ(engine::Scenes().GetActiveScene()->name(),
              SceneManager::DRESS_UP);  // not inside the call
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return Editing(); }));
    h.Frames(3);

    auto& actors = QupManager::Instance().GetMaterailLibInfo().actors;
    ASSERT_EQ(actors.size(), before + 1);
    // A copy of the newest entry, taken from the back of the list. Its name then leads to the icon
    // file, the shelf cell and the placed actor's dressName.
    const Zorvat::Def::ActorBaseInfo saved = *actors.back();
    EXPECT_EQ(saved.face, "FACE_02");
    EXPECT_EQ(saved.mouth, "MOUTH_02");
    EXPECT_EQ(saved.hair, "HAIR_01");
    // A single tap in the clothes list has to leave the shirt, the pants and the shoes all filled
    // in.
    EXPECT_EQ(saved.shirt, "SHIRT_01");
    EXPECT_EQ(saved.pant, "PANT_01");
    EXPECT_EQ(saved.shoes, "SHOES_01");
    EXPECT_EQ(saved.headJewelry, "HEAD_JEWELRY_01");
    EXPECT_EQ(saved.faceJewelry, "");
    EXPECT_TRUE(saved.isNewCreate);

    auto icon = TextureTool::LoadTexture(PathHelper::ActorPreviewPath(saved.name), {0, 0});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 160);
    EXPECT_EQ(icon->height(), 235);
    // With a 160 by 235 icon the points are (2, 2) and (157, 232) near opposite corners, which
    // must be clear, and (80, 117) in the middle, where the character must cover the background.
    EXPECT_EQ(icon->GetPixel(2, 2).a, 0);
    EXPECT_EQ(icon->GetPixel(icon->width() - 3, icon->height() - 3).a, 0);
    EXPECT_EQ(icon->GetPixel(icon->width() / 2, icon->height() / 2).a, 255);

    // The creation screen opens on the library, whose shelf shows the new
    // character; dragged onto the ground, it stands there dressed.
    ASSERT_TRUE(Named("MaterialLib").activeInHierarchy());
    engine::GameObject& cell = Named(saved.name);
    const size_t standing = controller()->GetAllKActors().size();
    h.PressAt(cell);
    h.MoveBy({-40.0f, 0.0f}, 2);
    // The pointer works in screen pixels, so a world point is projected through the main camera
    // and its depth dropped. The drop target thus follows the camera instead of being a fixed
    // pixel.
    const glm::vec2 ground(engine::Camera::main()->WorldToScreenPoint({0.0f, 0.0f, 1.0f}));
    h.MoveTo(glm::mix(h.pointerPosition(), ground, 0.5f));
    h.MoveTo(ground);
    h.Release();
    h.Frames(2);
    ASSERT_EQ(controller()->GetAllKActors().size(), standing + 1) << h.LogText();
    // The newly placed actor is expected last in the list.
    KActor* actor = (controller()->GetAllKActors().end() - 1)->actor.get();
    ASSERT_TRUE(actor);
    EXPECT_EQ(actor->dressName, saved.name);
    engine::GameObject& placed = *actor->gameObject();
    EXPECT_EQ(Wears(placed, "hair"), "Hair_Short");
    EXPECT_EQ(Wears(placed, "shirt"), "Shirt_Tee");
    EXPECT_EQ(Wears(placed, "pant"), "Pant_Jeans");
    EXPECT_EQ(Wears(placed, "shoes"), "Shoes_Sneakers");
    EXPECT_EQ(Wears(placed, "headJewelry"), "Head_Crown");
    EXPECT_EQ(Wears(placed, "faceJewelry"), "");
    // The face is checked through the editing data, not through a part's mesh: the second face
    // entry is the happy one.
    EXPECT_EQ(actor->editingData.faceType, FaceType::Face::HAPPY);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "dress")) << h.LogText();
}

TEST_F(DressUpRoadTest, TheBackButtonKeepsNothing) {
    OpenPark();
    const size_t before = QupManager::Instance().GetMaterailLibInfo().actors.size();
    EnterRoom();
    // Makes a change first, so that leaving has something to throw away.
    Choose<UIHair>("HairTab", 1);
    h.Tap(Named("BackButton"));
    EXPECT_EQ(engine::Scenes().GetActiveScene()->name(), SceneManager::DRESS_UP);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return Editing(); }));
    EXPECT_EQ(QupManager::Instance().GetMaterailLibInfo().actors.size(), before);
    // The way back must lead to the same project, not just to any creation screen.
    EXPECT_EQ(QupManager::Instance().info.id, kPark);
}

TEST_F(DressUpRoadTest, TheKeptPanelClosesWhenTheDressingStartsAndItsBackButtonKeepsNothing) {
    OpenPark();
    const size_t before = QupManager::Instance().GetMaterailLibInfo().actors.size();
    EnterRoom();
    UIRandomDress* kept = UIManager::GetInstance()->Show<UIRandomDress>();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->backBtn);
    kept->StartDress();
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    // The same pointer shows that closing only hid the panel. It is also shown again here because
    // its back button is tapped next.
    EXPECT_EQ(UIManager::GetInstance()->Show<UIRandomDress>(), kept);  // the same panel again

    h.Tap(*kept->backBtn->gameObject());
    EXPECT_EQ(engine::Scenes().GetActiveScene()->name(), SceneManager::DRESS_UP);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return Editing(); }));
    EXPECT_EQ(QupManager::Instance().GetMaterailLibInfo().actors.size(), before);
    EXPECT_EQ(QupManager::Instance().info.id, kPark);
}

TEST_F(DressUpRoadTest, ALessonOpenedReadOnlyKeepsNothingAndOpensAgainAsTheLesson) {
    const fs::path data_ = data.path() / "Data";
    const fs::path lesson = data_ / "NewbieLessonProjects" / kPark;
    // fs::copy makes the target folder but not its missing parents.
    fs::create_directories(lesson.parent_path());
    fs::copy(data_ / "Projects" / kPark, lesson, fs::copy_options::recursive);
    // As a lesson opens it, once the dress-up folder is seeded.
    SceneManager::GetInstance()->onSceneLoadDone = [] {
        // Clears itself first so that it runs for one load only; otherwise later scene loads, such
        // as entering the room, would open the lesson again.
        SceneManager::GetInstance()->onSceneLoadDone = nullptr;
        QupManager::Instance().LoadNewbieProject(kPark);
    };
    // The handler above is set before this call, since the load that triggers it starts from this
    // callback.
    ActorDressUpManager::GetInstance()->InitData(
        [] { SceneManager::GetInstance()->LoadScene(SceneManager::IDE); });
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return Editing(); }));
    // The rest of the test means something only if the project really is read-only here.
    ASSERT_EQ(QupManager::Instance().projectOperation, ProjectOperation::Read);
    EnterRoom();
    Choose<UIHair>("HairTab", 1);
    h.Tap(Named("SaveButton"));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return Editing(); }));
    h.Frames(3);

    EXPECT_EQ(QupManager::Instance().projectOperation, ProjectOperation::Read);
    // The lesson shares its id with the ordinary project, so a stray save could land in either
    // folder or in the temporary project. All three are checked for icons.
    EXPECT_FALSE(fs::exists(lesson / "ActorsIcon"));
    EXPECT_FALSE(fs::exists(PathHelper::TempProjectPath() + "ActorsIcon"));
    EXPECT_FALSE(fs::exists(data_ / "Projects" / kPark / "ActorsIcon"));
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "no such project"));
}

}  // namespace
