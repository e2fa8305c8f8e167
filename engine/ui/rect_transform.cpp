/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle,
 * and keeps them in step with the transform. SyncTo finds the reference point, takes a local
 * position that differs from written_ as a new anchored position, then writes reference plus
 * anchored position back. rect() climbs to the top of the tree first and syncs each level on the
 * way down. A setter that keeps the anchored position reads it before changing a field, so that an
 * outside move is measured against the old reference point.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) {
    return dynamic_cast<RectTransform*>(const_cast<Transform*>(&object.transform()));
}

// written_ and placed_ go along with anchored_: with the default written_ of 0, 0, SyncTo would
// take any other local position for an outside move.
RectTransform::RectTransform(const RectTransform& original, GameObject* owner)
    : Transform(original, owner),
      anchorMin_(original.anchorMin_),
      anchorMax_(original.anchorMax_),
      pivot_(original.pivot_),
      sizeDelta_(original.sizeDelta_),
      anchored_(original.anchored_),
      written_(original.written_),
      placed_(original.placed_) {}

std::unique_ptr<Transform> RectTransform::CopyFor(GameObject* owner) const {
    // The constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<Transform>(new RectTransform(*this, owner));
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = parentObject();
    // Null also when the direct parent has a plain transform; the object is then placed as if it
    // were at the top.
    return parent ? Of(*parent) : nullptr;
}

glm::vec2 RectTransform::ReferencePoint(const Rect* parent) const {
    if (!parent) return glm::vec2(0.0f);
    // The pivot picks the point between the two anchors. With anchors 0.25 and 0.75, pivot 0 and a
    // parent from -200 to 200, the anchor is 0.25 and the reference -200 + 400 * 0.25 = -100.
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return glm::vec2(parent->x, parent->y) + parent->size() * anchor;
}

void RectTransform::Sync() {
    RectTransform* parent = parentRect();
    if (!parent) return SyncTo(nullptr);
    Rect p = parent->rect();
    SyncTo(&p);
}

// The parent's rectangle is read once per level, so bringing a deep tree up
// to date costs its depth, not twice as much for every level.
void RectTransform::SyncTo(const Rect* parent) {
    glm::vec3 local = localPosition();
    glm::vec2 reference = ReferencePoint(parent);
    glm::vec2 now(local.x, local.y);
    if (placed_ && now != written_) anchored_ = now - reference;  // moved from outside
    placed_ = true;
    glm::vec2 wanted = reference + anchored_;
    if (wanted != now) SetLocalPosition(glm::vec3(wanted, local.z));
    written_ = wanted;
}

void RectTransform::Place(glm::vec2 anchored) {
    anchored_ = anchored;
    placed_ = false;  // what the transform holds now is no longer news
    Sync();
}

// An outside move can alter only the anchored position, so these four need no Sync.
glm::vec2 RectTransform::anchorMin() { return anchorMin_; }
glm::vec2 RectTransform::anchorMax() { return anchorMax_; }
glm::vec2 RectTransform::pivot() { return pivot_; }
glm::vec2 RectTransform::sizeDelta() { return sizeDelta_; }

glm::vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    glm::vec2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    MarkChanged();
    Place(kept);
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == pivot_) return;
    glm::vec2 kept = anchoredPosition();
    pivot_ = value;
    MarkChanged();
    Place(kept);
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == sizeDelta_) return;
    glm::vec2 kept = anchoredPosition();
    sizeDelta_ = value;
    MarkChanged();
    Place(kept);
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    Sync();
    Place(value);
}

void RectTransform::SetAnchoredPositionX(float x) {
    SetAnchoredPosition({x, anchoredPosition().y});
}
void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({anchoredPosition().x, y});
}

glm::vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 shift = value - offsetMin();
    // Splitting the shift by the pivot keeps the upper-right corner still. With pivot 0.5, size
    // 100 and position 0, moving the minimum from -50 to -30 gives position 10 and size 80, so the
    // maximum stays at 50.
    glm::vec2 anchored = anchored_ + shift * (glm::vec2(1.0f) - pivot_);
    sizeDelta_ -= shift;
    MarkChanged();
    Place(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 shift = value - offsetMax();
    glm::vec2 anchored = anchored_ + shift * pivot_;
    sizeDelta_ += shift;
    MarkChanged();
    Place(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    // The anchors already give part of the size: for 250 in a parent of 400 with anchors 0.25 and
    // 0.75, the delta is 250 - 200 = 50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::StretchOverParent() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    MarkChanged();
    Sync();
    Place(glm::vec2(0.0f));
}

Rect RectTransform::rect() {
    RectTransform* parent = parentRect();
    Rect p{};
    if (parent) p = parent->rect();
    SyncTo(parent ? &p : nullptr);
    glm::vec2 parentSize = parent ? p.size() : glm::vec2(0.0f);
    glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() {
    Rect r = rect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    // Read after GetLocalCorners, whose rect() call may still write the local position.
    glm::mat4 toWorld = localToWorldMatrix();
    for (glm::vec3& c : corners) c = glm::vec3(toWorld * glm::vec4(c, 1.0f));
    return corners;
}

}  // namespace engine
