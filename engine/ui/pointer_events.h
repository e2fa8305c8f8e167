#pragma once
// What a pointer event tells its handlers, the handler interfaces a
// component implements to receive them, and how an event finds its handler.
#include <exception>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace engine {

class Camera;

// One thing under a screen point, front-most first in a list of them.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Component* module = nullptr;  // the raycaster that found it; for this call only
    float distance = 0.0f;        // of a hit in the 3D world; 0 for the interface
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = -1;  // -1, -2, -3: the mouse's left, right and middle buttons
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the last frame
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // what the pointer is over
    Ref<GameObject> pointerPress;     // what took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;      // what takes the drag
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    // A handler that sets it tells the others it took the event.
    bool used = false;

    GameObject* enterObject() const { return pointerEnter.get(); }
    GameObject* pressObject() const { return pointerPress.get(); }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    // The camera through which the current hit was seen; null for overlays and no hit.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

// Base data of selection events.
struct BaseEventData {
    bool used = false;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData&) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData&) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData&) = 0;
};

// Sending an event to the handlers on an object, or to the nearest object up
// the hierarchy that has one. Only enabled components of active objects
// handle events; a handler that throws is logged and the others still run.
namespace execute_events {

template <class Handler>
bool CanHandle(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or the nearest one above that handles the event.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->transform().parentObject())
        if (CanHandle<Handler>(*o)) return o;
    return nullptr;
}

// Calls fn on every handler component of object; true when there was one.
template <class Handler, class Data>
bool Execute(GameObject* object, Data& data, void (Handler::*fn)(Data&)) {
    if (!object || !object->activeInHierarchy()) return false;
    Ref<GameObject> keep(object);
    std::vector<std::shared_ptr<Component>> components = object->components();
    bool handled = false;
    for (const auto& c : components) {
        auto* handler = dynamic_cast<Handler*>(c.get());
        if (!handler || !c->isActiveAndEnabled()) continue;
        handled = true;
        try {
            (handler->*fn)(data);
        } catch (const std::exception& e) {
            Log::Error("An event handler on {} failed: {}", c->name(), e.what());
        } catch (...) {
            Log::Error("An event handler on {} failed", c->name());
        }
        if (!keep) break;  // the handler destroyed its object
    }
    return handled;
}

// Sends to the nearest handling object from object up; returns it.
template <class Handler, class Data>
GameObject* ExecuteHierarchy(GameObject* object, Data& data, void (Handler::*fn)(Data&)) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute(target, data, fn);
    return target;
}

}  // namespace execute_events

}  // namespace engine
