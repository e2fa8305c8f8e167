// The scene template: each instance is a scene with its own ground, sky and
// actor pool, ready for actors and for a saved ground and sky.
#include "stage/scene/k_scene_template.h"

#include <gtest/gtest.h>

#include "stage/scene/k_scene.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Scenes here come from the registered template alone, so SetUp registers the terrain templates
// and the scene template before a test first calls Instantiate.
class KSceneTemplateTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        RegisterTerrainTemplates();
        RegisterSceneTemplate();
    }
    // The new object is renamed to the id after it is built. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and so do not compile in a function that
    // returns one.
    static KScene* Instantiate(const std::string& id) {
        engine::GameObject* object = engine::Resources::InstantiateTemplate(KSCENE_TEMPLATE);
        EXPECT_TRUE(object);
        object->name = id;
        return object->GetComponent<KScene>();
    }
};

TEST_F(KSceneTemplateTest, EachSceneHasItsOwnGroundSkyAndPool) {
    KScene* first = Instantiate("scene-1");
    KScene* second = Instantiate("scene-2");
    for (KScene* scene : {first, second}) {
        ASSERT_TRUE(scene);
        ASSERT_TRUE(scene->GetTerrainController());
        ASSERT_TRUE(scene->GetKSky());
        ASSERT_TRUE(scene->GetKActorPool());
        EXPECT_EQ(scene->GetKActorPool()->name, "KActorPool");
        EXPECT_EQ(scene->GetKActorPool()->transform().parentObject(), scene->gameObject());
        ASSERT_TRUE(scene->GetTerrainController()->GetTerrainObject());
        EXPECT_EQ(scene->GetTerrainController()->GetTerrainObject()->name, "Grass");
        EXPECT_TRUE(scene->GetAllKActor().empty());
    }
    EXPECT_NE(first->GetTerrainController(), second->GetTerrainController());

    // Only the second scene is changed. The first must still show "Grass" afterwards, which fails
    // if the two instances share a ground object.
    second->LoadTerrian("Sand");
    second->LoadSkyBox("Sunset");
    EXPECT_EQ(second->GetTerrainController()->GetTerrainObject()->name, "Sand");
    ASSERT_TRUE(second->GetKSky()->GetSkyTexture());
    EXPECT_EQ(second->GetKSky()->GetSkyTexture()->name, "Sunset");
    EXPECT_EQ(first->GetTerrainController()->GetTerrainObject()->name, "Grass");

    // The controller is bound to the first scene's pool, so the actor it adds must be a direct
    // child of that pool although a second scene exists.
    stage_testing::FakeGameController controller(first->GetKActorPool());
    KActor* kid =
        controller.AddKActor("KBody", "kid", "", {1, 0, 1}, glm::vec3(1), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(kid);
    EXPECT_EQ(kid->transform().parentObject(), first->GetKActorPool());
}

}  // namespace
