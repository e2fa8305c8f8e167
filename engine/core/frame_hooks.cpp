#include "engine/core/frame_hooks.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

FrameHooks::~FrameHooks() {
    for (List& list : lists_)
        for (Component* c : list.entries)
            if (c) {
                c->hookLists_ = nullptr;
                c->hookSlots_.fill(-1);
            }
}

void FrameHooks::Join(Component& c) {
    if (c.hookLists_ && c.hookLists_ != this) Leave(c);
    for (FrameHook hook : {FrameHook::FixedUpdate, FrameHook::Update, FrameHook::LateUpdate})
        if (c.Overrides(hook)) Add(c, hook);
    if (Lifecycle::NeedsStart(c)) Add(c, FrameHook::Start);
}

void FrameHooks::Leave(Component& c) {
    if (!c.hookLists_) return;
    for (int hook = 0; hook < kFrameHookCount; ++hook) Remove(c, FrameHook(hook));
    c.hookLists_ = nullptr;
}

void FrameHooks::Started(Component& c) {
    if (c.hookLists_) Remove(c, FrameHook::Start);
}

void FrameHooks::HierarchyChanged() {
    numbered_ = false;
    for (List& list : lists_) list.ordered = false;
}

std::size_t FrameHooks::Listed(FrameHook hook) const {
    const List& list = lists_[int(hook)];
    return list.entries.size() - list.holes;
}

void FrameHooks::Add(Component& c, FrameHook hook) {
    std::int32_t& slot = c.hookSlots_[int(hook)];
    if (slot >= 0) return;
    List& list = lists_[int(hook)];
    slot = static_cast<std::int32_t>(list.entries.size());
    list.entries.push_back(&c);
    // Where the newcomer belongs is known once the objects are numbered.
    list.ordered = false;
    numbered_ = false;
    c.hookLists_ = this;
}

void FrameHooks::Remove(Component& c, FrameHook hook) {
    std::int32_t& slot = c.hookSlots_[int(hook)];
    if (slot < 0) return;
    List& list = c.hookLists_->lists_[int(hook)];
    // Left as a hole, so that a pass under way keeps its place; the next
    // pass closes it.
    list.entries[slot] = nullptr;
    ++list.holes;
    slot = -1;
}

void FrameHooks::NumberObjects() {
    std::uint32_t next = 0;
    for (GameObject* o : GameObject::AllObjects(true)) o->hierarchyNumber_ = next++;
    numbered_ = true;
}

void FrameHooks::Prepare(FrameHook hook) {
    List& list = lists_[int(hook)];
    if (list.holes == 0 && list.ordered) return;
    std::erase(list.entries, nullptr);
    list.holes = 0;
    if (!list.ordered) {
        if (!numbered_) NumberObjects();
        // Hierarchy order: the object's place, then the component's place in it.
        std::vector<std::pair<std::uint64_t, Component*>> keyed;
        keyed.reserve(list.entries.size());
        for (Component* c : list.entries) {
            const auto& siblings = c->gameObject_->components_;
            auto at = std::find_if(siblings.begin(), siblings.end(),
                                   [c](auto& s) { return s.get() == c; });
            keyed.emplace_back(std::uint64_t(c->gameObject_->hierarchyNumber_) << 32 |
                                   std::uint64_t(at - siblings.begin()),
                               c);
        }
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t i = 0; i < keyed.size(); ++i) list.entries[i] = keyed[i].second;
        list.ordered = true;
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        list.entries[i]->hookSlots_[int(hook)] = static_cast<std::int32_t>(i);
}

void FrameHooks::Run(FrameHook hook) {
    Prepare(hook);
    List& list = lists_[int(hook)];
    const std::size_t end = list.entries.size();  // later arrivals wait for the next pass
    for (std::size_t i = 0; i < end; ++i) {
        Component* listed = list.entries[i];
        if (!listed) continue;                // left during this pass
        auto c = listed->shared_from_this();  // a hook may destroy its own component
        try {
            // Made live during this frame's hooks, so no update comes before Start.
            if (hook != FrameHook::Start && Lifecycle::NeedsStart(*c)) {
                Lifecycle::RunStart(*c);
                if (!Lifecycle::IsLive(*c)) continue;
            }
            Lifecycle::Call(*c, hook);
        } catch (...) {
            // A hook that destroyed its own object leaves no name to read.
            bool gone = c->IsDestroyed() || !c->gameObject();
            Log::Error("{}: {}", gone ? "(destroyed object)" : c->gameObject()->name,
                       DescribeException(std::current_exception()));
        }
    }
}

}  // namespace engine
