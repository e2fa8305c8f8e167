/*
 * Turns the first finger's sideways movement into a rotation callback, polled once per Update. A
 * turn is armed when a touch begins clear of the ignored widgets, and isTouching carries that
 * decision through the moves until the touch ends or is cancelled.
 */
#include "screens/dressup/gesture_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"

void GestureManager::Init() {
    // The list is rebuilt from nothing, so a call for a new panel drops the old names. Names are
    // kept, not objects: any hit object with a listed name blocks the turn.
    ignoreObjName.clear();
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(IGNORE_TAG))
        if (object->activeInHierarchy()) ignoreObjName.push_back(object->name);
    if (!eventSystem) eventSystem = engine::EventSystem::current();
}

void GestureManager::SlideScreen() {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.touchCount() == 0) return;
    const engine::Touch touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        if (CheckClickBackground(touch.position.x, touch.position.y)) isTouching = true;
    } else if (touch.phase == engine::TouchPhase::Ended ||
               touch.phase == engine::TouchPhase::Canceled) {
        isTouching = false;
    } else if (isTouching && touch.phase == engine::TouchPhase::Moved && OnSlidScreenRotate) {
        // Moving 40 pixels to the right gives -0.5 * 40 = -20 degrees.
        OnSlidScreenRotate(-SENSITIVITY * touch.deltaPosition.x);
    }
}

bool GestureManager::CheckClickBackground(float x, float y) {
    engine::EventSystem* events = eventSystem.get();
    if (!events) events = engine::EventSystem::current();
    // Without an event system no widget can be hit, so the point counts as background.
    if (!events) return true;
    for (const engine::RaycastResult& hit : events->RaycastAll({x, y})) {
        engine::GameObject* object = hit.gameObject.get();
        if (object && std::find(ignoreObjName.begin(), ignoreObjName.end(), object->name) !=
                          ignoreObjName.end())
            return false;
    }
    return true;
}
