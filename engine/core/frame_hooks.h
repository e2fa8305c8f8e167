#pragma once
// The components each per-frame hook visits, so that a frame costs what the
// components that update cost, however many others there are.
//
// A component is listed for a hook while it is live and its class overrides
// that hook (for Start: until it has started). Overriding is read from the
// class when the component is added, so no class can forget to opt in. Lists
// change at once when a component goes live, is disabled or destroyed; a pass
// visits the components listed when it began that are still listed when their
// turn comes, in hierarchy order (scene by scene, depth first, components in
// their object's order). One made live during a pass waits for the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

enum class FrameHook : std::uint8_t { Start, FixedUpdate, Update, LateUpdate };
inline constexpr int kFrameHookCount = 4;
constexpr std::uint8_t HookBit(FrameHook hook) { return std::uint8_t(1u << int(hook)); }

class FrameHooks {
  public:
    FrameHooks() = default;
    ~FrameHooks();
    FrameHooks(const FrameHooks&) = delete;
    FrameHooks& operator=(const FrameHooks&) = delete;

    // A component went live: listed for the hooks its class overrides, and
    // for Start if it has not started.
    void Join(Component& c);
    // A component stopped being live (disabled, deactivated or destroyed).
    static void Leave(Component& c);
    // It has started: no longer listed for Start.
    static void Started(Component& c);

    // Objects moved in the hierarchy: lists are put back in hierarchy order
    // before their next pass.
    void HierarchyChanged();

    // Runs the hook on the components listed for it. A component still due to
    // start starts first; a hook that throws is logged and the pass goes on.
    void Run(FrameHook hook);

    // How many components are listed for the hook.
    std::size_t Listed(FrameHook hook) const;

  private:
    struct List {
        std::vector<Component*> entries;  // null where one left during a pass
        std::size_t holes = 0;
        bool ordered = true;
    };
    void Add(Component& c, FrameHook hook);
    static void Remove(Component& c, FrameHook hook);
    // Closes the holes and restores hierarchy order where needed.
    void Prepare(FrameHook hook);
    void NumberObjects();

    std::array<List, kFrameHookCount> lists_;
    bool numbered_ = true;  // objects' hierarchy numbers are current
};

}  // namespace engine
