#pragma once
// The app level's typed event: persistent handlers and once-only handlers,
// each called with (the event, its argument record). A concrete event is a
// subclass that fixes the record type.
//
// Each registration has an id, so the same callable added twice is two
// registrations and one Remove drops one of them. The lists are copy-on-write
// (engine/core/handler_list.h): a change made while a Send runs, or from
// another thread, loses nothing and does not disturb the Send in progress.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handler_list.h"

namespace framework {

template <class... Args>
class HandlerRegistry {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        const Id id = nextId_.fetch_add(1) + 1;
        list_.Update([&](auto& list) { list.push_back({id, std::move(handler)}); });
        return id;
    }
    // Unknown ids are ignored.
    void Remove(Id id) { RemoveAll({id}); }
    void Clear() { list_.Clear(); }
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }

    // Calls the handlers registered when the call began, in order of registration,
    // and returns their ids. An exception from a handler stops the call and propagates.
    std::vector<Id> Invoke(Args... args) const {
        if (list_.empty()) return {};
        const auto list = list_.Current();
        std::vector<Id> called;
        called.reserve(list->size());
        for (const auto& entry : *list) {
            entry.handler(args...);
            called.push_back(entry.id);
        }
        return called;
    }

    // Removes the given registrations; those added since are kept.
    void RemoveAll(const std::vector<Id>& ids) {
        if (ids.empty()) return;
        list_.Update([&](auto& list) {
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

    engine::HandlerList<Entry> list_;
    std::atomic<Id> nextId_{0};
};

}  // namespace framework

template <class T>
class Event {
  public:
    using Handlers = framework::HandlerRegistry<Event&, const T&>;
    using Handler = typename Handlers::Handler;
    using HandlerId = typename Handlers::Id;

    virtual ~Event() = default;

    HandlerId AddListener(Handler handler) { return e.Add(std::move(handler)); }
    void RemoveListener(HandlerId handler) { e.Remove(handler); }
    // Persistent handlers only; once-only handlers stay.
    void RemoveAll() { e.Clear(); }

    // Persistent handlers, then once-only ones, each in order of registration;
    // the once-only handlers called are then dropped, and those added during the
    // Send wait for the next one. A handler that throws stops the Send (nothing
    // later is called, no once-only handler is dropped).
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
