#pragma once
// A task's callback: any callable that takes nothing. A busy story sets, calls
// and drops callbacks at nearly every block start, so a small one (most
// behaviours capture a run and a few values) is kept in the callback itself,
// and setting one is a construction in place, calling it one indirect call and
// dropping it nothing for a callable with nothing to destroy. A larger one
// lives on the heap. Neither copied nor moved: it belongs to its task.
#include <concepts>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace HeartMember {

class TaskCallback {
  public:
    TaskCallback() = default;
    TaskCallback(const TaskCallback&) = delete;
    TaskCallback& operator=(const TaskCallback&) = delete;
    ~TaskCallback() { Reset(); }

    // Replaces the callback held; nullptr leaves none.
    template <class F>
    requires(!std::same_as<std::decay_t<F>, TaskCallback> &&
             std::invocable<std::decay_t<F>&>) TaskCallback&
    operator=(F&& callable) {
        using Held = std::decay_t<F>;
        Reset();
        if constexpr (fitsInside<Held>) {
            ::new (static_cast<void*>(room_)) Held(std::forward<F>(callable));
            call_ = [](void* room) { (*static_cast<Held*>(room))(); };
            if constexpr (!std::is_trivially_destructible_v<Held>)
                drop_ = [](void* room) { static_cast<Held*>(room)->~Held(); };
        } else {
            Held* held = new Held(std::forward<F>(callable));
            ::new (static_cast<void*>(room_)) Held*(held);
            call_ = [](void* room) { (**static_cast<Held**>(room))(); };
            drop_ = [](void* room) { delete *static_cast<Held**>(room); };
        }
        return *this;
    }
    TaskCallback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    explicit operator bool() const { return call_ != nullptr; }
    // Only when one is held.
    void operator()() const { call_(room_); }

  private:
    static constexpr std::size_t roomSize = 48;
    template <class Held>
    static constexpr bool fitsInside =
        sizeof(Held) <= roomSize &&
        alignof(Held) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Held>;

    void Reset() {
        if (drop_) drop_(room_);
        call_ = nullptr;
        drop_ = nullptr;
    }

    void (*call_)(void* room) = nullptr;
    void (*drop_)(void* room) = nullptr;  // null: nothing to destroy
    alignas(std::max_align_t) mutable unsigned char room_[roomSize];
};

}  // namespace HeartMember
