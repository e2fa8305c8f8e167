// A story of movement on a real navigation mesh, step by step as the blocks
// drive it: a walk round a standing actor to a place, a walk to the nearer side
// of another actor, a flight into a carrying point, a stack of four set down,
// and a hide and a show with their effects.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_visibility_component.h"
#include "stage/actor/visible_effect.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_nav_component.h"
#include "tests/stage/stage_fixture.h"

namespace {

class MovementStoryTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        kid = Place(KBODY_TEMPLATE, "kid", {-5, 0, 0});
        crate = Place(BOX_TEMPLATE, "crate", {0, 0, 0});
        bird = Place(BIRD_TEMPLATE, "bird", {5, 0, 3});
        for (KActor* a : {kid, crate, bird}) a->GetRaycasterHandler()->SetOriginScale({1, 1, 1});
        h.Frame();
    }
    glm::vec3 At(KActor* a) const { return a->transform().position(); }
    static engine::Transform& PointOf(KActor* a) {
        return a->kActorPointController->parentActorInfo.point->transform();
    }

    KActor* kid = nullptr;
    KActor* crate = nullptr;
    KActor* bird = nullptr;
};

TEST_F(MovementStoryTest, WalkFlyStackAndShow) {
    // 1. The kid walks round the crate to (5, 0, 0), frame by frame.
    KActorNavComponent* walk = kid->GetKActorNavComponent();
    bool arrived = false;
    walk->StartNavigate(glm::vec3(5, 0, 0), [&] { arrived = true; });
    glm::vec3 last = At(kid);
    float widest = 0.0f;
    int frames = 0;
    for (; frames < 900 && !arrived; ++frames) {
        h.Frame();
        glm::vec3 p = At(kid);
        ASSERT_FALSE(std::abs(p.x) < 0.64f && std::abs(p.z) < 0.64f)
            << "in the crate, frame " << frames;
        ASSERT_LE(glm::distance(p, last), 1.7f / 60.0f + 1e-4f) << "too fast, frame " << frames;
        last = p;
        widest = std::max(widest, std::abs(p.z));
    }
    ASSERT_TRUE(arrived);
    EXPECT_LT(glm::distance(At(kid), glm::vec3(5, 0, 0)), 0.16f);
    EXPECT_GT(widest, 0.64f);  // round the crate, not through it

    // 2. The kid walks to the bird, standing at (5, 0, 3): the nearer side is the left one.
    arrived = false;
    walk->StartNavigate(bird, [&] { arrived = true; });
    ASSERT_TRUE(h.RunUntil([&] { return arrived; }, 600));
    EXPECT_LT(At(kid).x, 5.0f - 0.45f);
    EXPECT_LT(std::hypot(At(kid).x - (5.0f - 0.55f), At(kid).z - 3.0f), 0.25f);
    EXPECT_LE(std::abs(At(kid).z - 3.0f), 0.15f);

    // 3. The bird flies into the kid's hand.
    bool landed = false;
    bird->GetFlyComponent()->FlyToTarget(kid, [&] {
        landed = true;
        bird->SetParent(kid, PointOf(kid));
    });
    ASSERT_TRUE(h.RunUntil([&] { return landed; }, 300));
    EXPECT_EQ(kid->kActorPointController->childActorInfo.kActor.get(), bird);
    EXPECT_LT(glm::distance(At(bird), PointOf(kid).position()), 1e-3f);

    // 4. A stack of four on the crate: crate, kid (with the bird in hand), then more.
    kid->GetRaycasterHandler()->DisconnectAndPlace(bird, glm::vec3(3, 0, -3));
    KActor* box2 = Place(BOX_TEMPLATE, "box2", {-3, 0, -3});
    KActor* box3 = Place(BOX_TEMPLATE, "box3", {-4, 0, -3});
    kid->SetParent(PointOf(crate), false);
    box2->SetParent(PointOf(kid), false);
    box3->SetParent(PointOf(box2), false);
    EXPECT_EQ(Util::EngineHelper::GetChildCount(crate), 3);
    EXPECT_FALSE(KActorController::Instance().IsParentPointOffered(box3));
    // The kid is set down beside the crate with the two it carries.
    crate->GetRaycasterHandler()->DisconnectAndPlace(kid, crate);
    EXPECT_EQ(Util::EngineHelper::GetChildCount(crate), 0);
    EXPECT_EQ(Util::EngineHelper::GetChildCount(kid), 2);
    EXPECT_EQ(kid->transform().parent(), &pool->transform());
    EXPECT_LT(glm::distance(At(kid), glm::vec3(-0.4f, 0, -0.8f)), 1e-4f);  // the crate's r 0.4
    EXPECT_LT(glm::distance(At(box3), PointOf(box2).position()), 1e-4f);

    // 5. The bird hides with its effect, and shows again with the other one.
    auto* hide = bird->gameObject()->AddComponent<KActorVisibilityComponent>();
    hide->Init(false);
    hide->StartAnimation();
    engine::Ref<VisibleEffect> puff = hide->effect;
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->gameObject()->name.rfind("Hide", 0), 0u);
    EXPECT_FALSE(bird->gameObject()->activeSelf());
    h.RunFor(hide->GetDuration());
    hide->Remove();
    h.Frame();
    EXPECT_FALSE(puff);

    auto* show = bird->gameObject()->AddComponent<KActorVisibilityComponent>();
    show->Init(true);
    show->DisappearImmediate();
    show->StartAnimation();
    EXPECT_TRUE(bird->gameObject()->activeSelf());
    EXPECT_EQ(show->effect->gameObject()->name.rfind("Show", 0), 0u);
    EXPECT_EQ(bird->animator->GetCurrentTrigger(), "show");
    h.RunFor(show->GetDuration());
    show->Remove();
    h.Frame();
    EXPECT_EQ(bird->GetComponent<KActorVisibilityComponent>(), nullptr);
    EXPECT_TRUE(bird->gameObject()->activeSelf());
}

}  // namespace
