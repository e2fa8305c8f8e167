#pragma once
// A part of a page's template by its path under `from`: the component T of
// the object there, or its rect transform; null when either is missing.
#include <type_traits>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace lobby {

template <class T>
T* FindPart(engine::Transform& from, const char* path) {
    engine::Transform* found = from.Find(path);
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, engine::RectTransform>)
        return engine::RectTransform::Of(*found->gameObject());
    else
        return found->gameObject()->GetComponent<T>();
}

}  // namespace lobby
