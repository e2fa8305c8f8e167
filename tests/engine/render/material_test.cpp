/*
 * Checks what an unset material property reads as, when a renderer gets a material of its own, how
 * a tween drives a material value, and how renderer and collider bounds follow size, scale and
 * rotation. The fixture's tests start from a loaded scene and one shared material. Calling
 * material() gives a renderer its own copy on demand, while sharedMaterial() reads what it uses
 * without copying, and the ownership test rests on that difference.
 */
#include <gtest/gtest.h>

#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/testing/expect.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

using engine::test::ExpectNear;

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
        shared = std::make_shared<Material>("Custom/Unlit/Transparent Cutout");
        shared->SetFloat("_Saturation", 1.0f);
    }
    // Each frame advances a quarter of a second; the tween test's expected value depends on it.
    test::Harness h{0.25};
    std::shared_ptr<Material> shared;
};

}  // namespace

TEST(MaterialTest, UnsetPropertiesReadAsDefaults) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Brightness"));
    EXPECT_EQ(m.GetFloat("_Brightness"), 0.0f);
    EXPECT_EQ(m.GetColor(), glm::vec4(1.0f));
    EXPECT_EQ(m.GetTexture(), nullptr);
    EXPECT_EQ(m.GetTextureOffset(), glm::vec2(0.0f));
    EXPECT_EQ(m.GetTextureScale(), glm::vec2(1.0f));
    // Setting the offset alone makes the property exist, yet its tiling must still read as one: a
    // zero would squeeze the whole shape onto a single point of the texture.
    m.SetTextureOffset("_MainTex", {0.25f, -0.125f});
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, -0.125f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
}

TEST_F(RendererTest, OwnMaterialLeavesTheSharedOneAlone) {
    auto* go = GameObject::Create("actor");
    auto* a = go->AddComponent<SkinnedMeshRenderer>();
    a->SetSharedMaterial(shared);
    // Copied while the original still uses the shared material, so the later write through a must
    // not show in b.
    auto* copy = Instantiate(*go);
    auto* b = copy->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(b->sharedMaterial(), shared.get());

    a->material()->SetFloat("_Saturation", 0.4f);
    EXPECT_EQ(a->material(), a->material());  // one copy, made once
    EXPECT_EQ(a->material()->shaderName, "Custom/Unlit/Transparent Cutout");
    EXPECT_EQ(shared->GetFloat("_Saturation"), 1.0f);
    EXPECT_EQ(b->sharedMaterial()->GetFloat("_Saturation"), 1.0f);

    // A copy of a renderer that owns its material makes its own on demand.
    auto* c = Instantiate(*go)->GetComponent<SkinnedMeshRenderer>();
    c->material()->SetFloat("_Saturation", 1.8f);
    EXPECT_EQ(a->material()->GetFloat("_Saturation"), 0.4f);
}

TEST_F(RendererTest, MaterialFloatTweensThroughGetterAndSetter) {
    auto* r = GameObject::Create("actor")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    Material* m = r->material();
    // The callbacks hold a raw material pointer, so the link to the renderer has to end the tween
    // before that pointer dangles. One frame covers 0.25 of 0.5 seconds: 1.0 + 0.8 * 0.5 = 1.4.
    Tweens::Float([m] { return m->GetFloat("_Saturation"); },
                  [m](float v) { m->SetFloat("_Saturation", v); }, 1.8f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLink(r);
    h.Frame();
    EXPECT_NEAR(m->GetFloat("_Saturation"), 1.4f, 1e-4f);
    DestroyImmediate(r);
    h.Frames(2);  // the tween died with its renderer and never touched the freed material
}

TEST_F(RendererTest, DisplayColourTintsTheBaseColour) {
    auto* r = GameObject::Create("sky")->AddComponent<MeshRenderer>();
    r->baseColor = {0.5f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(r->displayColor(), r->baseColor);
    // Multiplied channel by channel with the base colour: green is 1.0 * 0.5, alpha 1.0 * 0.25.
    r->material()->SetColor({1.0f, 0.5f, 1.0f, 0.25f});
    EXPECT_EQ(r->displayColor(), glm::vec4(0.5f, 0.5f, 1.0f, 0.25f));
}

TEST_F(RendererTest, BoundsFollowShapeSizeAndTransform) {
    auto* go = GameObject::Create("box");
    go->transform().SetPosition({1, 0, 0});
    go->transform().SetEulerAngles({0, 90, 0});
    go->transform().SetLocalScale({2, 2, 2});
    auto* r = go->AddComponent<MeshRenderer>();
    r->size = {1, 2, 3};
    // Scaling by 2 gives (2, 4, 6), and the quarter turn about y then swaps x and z.
    Bounds b = r->bounds();
    ExpectNear(b.center, {1, 0, 0});
    ExpectNear(b.size, {6, 4, 2});
    r->shape = PrimitiveShape::Plane;
    ExpectNear(r->bounds().size, {6, 0, 2});
    r->shape = PrimitiveShape::Quad;
    ExpectNear(r->localBounds().size, {1, 2, 0});
}

TEST_F(RendererTest, ColliderWorldBounds) {
    auto* go = GameObject::Create("actor");
    go->transform().SetPosition({0, 0, 5});
    go->transform().SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    box->size = {1, 2, 0.6f};
    ExpectNear(box->bounds().center, {0, 1, 5});
    ExpectNear(box->bounds().size, {2, 2, 0.6f});

    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 0.4f;  // shorter than its caps: a sphere
    // The radius scales per axis, 0.3 * 2 along x. The height 0.4 is raised to two radii, 0.6.
    ExpectNear(capsule->bounds().size, {1.2f, 0.6f, 0.6f});
    capsule->height = 2.0f;
    capsule->direction = 2;
    ExpectNear(capsule->bounds().size, {1.2f, 0.6f, 2.0f});

    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    ExpectNear(sphere->bounds().size, {2, 2, 2});  // the largest scale
    // The scaled radius is 1 around z = 5, so the sphere ends at z = 6.
    EXPECT_TRUE(sphere->bounds().Contains({0.9f, 0, 5}));
    EXPECT_FALSE(sphere->bounds().Contains({0, 0, 6.1f}));
}
