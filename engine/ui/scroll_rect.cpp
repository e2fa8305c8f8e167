/*
 * Scrolls a content rectangle behind a view by drag, wheel, glide and spring. The bounds of both
 * are compared in the view's own space, and CalculateOffset tells how far a planned move must be
 * corrected for the content to cover the view again. The pointer handlers move the content at
 * once, while LateUpdate does the motion over time: it springs back or glides when no drag is on,
 * and measures the velocity during one so that the glide can take over at release. LateUpdate also
 * reports changes, comparing the position with that of its previous run.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Resistance of content pulled past an edge: grows with the distance, never
// reaching the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Keeps the sign of the pull. In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100,
    // about 35.5, and a pull of 50 about 21.6.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from current towards target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (output > target)) {
        // Reached when a rising value ends above the target or a falling one at or below it. The
        // speed goes too, or the next step would carry on past the target.
        output = target;
        speed = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::View() {
    // Without a viewport the scroll rect's own rectangle is the view.
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(*gameObject());
}

ScrollRect::Box ScrollRect::ViewBounds() {
    Rect r = View()->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Box ScrollRect::ContentBounds() {
    RectTransform* c = content.get();
    Box box{glm::vec2(std::numeric_limits<float>::max()),
            glm::vec2(-std::numeric_limits<float>::max())};
    // All four corners are needed: if the content is rotated against the view, any of them can be
    // the outermost. Callers check that content is set.
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        glm::vec2 p(View()->InverseTransformPoint(corner));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    // Content smaller than the view counts as the view's size, grown about
    // its pivot, so it rests at the side its pivot names.
    Box view = ViewBounds();
    glm::vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float grow = view.size()[axis] - box.size()[axis];
        if (grow <= 0.0f) continue;
        // In a view 300 high, content 100 high with pivot y 1 grows by 200, all of it downwards,
        // so its top edge is the one held to the view's.
        box.min[axis] -= grow * pivot[axis];
        box.max[axis] += grow * (1.0f - pivot[axis]);
    }
    return box;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Box view = ViewBounds(), box = ContentBounds();
    bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        float min = box.min[axis] + delta[axis], max = box.max[axis] + delta[axis];
        // The box is at least as large as the view, so a gap can open at one side only. With a
        // view from 0 to 100 and a box from -50 to 150, a delta of 70 puts the minimum at 20 and
        // the offset is -20. The tolerance keeps rounding from counting as a gap.
        if (min > view.min[axis] + 0.001f)
            offset[axis] = view.min[axis] - min;
        else if (max < view.max[axis] - 0.001f)
            offset[axis] = view.max[axis] - max;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    glm::vec2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its present position, whatever the caller worked out for
    // it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

glm::vec2 ScrollRect::normalizedPosition() {
    if (!content) return glm::vec2(0.0f);
    Box view = ViewBounds(), box = ContentBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = box.size()[axis] - view.size()[axis];
        // 0 shows the content's minimum side, 1 its maximum side: a view from 0 to 100 over a box
        // from -50 to 250 gives 50 / 200 = 0.25. Content pulled past an edge gives values outside
        // 0 to 1. With nothing hidden there is no range to divide by, so the result is 0 or 1.
        out[axis] = hidden <= 0.0f ? (view.min[axis] > box.min[axis] ? 1.0f : 0.0f)
                                   : (view.min[axis] - box.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Box view = ViewBounds(), box = ContentBounds();
    float hidden = box.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition: for 0.75 with 200 hidden and the view starting at 0, the
    // content's minimum belongs at -150. The value is not clamped.
    float wantedMin = view.min[axis] - value * hidden;
    glm::vec2 position = c->anchoredPosition();
    float move = wantedMin - box.min[axis];
    if (std::abs(move) < 0.01f) return;
    position[axis] += move;
    c->SetAnchoredPosition(position);
    // Otherwise a glide in progress would carry the content away from the position just set.
    velocity[axis] = 0.0f;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Done here and not in OnBeginDrag, so gliding content stops even if no drag follows.
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content || !isActiveAndEnabled()) return;
    // From where the finger went down, so the content stays under it.
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(*View(), e.pressPosition,
                                                          e.pressEventCamera(), local))
        return;
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content) return;
    glm::vec2 local;
    if (!rect_utility::ScreenPointToLocalPointInRectangle(*View(), e.position, e.pressEventCamera(),
                                                          local))
        return;
    // Measured from the start of the drag, not added up per event, so the content comes back
    // exactly when the pointer does.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content at the edge; elastic movement then lets part of the pull through.
    // Pulled 100 past the edge of a view of 100, it ends about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Box view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // The velocity is left as measured, for LateUpdate to glide on with.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    glm::vec2 delta = e.scrollDelta;
    // One wheel serves a scroll rect that moves along one axis only.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    glm::vec2 position = content->anchoredPosition() - delta * scrollSensitivity;
    // Elastic content may be scrolled past the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = static_cast<float>(Engine::Current().time().deltaTime);
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    glm::vec2 position = c->anchoredPosition();
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            elasticity, dt);
                velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves half.
                velocity[axis] *= std::pow(decelerationRate, dt);
                // Decay by a factor would take very long to reach zero, so slow motion is cut off.
                if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Gliding into an edge stops there.
            glm::vec2 back = CalculateOffset(position - c->anchoredPosition());
            position += back;
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0.0f) velocity[axis] = 0.0f;
        }
        SetContentPosition(position);
    }
    glm::vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
        glm::vec2 measured = (now - previous_) / dt;
        // Blends in a tenth of a second or less: a frame of 0.02 s weighs 0.2, one of 0.1 s or
        // more replaces the velocity. Holding still before release therefore lets the speed die
        // away.
        velocity = glm::mix(velocity, measured, std::min(dt * 10.0f, 1.0f));
    }
    if (hasPrevious_ && now != previous_) onValueChanged.Invoke(normalizedPosition());
    // now was read before the listeners ran, so content they move is reported in the next run.
    previous_ = now;
    hasPrevious_ = true;
}

}  // namespace engine
