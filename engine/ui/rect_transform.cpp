#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject() ? gameObject()->transform().parentObject() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ReferencePoint(RectTransform* parent) {
    if (!parent) return glm::vec2(0.0f);
    Rect p = parent->rect();
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return glm::vec2(p.x, p.y) + p.size() * anchor;
}

void RectTransform::Sync() {
    if (!gameObject()) return;
    glm::vec3& local = transform().localPosition;
    glm::vec2 reference = ReferencePoint(parentRect());
    glm::vec2 now(local.x, local.y);
    if (placed_ && now != written_) anchored_ = now - reference;  // moved from outside
    placed_ = true;
    local.x = reference.x + anchored_.x;
    local.y = reference.y + anchored_.y;
    written_ = glm::vec2(local.x, local.y);
}

void RectTransform::Place(glm::vec2 anchored) {
    anchored_ = anchored;
    placed_ = false;  // what the transform holds now is no longer news
    Sync();
}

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
    glm::vec2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Place(kept);
}

void RectTransform::SetPivot(glm::vec2 value) {
    glm::vec2 kept = anchoredPosition();
    pivot_ = value;
    Place(kept);
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    glm::vec2 kept = anchoredPosition();
    sizeDelta_ = value;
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
    glm::vec2 anchored = anchored_ + shift * (glm::vec2(1.0f) - pivot_);
    sizeDelta_ -= shift;
    Place(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 shift = value - offsetMax();
    glm::vec2 anchored = anchored_ + shift * pivot_;
    sizeDelta_ += shift;
    Place(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::StretchOverParent() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    Sync();
    Place(glm::vec2(0.0f));
}

Rect RectTransform::rect() {
    Sync();
    RectTransform* parent = parentRect();
    glm::vec2 parentSize = parent ? parent->rect().size() : glm::vec2(0.0f);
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
    glm::mat4 toWorld = transform().localToWorldMatrix();
    for (glm::vec3& c : corners) c = glm::vec3(toWorld * glm::vec4(c, 1.0f));
    return corners;
}

}  // namespace engine
