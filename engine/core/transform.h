#pragma once
// Position, rotation and scale of an object relative to its parent, and the
// hierarchy itself (children in sibling order). Y is up, +Z is forward and
// Euler angles are degrees applied Z, then X, then Y.
//
// Readers that keep something derived from where objects are (layouts,
// canvases, navigation obstacles) learn of moves through change stamps: every
// change of a transform's local values or of its place in the hierarchy takes
// a new stamp from one counter that only grows, and changeStamp() is the
// newest stamp of the transform and its ancestors. A reader remembers the
// stamp it built from and compares it later; a moved parent moves the
// children with it, so no walk over the children is needed when one moves.
//
// An object's transform can be of a derived kind (the interface's rect
// transform), chosen when the object is created; the hierarchy works the same.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner);
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Turns so that forward points at target, keeping +Y up.
    void LookAt(const glm::vec3& target);

    Transform* parent() const;
    GameObject* parentObject() const { return parent_; }
    // Re-parents (null: to the scene root). worldPositionStays keeps the
    // world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by a path of names, "Body/Head".
    Transform* Find(const std::string& path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The newest change stamp of this transform and its ancestors: it differs
    // from a remembered one exactly when the object moved in the world or in
    // the hierarchy (or a derived kind's own values changed) since then.
    std::uint64_t changeStamp() const;

  protected:
    // For a copy's transform: this one's local values, no place in a hierarchy.
    Transform(const Transform& original, GameObject* owner);
    // A fresh transform of the same kind for owner, made with the copying
    // constructor; every derived kind overrides it (Instantiate checks).
    virtual std::unique_ptr<Transform> CopyFor(GameObject* owner) const;
    // Derived kinds call it when one of their own values changes.
    void MarkChanged();

  private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);
    std::vector<std::shared_ptr<GameObject>>& Siblings() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t stamp_;
    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
};

// Euler degrees (x, y, z) applied Z, X, then Y, and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
