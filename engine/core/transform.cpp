/*
 * Keeps each object's local position, rotation and scale, and works out world values on request by
 * recursing through the parents, with nothing cached. World setters convert to local values and go
 * through the local setters, which take a new stamp when something changes. Ownership runs
 * downwards: the parent's child list, or the scene's root list, holds the shared pointer, while
 * the link to the parent is a plain pointer. SetParent moves an object between those lists and
 * then notifies the engine.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// Transforms live on the main thread, so one plain counter serves them all.
std::uint64_t lastStamp = 0;
std::uint64_t NewStamp() { return ++lastStamp; }
}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, the product turns it about Z first, then X, then Y. QuatToEuler relies
    // on this order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float x, y, z;
    float sx = -m[2][1];  // row 1, column 2
    // Rounding can push the sine just past 1, where asin would give NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    x = std::asin(sx);
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis and can't
    // be told apart. Roll is then set to 0 and yaw takes both: {90, 30, 10} comes back as {90, 20,
    // 0}.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into 0 to 360, so -90 becomes 270. Values within rounding of a full turn
    // become 0, so a tiny negative angle doesn't read as 360.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Transform::Transform(GameObject* owner) : stamp_(NewStamp()), owner_(owner) {}

// Copies the pose but not the parent or children, and takes a stamp of its own.
Transform::Transform(const Transform& original, GameObject* owner)
    : localPosition_(original.localPosition_),
      localRotation_(original.localRotation_),
      localScale_(original.localScale_),
      stamp_(NewStamp()),
      owner_(owner) {}

std::unique_ptr<Transform> Transform::CopyFor(GameObject* owner) const {
    return std::unique_ptr<Transform>(new Transform(*this, owner));
}

void Transform::MarkChanged() { stamp_ = NewStamp(); }

// The newest stamp on the path to the root, so moving an ancestor shows here without visiting its
// descendants: a child stamped 5 reports 9 once its grandparent is stamped 9.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t newest = stamp_;
    for (const GameObject* o = parent_; o; o = o->transform().parent_)
        newest = std::max(newest, o->transform().stamp_);
    return newest;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    // Setting the value already held takes no stamp, so changeStamp reports no change.
    if (position == localPosition_) return;
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    MarkChanged();
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: with position x = 1 and scale 2, the
    // local point x = 1 lands at x = 3 in the parent's space.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->transform().localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->transform().InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for the local rotation; normalizing keeps rounding errors from
    // building up.
    SetLocalRotation(
        glm::normalize(parent_ ? glm::inverse(parent_->transform().rotation()) * world : world));
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under a rotated,
// uneven scale. A child turned 90 degrees about Z under scale (2, 1, 1) still reports 2 on x,
// though its y axis is the one stretched.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->transform().lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Position and scale play no part, so the vector keeps its length.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::LookAt(const glm::vec3& target) {
    glm::vec3 dir = target - position();
    // A target at this very position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Yaw from the horizontal direction, pitch from the height.
    float yaw = std::atan2(dir.x, dir.z);
    // Negated because a positive pitch tips forward downwards: a target 45 degrees above gives
    // -45.
    float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f));
    SetEulerAngles({glm::degrees(pitch), glm::degrees(yaw), 0.0f});
}

// The list that owns this object; its order is the sibling order. Without a parent, scene_ must be
// set, which SetParent sees to.
std::vector<std::shared_ptr<GameObject>>& Transform::Siblings() const {
    if (parent_) return parent_->transform().children_;
    return owner_->scene_->roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* newOwner = newParent ? newParent->owner_ : nullptr;
    if (newOwner == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // The world pose is read before relinking, since it is computed through the old parent.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();

    Scene* scene = owner_->scene();
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == owner_; });
    // This copy keeps the object alive between leaving one list and joining the other.
    std::shared_ptr<GameObject> self = *it;
    from.erase(it);
    parent_ = newOwner;
    if (newOwner) {
        newParent->children_.push_back(self);
        owner_->scene_ = nullptr;
    } else {
        owner_->scene_ = scene;
        scene->roots_.push_back(self);
    }
    // Otherwise the local values stay, and the object moves to the same place relative to its new
    // parent.
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // A world scale of 4 under a parent of scale 2 becomes a local scale of 2.
        SetLocalScale(scale / parentScale);
    }
    MarkChanged();  // a new parent moves it even where the world pose stays
    Engine::Current().frameHooks().HierarchyChanged();
    Lifecycle::Refresh(*owner_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = &t->parent_->transform();
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform();
}

// Goes down one level per part of the path, taking the first child with that name, and does not
// search deeper. An empty path returns this transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        const Transform* next = nullptr;
        for (auto& child : current->children_)
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto& s = Siblings();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& s = Siblings();
    int from = GetSiblingIndex();
    auto self = s[from];
    s.erase(s.begin() + from);
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D. The
    // clamp lets SetAsLastSibling pass the full size, 4 here, and land at 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, self);
    if (index == from) return;
    MarkChanged();  // sibling order places children in layouts
    Engine::Current().frameHooks().HierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace engine
