#pragma once
// The app level's typed event: persistent handlers and once-only handlers,
// each called with (the event, its argument record). A concrete event is a
// subclass that fixes the record type.
//
// Handler lists are immutable snapshots, replaced whole under a lock, so a
// change made while a Send runs, or from another thread, loses nothing and
// does not disturb the Send in progress.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace framework {

template <class... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;
    // Names one registration; the same callable added twice is two registrations.
    using Id = uint64_t;

    Id Add(Handler handler) {
        const Id id = nextId_.fetch_add(1) + 1;
        Update([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    // Unknown ids are ignored.
    void Remove(Id id) {
        Update(
            [&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.id == id; }); });
    }
    void Clear() {
        std::lock_guard guard(lock_);
        list_ = std::make_shared<const List>();
    }
    bool empty() const { return Snapshot()->empty(); }
    size_t size() const { return Snapshot()->size(); }

    // Calls the handlers registered when the call began, in order of registration,
    // and returns their ids. An exception from a handler stops the call and propagates.
    std::vector<Id> Invoke(Args... args) const {
        auto list = Snapshot();
        std::vector<Id> called;
        for (auto& entry : *list) {
            entry.handler(args...);
            called.push_back(entry.id);
        }
        return called;
    }

    // Removes the given registrations.
    void RemoveAll(const std::vector<Id>& ids) {
        if (ids.empty()) return;
        Update([&](List& list) {
            std::erase_if(list, [&](const Entry& e) {
                return std::find(ids.begin(), ids.end(), e.id) != ids.end();
            });
        });
    }

  private:
    struct Entry {
        Id id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard guard(lock_);
        return list_;
    }
    template <class Change>
    void Update(Change change) {
        std::lock_guard guard(lock_);
        auto next = std::make_shared<List>(*list_);
        change(*next);
        list_ = std::move(next);
    }

    mutable std::mutex lock_;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    std::atomic<Id> nextId_{0};
};

}  // namespace framework

template <class T>
class Event {
  public:
    using Handlers = framework::HandlerList<Event&, const T&>;
    using Handler = typename Handlers::Handler;
    using HandlerId = typename Handlers::Id;

    virtual ~Event() = default;

    HandlerId AddListener(Handler handler) { return e.Add(std::move(handler)); }
    void RemoveListener(HandlerId handler) { e.Remove(handler); }
    // Persistent handlers only; once-only handlers stay.
    void RemoveAll() { e.Clear(); }

    // Persistent handlers, then once-only ones, each in order of registration;
    // the once-only handlers called are then dropped. A handler that throws stops
    // the Send (nothing later is called, no once-only handler is dropped).
    void Send(const T& eventArgs) {
        e.Invoke(*this, eventArgs);
        onceE.RemoveAll(onceE.Invoke(*this, eventArgs));
    }

    // Once-only handlers: onceE.Add(handler), onceE.Remove(id).
    Handlers onceE;

  protected:
    Event() = default;

  private:
    Handlers e;
};
