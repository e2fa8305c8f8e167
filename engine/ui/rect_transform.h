#pragma once
// The layout box of an interface object: a rectangle in its transform's XY
// plane, placed relative to its parent's rectangle by anchors (fractions of
// the parent's rectangle, one corner each), a pivot (the fraction of its own
// rectangle that its position marks), an anchored position (the pivot's
// offset from the anchors' reference point) and a size delta (what the size
// adds to the span between the anchors).
//
// The transform's local position stays the one truth for where the object
// is, so moving it (a tween, a drag, a re-parenting that keeps the world pose)
// is seen as a new anchored position; when the parent's rectangle changes
// instead, the anchored position is kept and the object moves with its
// anchors. Every read brings the placement up to date first.
//
// It is the object's transform, of a derived kind chosen when the object is
// made: GameObject::Create<RectTransform>("Button").
#include <array>
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/rect.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    explicit RectTransform(GameObject* owner) : Transform(owner) {}
    // The object's rect transform; null when its transform is a plain one.
    static RectTransform* Of(const GameObject& object);
    // A component of its object.
    template <class T>
    T* GetComponent() const {
        return gameObject()->GetComponent<T>();
    }

    glm::vec2 anchorMin();
    glm::vec2 anchorMax();
    glm::vec2 pivot();
    glm::vec2 sizeDelta();
    glm::vec2 anchoredPosition();
    // Each setter keeps the anchored position (setting the pivot or anchors
    // moves the box, as the reference point moves).
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    // The lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin();
    glm::vec2 offsetMax();
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Sets the size along one axis, keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors, size and position all at once: stretched over the whole parent.
    void StretchOverParent();

    // The rectangle in the object's own space (its x and y are minus the
    // pivot times the size).
    Rect rect();
    float width() { return rect().width; }
    float height() { return rect().height; }
    // Bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners();
    std::array<glm::vec3, 4> GetLocalCorners();

    // The nearest rectangle above (null at the top of the interface tree).
    RectTransform* parentRect() const;
    // Brings the placement up to date with the parent (done by every read).
    void Sync();

  protected:
    RectTransform(const RectTransform& original, GameObject* owner);
    std::unique_ptr<Transform> CopyFor(GameObject* owner) const override;

  private:
    glm::vec2 ReferencePoint(const Rect* parent) const;
    void SyncTo(const Rect* parent);
    void Place(glm::vec2 anchored);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchored_{0.0f};
    // The local x, y last written here (a new transform stands at 0, 0); a
    // different value means the transform was moved from outside.
    glm::vec2 written_{0.0f};
    // Cleared while a setter places the rectangle, so that its write counts as ours.
    bool placed_ = true;
};

// A rect transform kept across frames: reads null once its object is gone.
class RectRef {
  public:
    RectRef() = default;
    RectRef(RectTransform* rect) : object_(rect ? rect->gameObject() : nullptr) {}
    RectTransform* get() const {
        GameObject* o = object_.get();
        return o ? RectTransform::Of(*o) : nullptr;
    }
    RectTransform* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    Ref<GameObject> object_;
};

}  // namespace engine
