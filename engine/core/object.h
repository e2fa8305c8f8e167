#pragma once
// Scene objects: named game objects with an active flag, tag and layer, a
// transform hierarchy, and components with lifecycle hooks.
//
// Ownership: a scene owns its root objects, an object owns its children and
// its components. Everything else holds a Ref.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class GameObject;
class InstantiateMap;
class Scene;

// Base of every component. Hooks run on the main thread in this order for one
// component: Awake (when its object first is active), OnEnable, Start (before
// its first update), FixedUpdate / Update / LateUpdate each frame, OnDisable,
// OnDestroy.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    // A copy (for Instantiate) has the original's settings and a lifecycle
    // of its own, not yet begun.
    Component(const Component& original);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Its destroy hooks have run; it is gone at the end of the frame at the latest.
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on a copy made by Instantiate, before it wakes: a component whose
    // fields refer to objects or components of the copied tree points them at
    // their copies with map.Remap (a plain copy would keep the original's).
    virtual void OnInstantiated(const InstantiateMap& map) {}

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class FrameHooks;
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);

    // The per-frame hooks (Start among them) that T, or a class between T and
    // Component, declares. Naming such a hook through T finds that declaration,
    // whose member pointer is of another class, or, where it is protected or
    // private there, cannot name it from here at all; only a hook inherited
    // untouched from Component names Component's own.
    template <class T>
    static constexpr std::uint8_t OverriddenHooks();
    bool Overrides(FrameHook hook) const { return overriddenHooks_ & HookBit(hook); }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    std::uint8_t overriddenHooks_ = 0;  // HookBit of each
    // Where it sits in the engine's per-hook lists; -1 where not listed.
    FrameHooks* hookLists_ = nullptr;
    std::array<std::int32_t, kFrameHookCount> hookSlots_{-1, -1, -1, -1};
    std::type_index type_ = typeid(Component);
    // Copies the component for Instantiate; empty for non-copyable types.
    std::function<std::shared_ptr<Component>(const Component&)> copier_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    // A new active object at the root of the active scene. TransformKind
    // gives it a derived kind of transform (the interface's rect transform).
    template <class TransformKind = Transform>
    static GameObject* Create(const std::string& name = "GameObject");

    GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Objects of the loaded scenes, active ones only (as a search for a
    // named object in a running game sees them).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Every object of the loaded scenes in hierarchy order, destroyed ones left out.
    static std::vector<GameObject*> AllObjects(bool includeInactive);

  private:
    friend class Transform;
    friend class Lifecycle;
    friend class FrameHooks;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(GameObject*);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);
    void AttachComponent(std::shared_ptr<Component> component, std::type_index type);
    std::shared_ptr<GameObject> DetachFromOwner();
    // Puts a new object at the root of the active scene (else the persistent one).
    static GameObject* PlaceAtRoot(std::shared_ptr<GameObject> object);

    bool activeSelf_ = true;
    bool destroyRequested_ = false;  // its destroy hooks have run
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;                // for roots; children ask their root
    std::uint32_t hierarchyNumber_ = 0;     // place in hierarchy order, kept by FrameHooks
    std::unique_ptr<Transform> transform_;  // never null
    std::vector<std::shared_ptr<Component>> components_;
};

// Destroys at the end of the current frame (hooks run then).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys now: hooks run and the object is gone when this returns.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// A deep copy of the object, its components and its children. With a parent,
// the copy keeps its local values when worldPositionStays is false.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// The originals of an Instantiate and their copies.
class InstantiateMap {
  public:
    // The copy of the reference's target when it lies in the copied tree,
    // else the reference unchanged.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return ref;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            auto it = objects_.find(target);
            return it == objects_.end() ? ref : Ref<T>(it->second);
        } else {
            auto it = components_.find(static_cast<const Component*>(target));
            return it == components_.end() ? ref : Ref<T>(dynamic_cast<T*>(it->second));
        }
    }

  private:
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

// Calls hooks and keeps the awake/enable state of components right.
class Lifecycle {
  public:
    // After an object's active state (or a parent's) changed, or it moved in
    // the hierarchy: runs Awake, OnEnable and OnDisable where due.
    static void Refresh(GameObject& object);
    static void Refresh(Component& component);
    static void RunStart(Component& c);
    static void RunDestroy(GameObject& object);
    static void RunDestroy(Component& c);
    static void Call(Component& c, FrameHook hook);
    static void CallOnInstantiated(Component& c, const InstantiateMap& map) {
        c.OnInstantiated(map);
    }
    static bool NeedsStart(const Component& c) { return c.live_ && !c.started_; }
    static bool IsLive(const Component& c) { return c.live_ && !c.destroyed_; }
};

// ---- templates ----

template <class T>
constexpr std::uint8_t Component::OverriddenHooks() {
    using Inherited = void (Component::*)();
    std::uint8_t hooks = 0;
    if (!requires {
            { &T::Start } -> std::same_as<Inherited>;
        })
        hooks |= HookBit(FrameHook::Start);
    if (!requires {
            { &T::FixedUpdate } -> std::same_as<Inherited>;
        })
        hooks |= HookBit(FrameHook::FixedUpdate);
    if (!requires {
            { &T::Update } -> std::same_as<Inherited>;
        })
        hooks |= HookBit(FrameHook::Update);
    if (!requires {
            { &T::LateUpdate } -> std::same_as<Inherited>;
        })
        hooks |= HookBit(FrameHook::LateUpdate);
    return hooks;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class TransformKind>
GameObject* GameObject::Create(const std::string& name) {
    static_assert(std::is_base_of_v<Transform, TransformKind>);
    auto object = std::make_shared<GameObject>(name);
    if constexpr (!std::is_same_v<TransformKind, Transform>)
        object->transform_ = std::make_unique<TransformKind>(object.get());
    return PlaceAtRoot(std::move(object));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    component->overriddenHooks_ = Component::OverriddenHooks<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        component->copier_ = [](const Component& c) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(c));
        };
    }
    T* raw = component.get();
    AttachComponent(std::move(component), typeid(T));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto* t : o.GetComponents<T>()) out.push_back(t);
        for (auto& child : o.transform_->children_) walk(*child);
    };
    walk(*this);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->transform_->parentObject()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto* o : AllObjects(includeInactive))
        for (auto* t : o->GetComponents<T>())
            if (includeInactive || t->enabled()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
