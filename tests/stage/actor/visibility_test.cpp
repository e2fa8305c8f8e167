// Showing and hiding actors: their places in stacks, what they carry, the
// effect's place, cells and life, and the block's length.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/actor/k_actor_visibility_component.h"
#include "stage/actor/visible_effect.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Runs actors through KActorVisibilityComponent and checks what showing and hiding does to their
// stacks, their position and the effect that goes with it. A run is Init with the direction, then
// StartAnimation; a show that should return an actor to its carrier calls DisappearImmediate in
// between, since that call is what remembers the carrier. Stack links are read through
// kActorPointController. The kid stands at (2, 0, 1), so an actor put down beside it is expected
// at (1.7, 0, 0.4).
class VisibilityTest : public StageFixture {
  public:  // the case table's steps reach the actors
    void SetUp() override {
        StageFixture::SetUp();
        kid = Place(KBODY_TEMPLATE, "kid", {2, 0, 1});
        bird = Place(BIRD_TEMPLATE, "bird", {-2, 0, 0});
        h.Frame();
    }
    // One show or hide as the block runs it.
    KActorVisibilityComponent* Play(KActor* actor, bool show) {
        auto* v = actor->gameObject()->AddComponent<KActorVisibilityComponent>();
        v->Init(show);
        v->StartAnimation();
        return v;
    }
    // parentActorInfo mixes two directions: its point is the place on the carrier where others
    // hang, while its kActor names the actor that carries this one. So the carried actor is
    // parented to the carrier's point.
    static void Carry(KActor* carrier, KActor* carried) {
        carried->SetParent(carrier->kActorPointController->parentActorInfo.point->transform(),
                           false);
    }
    // The argument is the carrier; the result is the actor it holds, or null when its point is
    // free.
    static KActor* CarriedBy(KActor* a) {
        return a->kActorPointController->childActorInfo.kActor.get();
    }
    // Reads the whole parent chain, so an actor that is active itself but hangs on a hidden
    // carrier counts as not shown.
    static bool Shown(KActor* a) { return a->gameObject()->activeInHierarchy(); }
    static void ExpectAt(KActor* a, glm::vec3 p, const char* what) {
        EXPECT_LT(glm::distance(a->transform().position(), p), 1e-4f) << what;
    }

    KActor* kid = nullptr;
    KActor* bird = nullptr;
    KActor* box = nullptr;
};

// A show block first hides the actor at once (remembering its carrier), then
// plays the show: the way an actor returns to the point it was hidden from.
TEST_F(VisibilityTest, HiddenFromAStackAndShownBackIntoIt) {
    Carry(kid, bird);
    auto* show = bird->gameObject()->AddComponent<KActorVisibilityComponent>();
    show->Init(true);
    show->DisappearImmediate();
    EXPECT_FALSE(Shown(bird));
    EXPECT_EQ(CarriedBy(kid), nullptr);
    ExpectAt(bird, {1.7f, 0, 0.4f}, "set down at the kid's landing position");

    show->StartAnimation();
    EXPECT_TRUE(Shown(bird));
    EXPECT_EQ(CarriedBy(kid), bird);
    EXPECT_EQ(bird->transform().parent(),
              &kid->kActorPointController->parentActorInfo.point->transform());
    EXPECT_EQ(bird->animator->GetCurrentTrigger(), "show");
}

TEST_F(VisibilityTest, ShownAfterAnotherBlockHidItItStandsWhereItWasSetDown) {
    Carry(kid, bird);
    Play(bird, false);
    ExpectAt(bird, {1.7f, 0, 0.4f}, "set down");
    Play(bird, true);  // a new block remembers no carrier
    EXPECT_TRUE(Shown(bird));
    EXPECT_EQ(CarriedBy(kid), nullptr);
    ExpectAt(bird, {1.7f, 0, 0.4f}, "still there");
}

TEST_F(VisibilityTest, WhereTheRememberedCarrierNowStands) {
    struct Case {
        const char* what;
        std::function<void(VisibilityTest&)> meanwhile;
        bool backInPoint;
    };
    // The first two cases leave no usable carrier, so the bird appears where it was set down. In
    // the third the kid is still there, and the bird wins its point back from the box.
    const Case cases[] = {
        {"the carrier hid too", [](VisibilityTest& t) { t.Play(t.kid, false); }, false},
        {"the carrier is gone",
         [](VisibilityTest& t) { engine::DestroyImmediate(t.kid->gameObject()); }, false},
        {"another took its point", [](VisibilityTest& t) { Carry(t.kid, t.box); }, true},
    };
    for (const Case& c : cases) {
        // A new kid each round, because the earlier cases hide or destroy theirs; the bird is
        // shared, so it is first taken off whatever carries it.
        kid = Place(KBODY_TEMPLATE, "kid", {2, 0, 1});
        bird->GetRaycasterHandler()->PutOutFromParentPoint({-2, 0, 0}, false);
        box = Place(BOX_TEMPLATE, "box", {5, 0, 5});
        Carry(kid, bird);
        auto* show = bird->gameObject()->AddComponent<KActorVisibilityComponent>();
        show->Init(true);
        show->DisappearImmediate();
        c.meanwhile(*this);
        show->StartAnimation();
        EXPECT_TRUE(Shown(bird)) << c.what;
        if (c.backInPoint) {
            EXPECT_EQ(CarriedBy(kid), bird) << c.what;
            EXPECT_EQ(box->kActorPointController->parentActorInfo.kActor.get(), nullptr) << c.what;
            EXPECT_EQ(box->transform().parent(), &pool->transform()) << c.what;
        } else {
            ExpectAt(bird, {1.7f, 0, 0.4f}, c.what);
        }
        show->Remove();
        h.Frame();
    }
}

TEST_F(VisibilityTest, ABusyCarriedActorIsSetDownWhenItsCarrierHides) {
    struct Case {
        const char* what;
        std::vector<KActorState> states;
        bool setDown;
    };
    // GO_TO is what makes the bird busy, alone or beside another state; WAIT by itself does not.
    const Case cases[] = {
        {"walking", {KActorState::GO_TO}, true},
        {"waiting and walking", {KActorState::WAIT, KActorState::GO_TO}, true},
        {"idle", {}, false},
        {"only waiting", {KActorState::WAIT}, false},
    };
    for (const Case& c : cases) {
        kid->gameObject()->SetActive(true);
        bird->GetRaycasterHandler()->PutOutFromParentPoint({-2, 0, 0}, false);
        Carry(kid, bird);
        for (KActorState s : c.states) KActorStateExtends::AddState(bird, s);
        Play(kid, false);
        EXPECT_EQ(Shown(bird), c.setDown) << c.what;
        EXPECT_EQ(CarriedBy(kid) == bird, !c.setDown) << c.what;
        if (c.setDown) ExpectAt(bird, {1.7f, 0, 0.4f}, c.what);
        // States left on the bird would spill into the next case: a GO_TO kept from the second
        // would get the idle bird set down.
        KActorStateExtends::RemoveAllState(bird);
    }
}

TEST_F(VisibilityTest, TheEffectStandsInFrontByTheColliderWidth) {
    auto* collider = bird->GetComponent<engine::BoxCollider>();
    // Width 2 and depth 0.5 tell the two halves apart: the effect is moved by 2 / 2 = 1, while
    // GetRadius gives 0.5 / 2 = 0.25.
    collider->size = {2.0f, 1.0f, 0.5f};
    // The turn must not reach the effect, which is offset along the world's z axis and keeps a
    // zero y angle.
    bird->transform().SetEulerAngles({0, 130, 0});
    auto* v = bird->gameObject()->AddComponent<KActorVisibilityComponent>();
    v->Init(false);
    engine::GameObject* effect = v->effect->gameObject();
    EXPECT_FALSE(effect->activeSelf());  // until the animation starts
    EXPECT_EQ(effect->transform().parent(), nullptr);
    glm::vec3 expected = bird->transform().position() + glm::vec3(0, 0, -1.0f);
    EXPECT_LT(glm::distance(effect->transform().position(), expected), 1e-4f);
    EXPECT_NEAR(effect->transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(bird->GetRadius(), 0.25f);  // the actor's own radius reads the depth
    // The kid's capsule gives its radius.
    auto* w = kid->gameObject()->AddComponent<KActorVisibilityComponent>();
    w->Init(true);
    EXPECT_NEAR(w->effect->transform().position().z, 1.0f - 0.3f, 1e-4f);
}

TEST_F(VisibilityTest, TheEffectPlaysSixCellsOfSixFramesAndKeepsTheLast) {
    auto* v = Play(bird, false);
    engine::Material* sheet = v->effect->meshRenderer->material();
    std::vector<glm::vec2> cells;
    // Forty-four samples: five cells of six frames use 30, which leaves 14 for the last cell, more
    // than the 8 asked for below.
    for (int frame = 0; frame < 44; ++frame) {
        glm::vec2 offset = sheet->GetTextureOffset("_MainTex");
        // Turns the texture offset back into a column and row of a sheet four cells wide and two
        // high: an offset of (0.25, 0.5) is cell (1, 1).
        cells.push_back({offset.x / 0.25f, offset.y / 0.5f});
        h.Frame();
    }
    // Runs of equal cells, in order.
    std::vector<std::pair<glm::vec2, int>> runs;
    for (glm::vec2 c : cells) {
        if (runs.empty() || runs.back().first != c)
            runs.push_back({c, 1});
        else
            ++runs.back().second;
    }
    const glm::vec2 order[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
    ASSERT_EQ(runs.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(runs[i].first, order[i]) << i;
        if (i < 5) EXPECT_EQ(runs[i].second, 6) << i;
    }
    EXPECT_GE(runs[5].second, 8);  // the last one stays
}

TEST_F(VisibilityTest, DurationIsTheLongerOfTheEffectAndTheShowClip) {
    auto* v = Play(bird, true);
    EXPECT_EQ(v->GetDuration(), 1.0f);  // the clip "show" (1 s) outlasts the effect (0.8 s)
    v->effect->duration = 1.5f;
    EXPECT_EQ(v->GetDuration(), 1.5f);
    // The effect destroys itself after its time; removing then only removes the component.
    v->effect->duration = 0.8f;
    // 0.9 s is past the effect's 0.8 s but short of the clip's 1 s, so the effect is gone while
    // the component still answers, from the clip alone.
    h.RunFor(0.9);
    EXPECT_FALSE(v->effect);
    EXPECT_EQ(v->GetDuration(), 1.0f);
    v->Remove();
    h.Frame();
    EXPECT_EQ(bird->GetComponent<KActorVisibilityComponent>(), nullptr);
    EXPECT_TRUE(Shown(bird));
}

TEST_F(VisibilityTest, RemoveTakesTheEffectWithIt) {
    auto* v = Play(kid, false);
    // Held as a Ref, which reads as false once its object is destroyed, so it can still be asked
    // after the component is gone.
    engine::Ref<VisibleEffect> effect = v->effect;
    kid->gameObject()->SetActive(true);
    kid->RemoveComponents();
    h.Frame();
    EXPECT_FALSE(effect);
    EXPECT_EQ(kid->GetComponent<KActorVisibilityComponent>(), nullptr);
}

}  // namespace
