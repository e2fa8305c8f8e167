#pragma once
// The runtime's typed events: persistent and one-shot listeners, each called
// with the event and the argument.
//
// A listener is a member function bound to its receiver, or a plain function
// (a capture-less lambda will do). Two listeners are equal when they name the
// same receiver and the same operation, so a listener made anew removes the one
// added earlier:
//     bus.stop.AddListener({this, &Controller::OnStop});
//     bus.stop.RemoveListener({this, &Controller::OnStop});
//
// Events live for the process, receivers do not. A receiver must therefore be
// owned by a std::shared_ptr (every engine component is) and is held weakly: a
// listener whose receiver has gone is skipped, and a receiver is kept alive
// while its listener runs. Lambdas that capture cannot be listeners at all, so
// nothing can smuggle a dangling pointer in.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/handler_list.h"
#include "runtime/heart_structs.h"

namespace HeartMember {

template <class A>
class Event;

template <class A>
class Listener {
  public:
    using Function = void(Event<A>& sender, const A& argument);
    template <class T>
    using Operation = void (T::*)(Event<A>& sender, const A& argument);

    // `receiver` must already be owned by a std::shared_ptr; else throws
    // std::invalid_argument, since its lifetime could not be followed. The
    // operation may be one that T inherits.
    template <class T, class U>
    requires std::derived_from<T, U> && requires(T* t) { t->weak_from_this(); }
    Listener(T* receiver, Operation<U> operation)
        : owner_(receiver ? receiver->weak_from_this() : std::weak_ptr<const void>{}),
          hasReceiver_(true),
          binding_(std::make_shared<MemberBinding<U>>(receiver, operation)) {
        if (owner_.expired())
            throw std::invalid_argument(
                "An event listener's receiver must be owned by a shared_ptr");
    }

    template <class T, class U>
    requires std::derived_from<T, U> Listener(const std::shared_ptr<T>& receiver,
                                              Operation<U> operation)
        : owner_(receiver),
          hasReceiver_(true),
          binding_(std::make_shared<MemberBinding<U>>(receiver.get(), operation)) {
        if (!receiver) throw std::invalid_argument("An event listener needs a receiver");
    }

    Listener(Function* function) : binding_(std::make_shared<FunctionBinding>(function)) {}

    template <class F>
    requires(std::convertible_to<F, Function*> && !std::is_pointer_v<std::decay_t<F>>)
        Listener(F function)
        : Listener(static_cast<Function*>(function)) {}

    bool IsAlive() const { return !hasReceiver_ || !owner_.expired(); }

    // Calls the operation unless its receiver has gone.
    void Invoke(Event<A>& sender, const A& argument) const {
        if (!hasReceiver_) return binding_->Invoke(sender, argument);
        if (auto keepAlive = owner_.lock()) binding_->Invoke(sender, argument);
    }

    bool operator==(const Listener& other) const {
        return hasReceiver_ == other.hasReceiver_ && !owner_.owner_before(other.owner_) &&
               !other.owner_.owner_before(owner_) && binding_->Equals(*other.binding_);
    }

  private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Invoke(Event<A>& sender, const A& argument) const = 0;
        virtual bool Equals(const Binding& other) const = 0;
    };
    template <class T>
    struct MemberBinding final : Binding {
        MemberBinding(T* r, Operation<T> o) : receiver(r), operation(o) {}
        void Invoke(Event<A>& sender, const A& argument) const override {
            (receiver->*operation)(sender, argument);
        }
        bool Equals(const Binding& other) const override {
            auto* same = dynamic_cast<const MemberBinding*>(&other);
            return same && same->receiver == receiver && same->operation == operation;
        }
        T* receiver;
        Operation<T> operation;
    };
    struct FunctionBinding final : Binding {
        explicit FunctionBinding(Function* f) : function(f) {}
        void Invoke(Event<A>& sender, const A& argument) const override {
            function(sender, argument);
        }
        bool Equals(const Binding& other) const override {
            auto* same = dynamic_cast<const FunctionBinding*>(&other);
            return same && same->function == function;
        }
        Function* function;
    };

    std::weak_ptr<const void> owner_;
    bool hasReceiver_ = false;
    std::shared_ptr<const Binding> binding_;
};

template <class A>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends to the one-shot list when `options` says once, else to the
    // persistent list. Duplicates are allowed.
    void AddListener(Listener<A> handler, std::optional<HeartStruct::EventOptions> options = {}) {
        auto& list = options && options->once ? onceE : e;
        list.Update([&](std::vector<Listener<A>>& next) {
            std::erase_if(next, [](const Listener<A>& l) { return !l.IsAlive(); });
            next.push_back(std::move(handler));
        });
    }

    // Removes the last persistent listener equal to `handler`, if any.
    void RemoveListener(const Listener<A>& handler) {
        e.Update([&](std::vector<Listener<A>>& next) {
            auto last = std::find(next.rbegin(), next.rend(), handler);
            if (last != next.rend()) next.erase(std::next(last).base());
        });
    }

    // Empties the persistent list; one-shot listeners stay for the next send.
    void RemoveAll() { e.Clear(); }

    // Listeners added or removed during a send take effect from the next one.
    // A listener that throws ends the send; the error goes to the sender.
    void Send(const A& argument) {
        if (!e.empty()) SendToPersistent(argument);
        if (onceE.empty()) return;
        const auto once = onceE.Current();
        for (const auto& listener : *once) listener.Invoke(*this, argument);
        // Drop the listeners just called; one-shot listeners added by them stay.
        onceE.Update([&](std::vector<Listener<A>>& next) {
            for (const auto& called : *once) {
                auto it = std::find(next.begin(), next.end(), called);
                if (it != next.end()) next.erase(it);
            }
        });
    }

  private:
    // The snapshot of the persistent list is kept from send to send and taken
    // anew only after a change, so that a send takes no lock. Sends come from
    // the main thread; one made by a listener during a send takes its own.
    void SendToPersistent(const A& argument) {
        if (sending_) {
            const auto persistent = e.Current();
            for (const auto& listener : *persistent) listener.Invoke(*this, argument);
            return;
        }
        const uint64_t version = e.version();
        if (version != persistentVersion_) {
            persistent_ = e.Current();
            persistentVersion_ = version;
        }
        sending_ = true;
        struct Sending {
            bool& flag;
            ~Sending() { flag = false; }
        } sending{sending_};
        for (const auto& listener : *persistent_) listener.Invoke(*this, argument);
    }

    // Each list is replaced whole, never changed in place, so a send in
    // progress keeps walking the list it started with.
    engine::HandlerList<Listener<A>> e;
    engine::HandlerList<Listener<A>> onceE;
    typename engine::HandlerList<Listener<A>>::Snapshot persistent_;
    uint64_t persistentVersion_ = UINT64_MAX;
    bool sending_ = false;
};

}  // namespace HeartMember
