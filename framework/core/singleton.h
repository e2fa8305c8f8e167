#pragma once
// The three holders through which the app's long-lived services are reached.
// A service derives from the holder instantiated with itself, so each service
// class has its own instance:
// clang-format off
//   Singleton<T>             a component of the current scene's "Singleton" object;
//                            ends with the scene
//   SingletonDontDestroy<T>  a component of the persistent "DontDestroy" object;
//                            lives across scenes
//   SingletonWithoutMono<T>  a plain object made on first use; lives as long as
//                            the engine, which in the app is the whole process
// clang-format on
// The holders keep their instances in the engine's object store, so each
// engine (each test's harness) has its own. The component holders belong on
// the main thread; the plain one makes its object once even when threads race.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace framework::detail {

// Finds the active holder object by name or creates it, then finds or adds
// the service component on it.
template <class T>
T* FindOrAddOnHolder(const char* holderName, bool persistent) {
    engine::GameObject* holder = engine::GameObject::Find(holderName);
    if (!holder) {
        holder = engine::GameObject::Create(holderName);
        if (persistent) engine::Scenes().DontDestroyOnLoad(holder);
    }
    T* component = holder->GetComponent<T>();
    return component ? component : holder->AddComponent<T>();
}

template <class T>
bool IsAlive(const engine::Ref<T>& ref) {
    T* t = ref.get();
    return t && !t->IsDestroyed();
}

template <class T>
struct Slot {
    engine::Ref<T> instance;
};

}  // namespace framework::detail

namespace framework {

// The running engine's slot for the one live component of class T (a holder's
// instance, or a cache of one); it reads null once that component has gone.
template <class T>
engine::Ref<T>& InstanceSlot() {
    return engine::Services::Current().objects().Get<detail::Slot<T>>().instance;
}

}  // namespace framework

namespace framework::detail {

// A service component on the holder object named by Place, one per service class.
template <class T, class Place>
class ComponentHolder : public engine::Component {
  public:
    static T* GetInstance() {
        engine::Ref<T>& instance = InstanceSlot<T>();
        if (!IsAlive(instance)) instance = FindOrAddOnHolder<T>(Place::name, Place::persistent);
        return instance.get();
    }
};

struct SceneHolder {
    static constexpr const char* name = "Singleton";
    static constexpr bool persistent = false;
};
struct PersistentHolder {
    static constexpr const char* name = "DontDestroy";
    static constexpr bool persistent = true;
};

}  // namespace framework::detail

template <class T>
class Singleton : public framework::detail::ComponentHolder<T, framework::detail::SceneHolder> {};

template <class T>
class SingletonDontDestroy
    : public framework::detail::ComponentHolder<T, framework::detail::PersistentHolder> {};

namespace Zorvat::Common {

template <class T>
class SingletonWithoutMono {
  public:
    // Made once, on first access, even when threads race for it; the engine
    // destroys it with its other objects.
    static T& Instance() {
        // T's constructor may be private to all but this holder.
        return engine::Services::Current().objects().Get<T>(
            [] { return std::unique_ptr<T>(new T()); });
    }

  protected:
    SingletonWithoutMono() = default;
};

}  // namespace Zorvat::Common
