#pragma once
// The small panel that floats over the selected actor while the child edits,
// with three handles that change the actor itself (what the project saves): a
// slider that scales it, a handle that turns it about the vertical axis as
// the finger moves sideways (one degree per pixel), and a button that places
// a copy beside it. The panel follows the actor on the screen every frame and
// leaves the screen when it has no actor.
//
// One per creation screen, under the editing panel; the screen's registry
// shows and hides its object (a show hides it first, so the panel takes the
// current actor anew).
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

class KActor;

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class ScaleHandler : public engine::Slider {
  public:
    static constexpr float MIN_SCALE = 0.75f;
    static constexpr float MAX_SCALE = 1.5f;
    static constexpr int GRAB_SOUND = 3005;

    engine::Ref<engine::GameObject> arrow;  // shown while the handle is held
    engine::Ref<KActor> target;
    bool isPointerDown = false;

    // The value becomes the target's placed scale, in the range 0.75 to 1.5.
    void InitSliderValue();
    bool IsPointerDown() const { return isPointerDown; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

  protected:
    void Awake() override;
    void OnEnable() override;
};

class RotateHandler : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
  public:
    static constexpr int GRAB_SOUND = 3005;

    engine::Ref<engine::GameObject> rotateBar;  // shown while turning
    engine::Ref<engine::Image> rotateHandleImage;
    engine::Ref<KActor> target;
    bool isDragging = false;

    bool IsDragging() const { return isDragging; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override { DragHandler(e); }
    void OnEndDrag(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& e) override;
    void DragHandler(const engine::PointerEventData& e);

  protected:
    void OnEnable() override { isDragging = false; }
};

class CopyHandler : public engine::Component {
  public:
    // Copies the current actor beside it, or the controller refuses with its sound.
    void ClickHandler();
};

class InteractionPanel : public engine::Component {
  public:
    static constexpr float PHONE_SCALE = 1.5f;

    engine::Ref<engine::GameObject> panel;  // hidden while the actor is turned
    engine::Ref<ScaleHandler> scaleHandler;
    engine::Ref<RotateHandler> rotateHandler;
    engine::Ref<CopyHandler> copyHandler;
    engine::Ref<KActor> kActor;
    engine::RectRef rect;
    engine::Ref<engine::Canvas> wsCanvas;

    // Out of view, one screen width to the right; the object stays active.
    void Disable();
    void SetRotateAndCopyButtonActive(bool active);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

// The panel's template under parent, hidden; the handles stand around the
// actor's centre.
InteractionPanel* BuildInteractionPanel(engine::Transform& parent);
