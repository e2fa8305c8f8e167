/*
 * Casts rays at colliders and checks distance, point, normal and order of the hits. Each test
 * places its colliders through Make and then asks the static Physics functions, which find the
 * colliders of the scene by themselves. Whatever is left in the scene can therefore be hit, and
 * colliders that are not wanted have to be destroyed, disabled or masked out.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/testing/expect.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

using engine::test::ExpectNear;

class PhysicsTest : public ::testing::Test {
  protected:
    // Places the object before adding the collider, so the collider starts out where it belongs.
    // The object owns the component, and the returned pointer is valid as long as the object
    // lives.
    template <class C>
    C* Make(const std::string& name, glm::vec3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<C>();
    }
    test::Harness h;
};

TEST_F(PhysicsTest, HitsEachShapeOnItsSurface) {
    struct Case {
        const char* name;
        std::function<Collider*()> make;
        Ray ray;
        float distance;
        glm::vec3 normal;
    };
    // Each case holds a function instead of a collider, so a shape comes into being only when its
    // turn comes. A zero normal means not checked.
    const Case cases[] = {
        {"box",
         [&] {
             // A box is 1 wide by default, so its near face is at z = -0.5, 9.5 from the ray's
             // start.
             return Make<BoxCollider>("s", {0, 0, 0});
         },
         Ray({0, 0, -10}, {0, 0, 1}),
         9.5f,
         {0, 0, -1}},
        {"scaled box",
         [&] {
             auto* b = Make<BoxCollider>("s", {0, 0, 0});
             // Four times as deep: the near face moves to z = -2, and the distance to 10 - 2 = 8.
             b->transform().SetLocalScale({1, 1, 4});
             return b;
         },
         Ray({0, 0, -10}, {0, 0, 1}),
         8.0f,
         {0, 0, -1}},
        {"turned box",
         [&] {
             auto* b = Make<BoxCollider>("s", {0, 0, 0});
             // Turned by 45 degrees, a box of size 2 points an edge at the ray, sqrt(2) from the
             // centre. Two faces meet there, so no single normal can be expected.
             b->size = glm::vec3(2);
             b->transform().SetEulerAngles({0, 45, 0});
             return b;
         },
         Ray({0, 0, -10}, {0, 0, 1}),
         10.0f - std::sqrt(2.0f),
         {0, 0, 0}},
        {"box from above",
         [&] {
             return Make<BoxCollider>("s", {0, 0, 0});
         },
         Ray({0, 5, 0}, {0, -1, 0}),
         4.5f,
         {0, 1, 0}},
        {"sphere",
         [&] {
             auto* s = Make<SphereCollider>("s", {0, 0, 0});
             s->transform().SetLocalScale({1, 2, 1});  // the largest scale sets the radius
             return s;
         },
         Ray({-10, 0, 0}, {1, 0, 0}),
         9.0f,
         {-1, 0, 0}},
        {"capsule side",
         [&] {
             // At y = 0.4 the ray still meets the straight side, at the radius of 0.5.
             return Make<CapsuleCollider>("s", {0, 0, 0});
         },
         Ray({-10, 0.4f, 0}, {1, 0, 0}),
         9.5f,
         {-1, 0, 0}},
        {"capsule cap",
         [&] {
             // The rounded end reaches to y = 1, half the default height, and 5 - 1 = 4.
             return Make<CapsuleCollider>("s", {0, 0, 0});
         },
         Ray({0, 5, 0}, {0, -1, 0}),
         4.0f,
         {0, 1, 0}},
        {"lying capsule",
         [&] {
             auto* c = Make<CapsuleCollider>("s", {0, 0, 0});
             // Direction 0 lays the capsule along x, so the ray meets its end at x = -1 instead of
             // its side at -0.5.
             c->direction = 0;
             return c;
         },
         Ray({-10, 0, 0}, {1, 0, 0}),
         9.0f,
         {-1, 0, 0}},
        {"ground",
         [&] {
             // A flat surface at y = -1, met from y = 4.
             return Make<MeshCollider>("s", {0, -1, 0});
         },
         Ray({1, 4, 2}, {0, -1, 0}),
         5.0f,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* collider = c.make();
        auto hit = Physics::Raycast(c.ray);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4);
        ExpectNear(hit->point, c.ray.GetPoint(c.distance));
        if (c.normal != glm::vec3(0)) ExpectNear(hit->normal, c.normal);
        EXPECT_EQ(hit->collider, collider);
        EXPECT_EQ(hit->transform, &collider->transform());
        // Destroyed at once: every case stands near the origin, and a shape left over could be hit
        // in the next one.
        DestroyImmediate(collider->gameObject());
    }
}

TEST_F(PhysicsTest, MissesWhatTheRayPassesOrLeavesBehind) {
    Make<BoxCollider>("box", {0, 0, 0});
    Make<SphereCollider>("ball", {5, 0, 0});
    Make<CapsuleCollider>("pill", {-5, 0, 0});
    MeshCollider* ground = Make<MeshCollider>("ground", {0, -3, 0});
    // Covers only x and z from -1 to 1, which puts the ray at x = 10 outside.
    ground->size = {2, 0, 2};
    // The last ray passes at y = 1.05, just 0.05 above the top of the capsule, so a test against
    // too large a bounding shape would wrongly hit.
    for (Ray ray : {Ray({0, 0, -10}, {0, 0, -1}),       // pointing away
                    Ray({0, 2, -10}, {0, 0, 1}),        // passing above
                    Ray({0, 0, 0}, {0, 0, 1}),          // starting inside the box
                    Ray({10, -2, 0}, {0, -1, 0}),       // outside the ground's rectangle
                    Ray({-5, 1.05f, -10}, {0, 0, 1})})  // past the capsule's rounded end
        EXPECT_FALSE(Physics::Raycast(ray)) << ray.origin.x << "," << ray.origin.y;
}

TEST_F(PhysicsTest, NearestFirstWithinTheDistanceAndLayers) {
    // The near faces are at 2.5 and 7.5.
    BoxCollider* near = Make<BoxCollider>("near", {0, 0, 3});
    BoxCollider* far = Make<BoxCollider>("far", {0, 0, 8});
    far->gameObject()->layer = 4;
    Ray ray({0, 0, 0}, {0, 0, 1});
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    EXPECT_EQ(Physics::Raycast(ray)->collider, near);
    // The last argument is a mask with one bit for each layer, so 1 << 4 selects layer 4 alone and
    // the nearer box is skipped.
    EXPECT_EQ(Physics::Raycast(ray, 100, 1 << 4)->collider, far);
    EXPECT_FALSE(Physics::Raycast(ray, 2.4f));
    // The maximum distance is inclusive: 2.5 just touches the face that 2.4 misses.
    EXPECT_TRUE(Physics::Raycast(ray, 2.5f));

    near->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider, far);
    near->SetEnabled(true);
    near->gameObject()->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider, far);
    near->gameObject()->SetActive(true);
    // Without a mask this layer is left out, while layer 4 of the far box is still included.
    near->gameObject()->layer = Physics::IGNORE_RAYCAST_LAYER;
    EXPECT_EQ(Physics::Raycast(ray)->collider, far);
}

}  // namespace
