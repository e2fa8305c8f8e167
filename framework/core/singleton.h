#pragma once
// The three holders through which the app's long-lived services are reached.
// A service derives from the holder instantiated with itself, so each service
// class has its own instance slot:
//   Singleton<T>            a component of the current scene's "Singleton" object; ends with the
//   scene SingletonDontDestroy<T> a component of the persistent "DontDestroy" object; lives across
//   scenes SingletonWithoutMono<T> a plain object created on first use; lives for the process
// The component holders belong on the main thread.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"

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

// A service component on the holder object named by Place, one per service class.
template <class T, class Place>
class ComponentHolder : public engine::Component {
  public:
    static T* GetInstance() {
        if (!IsAlive(instance)) instance = FindOrAddOnHolder<T>(Place::name, Place::persistent);
        return instance.get();
    }

  private:
    static inline engine::Ref<T> instance;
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
    // Created once, on first access, even when threads race for it.
    static T& Instance() {
        static T* instance = new T();  // never released: lives for the process
        return *instance;
    }

  protected:
    SingletonWithoutMono() = default;
};

}  // namespace Zorvat::Common
