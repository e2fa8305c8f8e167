#pragma once
// A view onto content larger than itself, moved by dragging and by the
// scroll wheel. Elastic movement lets the content be pulled past its edges
// with growing resistance and springs it back on release; clamped movement
// stops it at the edges; unrestricted movement lets it go anywhere. After a
// release the content glides on with its velocity, slowing down (inertia).
#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectRef content;
    // The visible area; the scroll rect's own rectangle when unset.
    RectRef viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after a second
    float scrollSensitivity = 1.0f;
    // Canvas units a second; set by drags, read and written by callers.
    glm::vec2 velocity{0.0f};
    // Raised with the normalised position whenever the content moved.
    UIEvent<glm::vec2> onValueChanged;

    // 0 at the left or bottom edge of the content, 1 at the right or top.
    glm::vec2 normalizedPosition();
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetNormalizedPosition(glm::vec2 value);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  protected:
    void LateUpdate() override;

  private:
    struct Box {
        glm::vec2 min, max;
        glm::vec2 size() const { return max - min; }
    };
    RectTransform* View();
    Box ViewBounds();
    Box ContentBounds();
    // How far the content must move, after moving by delta, to be back inside.
    glm::vec2 CalculateOffset(glm::vec2 delta);
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previous_{0.0f};
    bool hasPrevious_ = false;
};

}  // namespace engine
