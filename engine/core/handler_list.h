#pragma once
// A list of handlers that is never changed in place: every change builds the
// next list from a copy of the current one and swaps it in under a lock. A
// caller that is walking a snapshot therefore keeps walking the list as it
// stood, whatever its handlers add or remove, and changes made at once from
// several threads are all kept.
//
// It holds entries of any type and knows nothing of how they are called or
// compared: each event built on it keeps its own rules for that.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class Entry>
class HandlerList {
  public:
    using List = std::vector<Entry>;
    using Snapshot = std::shared_ptr<const List>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    // The list as it stands now; it stays as it is for as long as it is held.
    Snapshot Current() const {
        std::lock_guard guard(lock_);
        return list_;
    }

    // Without taking the lock, so that a send with nobody listening costs nothing.
    bool empty() const { return size_.load(std::memory_order_acquire) == 0; }
    std::size_t size() const { return size_.load(std::memory_order_acquire); }
    // Goes up with every change: a caller that keeps a snapshot between calls
    // takes a new one only when this has moved.
    uint64_t version() const { return version_.load(std::memory_order_acquire); }

    // `change(List&)` edits a copy of the current list, which then replaces it.
    template <class Change>
    void Update(Change&& change) {
        Snapshot previous;  // let go after the lock: its entries' destructors may call back
        std::lock_guard guard(lock_);
        auto next = std::make_shared<List>(*list_);
        std::forward<Change>(change)(*next);
        previous = Replace(std::move(next));
    }

    void Clear() {
        Snapshot previous;
        std::lock_guard guard(lock_);
        previous = Replace(std::make_shared<List>());
    }

  private:
    Snapshot Replace(std::shared_ptr<List> next) {
        size_.store(next->size(), std::memory_order_release);
        version_.fetch_add(1, std::memory_order_release);
        return std::exchange(list_, std::move(next));
    }

    mutable std::mutex lock_;
    Snapshot list_ = std::make_shared<const List>();
    std::atomic<std::size_t> size_{0};
    std::atomic<uint64_t> version_{0};
};

}  // namespace engine
