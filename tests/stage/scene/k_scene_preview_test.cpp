// A scene's preview picture: taken from the stage when there is none, renewed
// on request (an old one stays when the stage cannot be taken), and read from
// the store under the scene's id.
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "stage/scene/k_scene.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/fake_scene_preview_store.h"
#include "tests/stage/stage_fixture.h"

namespace {

class KScenePreviewTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::Screen::SetResolution(64, 48);
        scene = engine::GameObject::Create("scene-1")->AddComponent<KScene>();
        scene->previewStore = store;
    }
    // The stage panel as the creation screen lays it out: 24 x 20 pixels.
    void ShowStage() {
        controller.emplace();
        controller->stageLayout = StageLayout{1.0f, {24, 40}, {24, 20}, {16, 0}};
    }

    std::shared_ptr<stage_testing::FakeScenePreviewStore> store =
        std::make_shared<stage_testing::FakeScenePreviewStore>();
    KScene* scene = nullptr;
    std::optional<stage_testing::FakeGameController> controller;
};

TEST_F(KScenePreviewTest, APreviewIsTakenOnceAndRenewedOnRequest) {
    ShowStage();
    auto first = scene->GetPreview();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 24);
    EXPECT_EQ(first->height(), 20);
    EXPECT_EQ(scene->GetPreview(), first);
    auto renewed = scene->GetUpdatedPreview();
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, first);

    controller.reset();  // the creation screen has gone
    EXPECT_EQ(scene->GetUpdatedPreview(), renewed);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "No stage"));
}

TEST_F(KScenePreviewTest, TheSavedPreviewIsReadUnderTheSceneId) {
    auto saved = std::make_shared<engine::Texture2D>(8, 6);
    store->saved["scene-1"] = saved;
    scene->LoadPreview();
    EXPECT_EQ(scene->GetPreview(), saved);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "No stage"));  // none was taken

    // Another scene has nothing saved: no preview, until the stage is taken.
    KScene* other = engine::GameObject::Create("scene-2")->AddComponent<KScene>();
    other->previewStore = store;
    other->LoadPreview();
    EXPECT_EQ(other->preview, nullptr);
    ShowStage();
    EXPECT_TRUE(other->GetPreview());
    EXPECT_EQ(store->reads, 2);
}

TEST_F(KScenePreviewTest, WithoutAStoreThereIsNoSavedPreview) {
    scene->previewStore = nullptr;
    scene->preview = std::make_shared<engine::Texture2D>(2, 2);
    scene->LoadPreview();
    EXPECT_EQ(scene->preview, nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "no preview store"));
}

}  // namespace
