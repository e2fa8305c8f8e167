/*
 * Turns the state of the mouse into interface events. In each Update the current event system
 * casts once at the mouse position and gives the front hit to three pointer records, one per
 * button. It then sends exits and enters, presses and releases, drags, and last the scroll. The
 * records live on between frames, because a release has to be matched with the press and drag that
 * began earlier. The left button's record also carries hovering and scrolling.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace ee = execute_events;

namespace {

// In the order of enabling; the last live entry is the current system.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

constexpr float kDoubleClickSeconds = 0.3f;

// A physics hit is seen through the camera beside its raycaster, any other hit through the canvas
// of the object. An empty result, or one whose object is gone, gives null.
Camera* CameraOfResult(const RaycastResult& r) {
    GameObject* o = r.gameObject.get();
    if (!o) return nullptr;
    if (auto* physics = dynamic_cast<PhysicsRaycaster*>(r.module))
        return physics->GetComponent<Camera>();
    return rect_utility::CameraOf(*o);
}

bool HitsElement(const UIElement& e, const Camera* camera, glm::vec2 point) {
    if (!e.blocksRaycasts || !e.graphic->raycastTarget) return false;
    if (!e.canvas) return false;
    // Only the element's nearest canvas is asked: a raycaster on the root does not serve graphics
    // inside a nested canvas.
    auto* raycaster = e.canvas->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->enabled()) return false;
    // The upper edges are outside: a clip from 0 to 100 takes 99.9 but not 100, so two clips that
    // meet at 100 do not both take the point.
    if (point.x < e.clip.x0 || point.x >= e.clip.x1 || point.y < e.clip.y0 || point.y >= e.clip.y1)
        return false;
    return e.graphic->Raycast(point, camera);
}

}  // namespace

Camera* PointerEventData::enterEventCamera() const { return CameraOfResult(pointerCurrentRaycast); }
Camera* PointerEventData::pressEventCamera() const { return CameraOfResult(pointerPressRaycast); }

// Searches from the newest, so when the latest system is disabled the one enabled before it takes
// over again.
EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void EventSystem::OnEnable() { Enabled().push_back(Ref<EventSystem>(this)); }

void EventSystem::OnDisable() {
    auto& systems = Enabled();
    // Sweeps out entries whose system is gone along with this one.
    std::erase_if(systems, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
}

const PointerEventData& EventSystem::pointer(int pointerId) const {
    // Ids -1, -2 and -3 map to records 0, 1 and 2. Others are clamped: 0 and above read the left
    // button's record, -4 and below the last one.
    int index = std::clamp(-pointerId - 1, 0, 2);
    return pointers_[index];
}

// The old object hears of its loss while it is still the selected one, and the new object is told
// once it is selected. Passing null only clears the selection, and passing the present selection
// sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    BaseEventData data;
    if (GameObject* old = selected_.get()) ee::Execute(old, data, &IDeselectHandler::OnDeselect);
    selected_ = Ref<GameObject>(object);
    if (object) ee::Execute(object, data, &ISelectHandler::OnSelect);
}

bool EventSystem::IsPointerOverGameObject() const {
    // Answers from the last enter and exit pass and does not cast again.
    return static_cast<bool>(pointers_[0].pointerEnter);
}

// The front of the result is the topmost hit. Overlay graphics come first, then each camera's
// graphics starting with the camera drawn last, and then the physics hits of all cameras. A
// graphic therefore wins over a collider, even one seen through a nearer camera.
std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 point) {
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> results;
    std::vector<CanvasLayer> layers =
        CanvasRenderer::CollectLayers(Screen::width(), Screen::height());
    auto addLayerHits = [&](const Camera* camera) {
        // Both loops run backwards because layers and elements are stored in drawing order, back
        // to front.
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            if (layer->camera != camera) continue;
            for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
                if (!HitsElement(*e, camera, point)) continue;
                RaycastResult r;
                r.gameObject = Ref<GameObject>(e->graphic->gameObject());
                r.module = e->canvas->GetComponent<GraphicRaycaster>();
                r.screenPosition = point;
                if (RectTransform* rect = e->graphic->rectTransform())
                    rect_utility::ScreenPointToWorldPointInRectangle(*rect, point, camera,
                                                                     r.worldPosition);
                results.push_back(r);
            }
        }
    };
    addLayerHits(nullptr);
    std::vector<Camera*> cameras = Camera::allCameras();
    std::reverse(cameras.begin(), cameras.end());  // nearest the viewer first
    for (Camera* camera : cameras) addLayerHits(camera);
    for (Camera* camera : cameras) {
        auto* raycaster = camera->GetComponent<PhysicsRaycaster>();
        // A camera covering only part of the screen gets no physics hits for points outside its
        // part.
        if (!raycaster || !raycaster->enabled() || !camera->pixelRect().Contains(point)) continue;
        Ray ray = camera->ScreenPointToRay(glm::vec3(point, 0.0f));
        for (const RaycastHit& hit :
             Physics::RaycastAll(ray, camera->farClipPlane, raycaster->eventMask)) {
            RaycastResult r;
            r.gameObject = Ref<GameObject>(hit.collider->gameObject());
            r.module = raycaster;
            r.distance = hit.distance;
            r.screenPosition = point;
            r.worldPosition = hit.point;
            results.push_back(r);
        }
    }
    return results;
}

void EventSystem::UpdateRaycasts(PointerEventData& data, const RaycastResult& hit) {
    data.pointerCurrentRaycast = hit;
}

void EventSystem::Update() {
    // Other enabled systems stay idle, or each event would be sent once by every system.
    if (current() != this) return;
    Input& input = Engine::Current().input();
    glm::vec2 position = input.mousePosition();
    std::vector<RaycastResult> hits = RaycastAll(position);
    // Only the front hit matters from here on, so objects behind it receive nothing through this
    // cast.
    RaycastResult hit = hits.empty() ? RaycastResult{} : hits.front();
    static constexpr PointerButton kButtons[] = {PointerButton::Left, PointerButton::Right,
                                                 PointerButton::Middle};
    for (int i = 0; i < 3; ++i) {
        PointerEventData& data = pointers_[i];
        data.pointerId = -1 - i;
        data.button = kButtons[i];
        // Must come before the position is overwritten: moving from x 100 to 104 gives 4, and the
        // other order would give 0.
        data.delta = position - data.position;
        data.position = position;
        data.scrollDelta = glm::vec2(0.0f);
        UpdateRaycasts(data, hit);
    }
    // The pointer reaches what it is over before it presses there.
    HandlePointerExitAndEnter(pointers_[0], hit.gameObject.get());
    for (int i = 0; i < 3; ++i) {
        PointerEventData& data = pointers_[i];
        // A press and a release within one frame are both handled here, the press first. The drag
        // follows, so a drag target found by this frame's press is already known to it.
        ProcessPress(data, input.GetMouseButtonDown(kButtons[i]),
                     input.GetMouseButtonUp(kButtons[i]));
        if (input.GetMouseButton(kButtons[i])) ProcessDrag(data);
    }
    glm::vec2 scroll = input.mouseScrollDelta();
    if (scroll != glm::vec2(0.0f)) {
        PointerEventData& data = pointers_[0];
        data.scrollDelta = scroll;
        ee::ExecuteHierarchy(hit.gameObject.get(), data, &IScrollHandler::OnScroll);
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* selectable = ee::GetEventHandler<ISelectHandler>(pressed);
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& data, bool down, bool up) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (down) {
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Runs before the down handlers, so that a handler which selects its object does not have
        // that selection cleared again. Nothing new is selected here.
        DeselectIfSelectionChanged(over);
        // The press goes to whatever takes downs, else to whatever takes clicks.
        GameObject* pressed = ee::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
        if (!pressed) pressed = ee::GetEventHandler<IPointerClickHandler>(over);
        float now = static_cast<float>(Engine::Current().time().realtimeSinceStartup);
        if (pressed && pressed == data.pointerPress.get() &&
            now - data.clickTime < kDoubleClickSeconds)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = Ref<GameObject>(pressed);
        data.rawPointerPress = Ref<GameObject>(over);
        // The drag target is fixed at the press, so the drag stays with it when the pointer moves
        // on over other objects.
        data.pointerDrag = Ref<GameObject>(ee::GetEventHandler<IDragHandler>(over));
        if (GameObject* drag = data.pointerDrag.get())
            ee::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (up) {
        if (GameObject* pressed = data.pointerPress.get())
            ee::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
        // An up handler may destroy what the pointer is over: read it again.
        over = data.pointerCurrentRaycast.gameObject.get();
        // A click needs the release to find the same handler that took the press: pressing one
        // button and releasing over another sends the first an up and no click.
        GameObject* clickHandler = ee::GetEventHandler<IPointerClickHandler>(over);
        GameObject* pressed = data.pointerPress.get();
        if (pressed && pressed == clickHandler && data.eligibleForClick)
            ee::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ee::ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
        // The record is cleared only after the click or drop has been sent, since their handlers
        // receive it.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // Ends only a drag that really began. The end comes after the drop, and the dragging flag
        // stays set until the handler returns.
        if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
            ee::Execute(drag, data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        glm::vec2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to spare the root. With a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag, while (6, 7) gives 85 and does not. The distance is measured from
        // the press, so slow movement adds up over frames.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ee::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
            data.eligibleForClick = false;  // a drag never ends in a click
        }
    }
    if (!data.dragging) return;
    // Read again because the begin handler may have destroyed the target.
    drag = data.pointerDrag.get();
    if (!drag) return;
    // Once something else takes the drag, the press has ended: its up comes now.
    if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        // When the pressed object is also the one being dragged, this is skipped and its up comes
        // at the release.
        ee::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The first drag event follows in the same frame as the begin event.
    ee::Execute(drag, data, &IDragHandler::OnDrag);
}

// Sends events only to the objects that differ between the two parent chains. Moving from A to B,
// both children of one panel, exits A and enters B, and the panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.get();
    // The old object is also null here when it was destroyed. What remains of its chain is exited,
    // and the new chain is then entered in full.
    if (!newEnter || !oldEnter) {
        // Walks a copy, so the loop stays valid if a handler's actions change the list.
        for (auto& h : std::vector<Ref<GameObject>>(data.hovered))
            if (GameObject* o = h.get()) ee::Execute(o, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        data.pointerEnter = nullptr;
        if (!newEnter) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    // The nearest object above both stays entered.
    GameObject* common = nullptr;
    // Climbs from the old object and stops at the first ancestor that is also in the new chain.
    // When the pointer moves onto a child of the old object, that is the old object itself, which
    // is then not exited.
    for (GameObject* a = oldEnter; a && !common; a = a->transform().parentObject())
        for (GameObject* b = newEnter; b; b = b->transform().parentObject())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = oldEnter; o && o != common; o = o->transform().parentObject()) {
        ee::Execute(o, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [o](const Ref<GameObject>& h) { return !h || h.get() == o; });
    }
    // Set between the two loops, so exit handlers still see the old object here and enter handlers
    // the new one.
    data.pointerEnter = Ref<GameObject>(newEnter);
    // Enters from the innermost object outwards, stopping below the common one, which is already
    // in the hovered list.
    for (GameObject* o = newEnter; o && o != common; o = o->transform().parentObject()) {
        ee::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(Ref<GameObject>(o));
    }
}

}  // namespace engine
