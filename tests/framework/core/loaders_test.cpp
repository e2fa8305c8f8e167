/*
 * Checks loading by resource path through AssetsLoader and AssetBundleLoader, and
 * ResourceManager's store of face textures. Typed loads return shared assets or null, while the
 * untyped Load builds a game object from a registered template under an optional parent. The
 * fixture registers one such template and two scenes, so a test can also see what a scene switch
 * clears. Several failures return the same null, so the log is checked to tell them apart.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "framework/core/assets_loader.h"
#include "framework/core/resource_manager.h"
#include "tests/fixtures/temp_dir.h"

namespace {

class LoadersTest : public ::testing::Test {
  protected:
    LoadersTest() {
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("Lobby");
        engine::Resources::RegisterTemplate("Prefab/Test/Panel", [] {
            auto* panel = engine::GameObject::Create("Panel");
            panel->transform().SetLocalPosition({0, 5, 0});
            engine::GameObject::Create("Button")->transform().SetParent(&panel->transform(), false);
            return panel;
        });
    }

    // Declared before h so that it is destroyed after the engine, whose pending callbacks write to
    // it.
    std::vector<std::string> loaded;  // written by asynchronous loads
    engine::test::Harness h;
};

TEST_F(LoadersTest, TypedLoadsGoThroughTheBuiltInResources) {
    auto texture = AssetsLoader::Load<engine::Texture2D>("Textures/Faces/face_atlas_01");
    ASSERT_TRUE(texture);
    // Both calls give the same pointer, so the loader makes no copy of the asset.
    EXPECT_EQ(texture, engine::Resources::Load<engine::Texture2D>("Textures/Faces/face_atlas_01"));
    EXPECT_TRUE(AssetsLoader::Load<engine::Sprite>("Textures/Faces/face_atlas_01"));
    EXPECT_TRUE(AssetsLoader::Load<engine::ObjectTemplate>("Prefab/Test/Panel"));
    // A typed load of a missing path yields null without a log entry, while the untyped Load of a
    // missing template logs an error.
    EXPECT_FALSE(AssetsLoader::Load<engine::TextAsset>("Configs/DoesNotExist"));
    EXPECT_TRUE(h.log().empty());
}

TEST_F(LoadersTest, AMissingTemplateIsLoggedAndYieldsNothing) {
    EXPECT_EQ(AssetsLoader::Load("Prefab/Test/Missing", nullptr), nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "资源不存在:Prefab/Test/Missing"));
}

TEST_F(LoadersTest, AResourceOfAnotherKindMakesNoObjectAndNoError) {
    for (const char* path : {"Textures/Faces/face_atlas_01", "Configs/AudioConfig", "Animators/Kid",
                             "Audio/Effect/delete"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(AssetsLoader::Load(path, nullptr), nullptr);
    }
    EXPECT_TRUE(h.log().empty());
}

// The template's own (0, 5, 0) stays local to the parent, so the world position is (100, 0, 0) +
// (0, 5, 0) = (100, 5, 0).
TEST_F(LoadersTest, ATemplateUnderAParentKeepsItsLocalPosition) {
    auto* root = engine::GameObject::Create("UIRoot");
    root->transform().SetLocalPosition({100, 0, 0});
    auto* panel = AssetsLoader::Load("Prefab/Test/Panel", &root->transform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform().parentObject(), root);
    EXPECT_EQ(panel->transform().localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(panel->transform().position(), glm::vec3(100, 5, 0));
    EXPECT_TRUE(panel->transform().Find("Button"));
}

TEST_F(LoadersTest, LoadAsyncCallsBackOnALaterFrame) {
    AssetsLoader::LoadAsync<engine::Texture2D>(
        "Textures/Faces/face_atlas_01",
        [this](std::shared_ptr<engine::Texture2D> t) { loaded.push_back(t ? t->name : "null"); });
    // A miss still calls back, with null, so the caller is not left waiting.
    AssetsLoader::LoadAsync<engine::TextAsset>(
        "Configs/DoesNotExist",
        [this](std::shared_ptr<engine::TextAsset> t) { loaded.push_back(t ? t->name : "null"); });
    EXPECT_TRUE(loaded.empty());
    h.Frames(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"face_atlas_01", "null"}));
}

TEST_F(LoadersTest, TheAssetBundleLoaderFindsNothing) {
    AssetBundleLoader bundles;
    EXPECT_FALSE(bundles.Load<engine::Texture2D>("Textures/Faces/face_atlas_01", "faces"));
    EXPECT_EQ(bundles.Load("Prefab/Test/Panel", nullptr, "ui"), nullptr);
}

TEST_F(LoadersTest, FaceTexturesByNameLoadedOncePerScene) {
    auto* manager = ResourceManager::GetInstance();
    manager->Init();
    auto& faces = manager->GetFacesTextures();
    ASSERT_EQ(faces.size(), 4u);
    ASSERT_TRUE(faces.count("face_atlas_01"));
    EXPECT_EQ(faces["face_atlas_01"]->width(), 512);

    // The beginner page loads the folder again each time it is built: no error, no change.
    manager->LoadFacesTextures();
    // The names are already taken, but by the manager's own textures, which does not count as a
    // clash.
    EXPECT_EQ(faces.size(), 4u);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "face"));

    // The faces reference was taken from the manager before the switch, so it is not used
    // afterwards; the map is fetched anew and starts empty.
    h.LoadScene("IDE");
    EXPECT_TRUE(ResourceManager::GetInstance()->GetFacesTextures().empty());
}

// The clash is set up by storing a different texture under the name before loading. The existing
// entry is kept and loading ends there, so names sorted later stay absent.
TEST_F(LoadersTest, AForeignTextureUnderATakenNameStopsTheLoading) {
    auto* manager = ResourceManager::GetInstance();
    auto impostor = std::make_shared<engine::Texture2D>(1, 1);
    manager->KActorFaces["face_atlas_01"] = impostor;
    manager->LoadFacesTextures();
    EXPECT_EQ(manager->KActorFaces["face_atlas_01"], impostor);
    EXPECT_FALSE(manager->KActorFaces.count("mouth_atlas_01"));  // sorted after the clash
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "face_atlas_01"));
}

}  // namespace
