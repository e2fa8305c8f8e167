#pragma once
// The event system turns the frame's pointer input into events for what lies
// under the pointer: enter and exit as it moves, down, up and click, the
// potential drag at the press, begin drag once it has moved past the drag
// threshold, drag while it moves, the up before the end of the drag, drop
// on what lies under it at the release, and scroll. Hits come from the
// interface (canvases with a GraphicRaycaster, front-most first) and from
// colliders seen through cameras with a PhysicsRaycaster (actors, ground and
// sky are tapped this way), the interface first.
//
// The mouse's three buttons are pointers -1, -2 and -3; they share one
// position, and hovering follows the first.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// Finds colliders under the pointer through the camera on its object.
class PhysicsRaycaster : public Component {
  public:
    int eventMask = -1;  // layers it sees
};

// Lets a canvas receive pointer hits on its graphics (see canvas.h).
class GraphicRaycaster;

class EventSystem : public Component {
  public:
    // The event system enabled last of those still enabled; null when none is.
    static EventSystem* current();

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (null: none).
    void SetSelectedGameObject(GameObject* object);
    bool IsPointerOverGameObject() const;
    // What lies under a screen point, front-most first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);
    // The state of a pointer (-1, -2, -3), for handlers that look beyond their event.
    const PointerEventData& pointer(int pointerId) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ProcessPress(PointerEventData& data, bool down, bool up);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);
    void UpdateRaycasts(PointerEventData& data, const RaycastResult& hit);

    PointerEventData pointers_[3];
    Ref<GameObject> selected_;
};

}  // namespace engine
