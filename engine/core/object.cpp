/*
 * Carries the life of scene objects and their components, from attachment through waking, enabling
 * and destruction to copying a whole tree. Changes to an active flag, an enabled flag or the
 * component list end in Lifecycle::Refresh, which compares what a component should be with its
 * live_ flag and calls hooks only on a difference. The same step adds the component to the
 * engine's frame hook lists or takes it out. Hooks may call back into this code, so flags are set
 * before the hooks run and lists are copied before they are walked.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// ---- Component ----

Component::Component(const Component& original)
    : enable_shared_from_this(),
      enabled_(original.enabled_),
      overriddenHooks_(original.overriddenHooks_),
      type_(original.type_),
      copier_(original.copier_) {}

// A live component leaves the lists when it is destroyed; this covers any
// path that frees one without destroying it first.
Component::~Component() { FrameHooks::Leave(*this); }

// gameObject_ is null until AttachComponent sets it, so neither this nor name() may be called from
// a component's constructor.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }

// Before attachment only the flag is stored; the Refresh in AttachComponent acts on it.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) Lifecycle::Refresh(*this);
}

// Worked out from the flags, not from live_, so it can already be true during Awake, before
// OnEnable has run.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// ---- Lifecycle ----

void Lifecycle::Refresh(Component& c) {
    if (c.destroyed_) return;
    GameObject& o = *c.gameObject_;
    bool active = o.activeInHierarchy();
    if (active && !c.awoken_) {
        // Set before the call, so a Refresh reached from inside Awake does not run Awake a second
        // time.
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated its object.
        if (c.destroyed_) return;
        active = o.activeInHierarchy();
    }
    // Awake needs only an active object; going live also needs enabled_. A component disabled from
    // the start therefore wakes but gets no OnEnable.
    bool live = active && c.enabled_ && !c.destroyed_;
    if (live == c.live_) return;
    // Recorded before the hooks: an OnEnable that disables its own component reaches a nested
    // Refresh, which sees it live and runs OnDisable.
    c.live_ = live;
    if (live) {
        // Must come before Join, which lists for Start whatever NeedsStart still reports.
        if (!c.Overrides(FrameHook::Start)) c.started_ = true;  // nothing to wait for
        if (Engine::HasCurrent()) Engine::Current().frameHooks().Join(c);
        c.OnEnable();
    } else {
        FrameHooks::Leave(c);
        c.OnDisable();
    }
}

void Lifecycle::Refresh(GameObject& object) {
    // A hook may destroy the object at once: keep it until the walk is done.
    auto keep = object.shared_from_this();
    // Copies: a hook may add components or children.
    auto components = object.components_;
    for (auto& c : components) Refresh(*c);
    // Taken after the components' hooks have run, so children they added are visited too.
    auto children = object.transform_->children_;
    for (auto& child : children) Refresh(*child);
}

// started_ is set first, so a Start that throws is not tried again on the next pass.
void Lifecycle::RunStart(Component& c) {
    c.started_ = true;
    FrameHooks::Started(c);
    c.Start();
}

void Lifecycle::Call(Component& c, FrameHook hook) {
    switch (hook) {
        case FrameHook::Start:
            return RunStart(c);
        case FrameHook::FixedUpdate:
            return c.FixedUpdate();
        case FrameHook::Update:
            return c.Update();
        case FrameHook::LateUpdate:
            return c.LateUpdate();
    }
}

void Lifecycle::RunDestroy(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) {
        c.live_ = false;
        FrameHooks::Leave(c);
        c.OnDisable();
    }
    // Set before OnDestroy, so a destroy or Refresh of this component from within that hook
    // returns at once.
    c.destroyed_ = true;
    // Only components that woke get their destroy hook.
    if (c.awoken_) c.OnDestroy();
}

// The mark comes first, which hides the object and its subtree from AllObjects while hooks run.
// Children go before the object's own components.
void Lifecycle::RunDestroy(GameObject& object) {
    object.destroyRequested_ = true;
    auto children = object.transform_->children_;
    for (auto& child : children) RunDestroy(*child);
    auto components = object.components_;
    for (auto& c : components) RunDestroy(*c);
}

// ---- GameObject ----

GameObject::GameObject(std::string n)
    : name(std::move(n)), transform_(std::make_unique<Transform>(this)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::PlaceAtRoot(std::shared_ptr<GameObject> object) {
    Scene* scene = Scenes().GetActiveScene();
    if (!scene) scene = Scenes().persistentScene();
    object->scene_ = scene;
    scene->roots_.push_back(object);
    return object.get();
}

// Only the root's scene_ counts, so moving a subtree needs no update of the objects below.
Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->transform_->parent_) o = o->transform_->parent_;
    return o->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->transform_->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Under an inactive parent this changes the flag but wakes nothing, since activeInHierarchy stays
// false.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::Refresh(*this);
}

// The component is linked and listed before Refresh, so its Awake can already use gameObject() and
// find siblings. On an active object, Awake runs before AddComponent returns.
void GameObject::AttachComponent(std::shared_ptr<Component> component, std::type_index type) {
    component->gameObject_ = this;
    component->type_ = type;
    components_.push_back(component);
    Lifecycle::Refresh(*component);
}

// Parents come before their children; FrameHooks numbers objects by this order. Skipping an object
// skips its subtree, so testing activeSelf_ alone is enough on the way down.
std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyRequested_) return;
        if (!includeInactive && !o.activeSelf_) return;
        out.push_back(&o);
        for (auto& child : o.transform_->children_) walk(*child);
    };
    for (Scene* scene : Scenes().allScenes())
        for (auto& root : scene->roots_) walk(*root);
    return out;
}

GameObject* GameObject::Find(const std::string& name) {
    for (auto* o : AllObjects(false))
        if (o->name == name) return o;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto* o : AllObjects(false))
        if (o->tag == tag) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto* o : AllObjects(false))
        if (o->tag == tag) out.push_back(o);
    return out;
}

// ---- destroy and instantiate ----

std::shared_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = transform_->Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    // Already out of its owner's list, for instance because a destroy hook destroyed the object
    // again.
    if (it == siblings.end()) return nullptr;
    auto self = *it;
    siblings.erase(it);
    return self;
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    auto keep = object->shared_from_this();
    Lifecycle::RunDestroy(*object);
    object->DetachFromOwner();
}

void DestroyImmediate(Component* component) {
    if (!component || !component->gameObject()) return;
    auto keep = component->shared_from_this();
    Lifecycle::RunDestroy(*component);
    auto& list = component->gameObject()->components_;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; }),
        list.end());
}

// Repeated calls queue one destroy. The Ref is checked when the queue runs, as the object may have
// been destroyed directly by then.
void Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    Ref<GameObject> ref(object);
    Engine::Current().QueueDestroy([ref] {
        if (auto* o = ref.get()) DestroyImmediate(o);
    });
}

void Destroy(Component* component) {
    if (!component) return;
    Ref<Component> ref(component);
    Engine::Current().QueueDestroy([ref] {
        if (auto* c = ref.get()) DestroyImmediate(c);
    });
}

namespace {

std::shared_ptr<GameObject> CopyObject(const GameObject& original) {
    auto copy = std::make_shared<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    return copy;
}

}  // namespace

// worldPositionStays matters only with a parent.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Build the copy's tree, place it asleep, let its components re-point
    // their references into the copy, then wake it like a new object.
    InstantiateMap map;
    std::function<std::shared_ptr<GameObject>(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& from, GameObject* parentCopy) {
            auto copy = CopyObject(from);
            copy->transform_ = from.transform_->CopyFor(copy.get());
            // A kind that does not copy itself would silently lose its own values.
            const Transform& made = *copy->transform_;
            // Nothing is in a scene yet, so throwing here leaves the scenes as they were.
            if (typeid(made) != typeid(*from.transform_))
                throw std::logic_error("Instantiate: a kind of transform does not copy itself");
            copy->activeSelf_ = from.activeSelf_;
            copy->transform_->parent_ = parentCopy;
            map.objects_[&from] = copy.get();
            for (auto& c : from.components_) {
                // Left out of the map as well, so Remap returns a reference to it unchanged.
                if (c->destroyed_) continue;
                if (!c->copier_) {
                    Log::Warning("Instantiate: component of {} cannot be copied", from.name);
                    continue;
                }
                auto cc = c->copier_(*c);
                // Set again: a copy constructor of its own may skip Component's.
                cc->gameObject_ = copy.get();
                cc->type_ = c->type_;
                cc->copier_ = c->copier_;
                cc->enabled_ = c->enabled_;
                cc->overriddenHooks_ = c->overriddenHooks_;
                map.components_[c.get()] = cc.get();
                copy->components_.push_back(cc);
            }
            for (auto& child : from.transform_->children_)
                copy->transform_->children_.push_back(copyTree(*child, copy.get()));
            return copy;
        };
    auto copy = copyTree(original, nullptr);
    bool active = copy->activeSelf_;
    // Asleep while it is placed and parented, so no Awake runs on a half-prepared copy. An
    // original with activeSelf_ false gets false back below, and its copy wakes only on a later
    // SetActive(true).
    copy->activeSelf_ = false;
    GameObject::PlaceAtRoot(copy);
    if (parent) {
        copy->transform_->SetParent(parent, false);
        if (worldPositionStays) {
            copy->transform_->SetPosition(original.transform().position());
            copy->transform_->SetRotation(original.transform().rotation());
        }
    }
    // The map is complete here, so references between any two copied components resolve. It is
    // unordered: no OnInstantiated may count on another having run.
    for (auto& [from, to] : map.components_) Lifecycle::CallOnInstantiated(*to, map);
    copy->activeSelf_ = active;
    Lifecycle::Refresh(*copy);
    return copy.get();
}

}  // namespace engine
