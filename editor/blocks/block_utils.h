#pragma once
// Small helpers the editor's parts share.
#include <functional>

#include "engine/core/object.h"

namespace Zodur {

struct BU {
    // Calls action once after seconds of real time (it runs on while game
    // time is paused); never once owner is gone or disabled.
    static void SetTimeout(engine::Component& owner, std::function<void()> action, float seconds);

    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        if (T* found = object.GetComponent<T>()) return found;
        return object.AddComponent<T>();
    }
};

}  // namespace Zodur
