/*
 * Checks the change stamp by which a transform shows that its pose or place in the hierarchy may
 * have changed, and the support for derived kinds of transform. A small tree is built, the stamp
 * of one transform is noted, something is changed, and the stamp is compared again. The derived
 * kinds then go through creation, parenting and copying, including one that cannot be copied.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// A derived kind of transform with a value of its own, as the interface's
// rect transform has.
class SizedTransform : public Transform {
  public:
    using Transform::Transform;
    glm::vec2 size() const { return size_; }
    // The base class knows nothing of the size, so the change has to be marked here, or watchers
    // of the stamp would miss it.
    void SetSize(glm::vec2 size) {
        size_ = size;
        MarkChanged();
    }

  protected:
    // Hands the new owner to the base and copies only what this class adds. A member added later
    // has to be copied here too, or copies would lose it.
    SizedTransform(const SizedTransform& original, GameObject* owner)
        : Transform(original, owner), size_(original.size_) {}
    std::unique_ptr<Transform> CopyFor(GameObject* owner) const override {
        // The copying constructor is protected, so std::make_unique could not call it.
        return std::unique_ptr<Transform>(new SizedTransform(*this, owner));
    }

  private:
    glm::vec2 size_{0.0f};
};

// Derived, but forgets to copy itself.
class ForgetfulTransform : public Transform {
  public:
    using Transform::Transform;
};

// grandparent / parent / child, and the child's sibling.
class TransformTest : public ::testing::Test {
  public:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
        BuildTree();
    }
    // Overwrites the pointers without destroying what they point to, so a caller that builds again
    // must first destroy the earlier tree. The child is attached before its sibling and so starts
    // at index 0.
    void BuildTree() {
        grandparent = GameObject::Create("grandparent");
        parent = GameObject::Create("parent");
        parent->transform().SetParent(&grandparent->transform(), false);
        child = GameObject::Create("child");
        child->transform().SetParent(&parent->transform(), false);
        sibling = GameObject::Create("sibling");
        sibling->transform().SetParent(&parent->transform(), false);
        other = GameObject::Create("other");
    }
    test::Harness h;
    // Borrowed pointers: they dangle once a test destroys the objects and are good again after the
    // next BuildTree.
    GameObject *grandparent, *parent, *child, *sibling, *other;
};

}  // namespace

TEST_F(TransformTest, ChangeStampMovesWithEveryChangeOfTheObjectOrAnAncestor) {
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> act;
        bool moved;  // does the child see a change?
    };
    // The child starts first of two at its parent's origin. Making it the last sibling is
    // therefore a real move from index 0 to 1, while making it the first changes nothing and must
    // leave the stamp alone.
    const Case cases[] = {
        {"local position",
         [](auto& t) {
             t.child->transform().SetLocalPosition({1, 0, 0});
         },
         true},
        {"local rotation",
         [](auto& t) {
             t.child->transform().SetLocalRotation(EulerToQuat({0, 30, 0}));
         },
         true},
        {"local scale",
         [](auto& t) {
             t.child->transform().SetLocalScale({2, 2, 2});
         },
         true},
        {"local euler angles",
         [](auto& t) {
             t.child->transform().SetLocalEulerAngles({0, 0, 45});
         },
         true},
        {"world position",
         [](auto& t) {
             t.child->transform().SetPosition({0, 3, 0});
         },
         true},
        {"world rotation",
         [](auto& t) {
             t.child->transform().SetRotation(EulerToQuat({10, 0, 0}));
         },
         true},
        {"look at",
         [](auto& t) {
             t.child->transform().LookAt({5, 0, 5});
         },
         true},
        {"parent moved",
         [](auto& t) {
             // The child's local values stay as they are, but its world pose moves with the
             // parent, so its stamp has to move too.
             t.parent->transform().SetLocalPosition({0, 1, 0});
         },
         true},
        {"grandparent turned",
         [](auto& t) {
             t.grandparent->transform().SetLocalEulerAngles({0, 90, 0});
         },
         true},
        {"re-parented keeping the world pose",
         [](auto& t) { t.child->transform().SetParent(&t.other->transform(), true); }, true},
        {"moved to the root", [](auto& t) { t.child->transform().SetParent(nullptr); }, true},
        {"sibling order", [](auto& t) { t.child->transform().SetAsLastSibling(); }, true},
        {"same local position",
         [](auto& t) {
             // A new transform already stands at the origin, so this sets the value it has.
             t.child->transform().SetLocalPosition({0, 0, 0});
         },
         false},
        {"same parent", [](auto& t) { t.child->transform().SetParent(&t.parent->transform()); },
         false},
        {"already first sibling", [](auto& t) { t.child->transform().SetAsFirstSibling(); }, false},
        {"sibling moved",
         [](auto& t) {
             t.sibling->transform().SetLocalPosition({4, 0, 0});
         },
         false},
        {"unrelated object moved",
         [](auto& t) {
             t.other->transform().SetLocalScale({3, 3, 3});
         },
         false},
    };
    // Clears the tree from SetUp, since each case below builds its own.
    DestroyImmediate(grandparent);
    DestroyImmediate(other);
    for (const auto& c : cases) {
        BuildTree();
        std::uint64_t seen = child->transform().changeStamp();
        c.act(*this);
        // Only equal or different matters; how far the stamp moves is left open.
        EXPECT_EQ(child->transform().changeStamp() != seen, c.moved) << c.what;
        DestroyImmediate(grandparent);
        DestroyImmediate(other);
    }
}

TEST_F(TransformTest, ChildMovingLeavesItsParentsStampAlone) {
    std::uint64_t seen = parent->transform().changeStamp();
    child->transform().SetLocalPosition({1, 2, 3});
    // Changes pass down the tree and not up, so a parent's stamp says nothing about its children.
    EXPECT_EQ(parent->transform().changeStamp(), seen);
}

TEST_F(TransformTest, DerivedKindWorksInTheHierarchyAndSurvivesInstantiate) {
    auto* panel = GameObject::Create<SizedTransform>("panel");
    // The cast holds because Create was told to make this kind of transform.
    auto& rect = static_cast<SizedTransform&>(panel->transform());
    rect.SetParent(&parent->transform(), false);
    rect.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(parent->transform().Find("panel"), &rect);
    EXPECT_EQ(rect.position(), glm::vec3(2, 0, 0));

    std::uint64_t seen = rect.changeStamp();
    rect.SetSize({40, 20});
    // The size is no part of the pose, yet changing it counts as a change.
    EXPECT_NE(rect.changeStamp(), seen);

    auto* copy = Instantiate(*panel, &other->transform());
    // A copy made as a plain Transform would give null here and would have lost the size.
    auto* copied = dynamic_cast<SizedTransform*>(&copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size(), glm::vec2(40, 20));
    EXPECT_EQ(copied->localPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(copied->parent(), &other->transform());
    // The copied transform must belong to the new object and not to the one it was copied from.
    EXPECT_EQ(copied->gameObject(), copy);
}

TEST_F(TransformTest, InstantiateRefusesAKindThatDoesNotCopyItself) {
    auto* odd = GameObject::Create<ForgetfulTransform>("odd");
    // This kind inherits the base's way of copying, which would not produce its own kind, so the
    // copy is refused instead of silently losing the type.
    EXPECT_THROW(Instantiate(*odd), std::logic_error);
    auto all = GameObject::AllObjects(true);
    // Counts by name after the refusal: 1 is the original alone, while 2 would mean that a
    // half-made copy stayed behind.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto* o) { return o->name == "odd"; }), 1);
}
