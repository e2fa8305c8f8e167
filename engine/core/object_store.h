#pragma once
// Objects kept by type for as long as their engine lives: what the layers
// above keep for "the whole process" (their holders' instances, tables read
// once, the current controller of a screen). One engine lives for the app's
// process, so such an object still lives for the process; a test's engine
// starts with none, so no test inherits another's.
//
// One object per type. The store owns them and destroys them in the reverse
// order of their creation: an object made while another was being made (one
// its constructor asked for) goes after it. An object being destroyed is no
// longer found; asking for its type then makes a new one, which goes in turn.
//
// Any thread may ask: finding an object takes no lock (it is read from its
// type's slot), and one lock makes an object once even when threads race for
// it (a constructor may ask for other objects on its own thread). Objects go
// on the main thread, when the engine ends or a Remove asks.
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class ObjectStore {
  public:
    ObjectStore() = default;
    ~ObjectStore() { Clear(); }
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // The T kept here, made with its default constructor on first use.
    template <class T>
    T& Get() {
        return Get<T>([] { return std::make_unique<T>(); });
    }
    // The same, made by make() (which returns a std::unique_ptr<T>) on first use.
    template <class T, class Make>
    T& Get(Make make) {
        if (T* found = Find<T>()) return *found;
        std::lock_guard lock(mutex_);
        if (T* found = Find<T>()) return *found;  // made by another thread meanwhile
        return Put(make());
    }
    // The T kept here; null when there is none.
    template <class T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        if (slot < fast_.size())
            return static_cast<T*>(fast_[slot].load(std::memory_order_acquire));
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.slot == slot) return static_cast<T*>(entry.object.get());
        return nullptr;
    }
    // Keeps object as the T, in place of the one kept before (destroyed first).
    template <class T>
    T& Put(std::unique_ptr<T> object) {
        Remove<T>();
        T& kept = *object;
        const std::size_t slot = SlotOf<T>();
        std::lock_guard lock(mutex_);
        entries_.push_back(
            {slot, Owned(object.release(), [](void* p) { delete static_cast<T*>(p); })});
        if (slot < fast_.size()) fast_[slot].store(&kept, std::memory_order_release);
        return kept;
    }
    // Destroys the T kept here, if any.
    template <class T>
    void Remove() {
        Owned gone = Take([slot = SlotOf<T>()](const Entry& entry) { return entry.slot == slot; });
    }
    // Destroys every object, the newest first.
    void Clear() {
        while (Owned gone = Take([](const Entry&) { return true; })) {
        }
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

  private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        std::size_t slot;
        Owned object;
    };

    // Each type's number, the same in every store, given out on first use.
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot() {
        static std::atomic<std::size_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    // Takes the newest entry that matches out of the store,
    // so that it is destroyed outside the lock and no longer found meanwhile.
    template <class Match>
    Owned Take(Match match) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!match(*it)) continue;
            if (it->slot < fast_.size()) fast_[it->slot].store(nullptr, std::memory_order_release);
            Owned object = std::move(it->object);
            entries_.erase(std::next(it).base());
            return object;
        }
        return Owned(nullptr, [](void*) {});
    }

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;  // in the order of creation
    // What Find reads without the lock: the object of each of the first types
    // by number (the app has a few dozen), null while there is none. Written
    // under the lock.
    std::array<std::atomic<void*>, 256> fast_{};
};

}  // namespace engine
