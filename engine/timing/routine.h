#pragma once
// Routines: C++20 coroutines with the semantics of async methods.
//
//   Task<T>              the return type of a routine. Eager: calling the routine runs it
//                        until its first suspension. The Task owns the frame; dropping a
//                        pending Task destroys the frame (and the Tasks it owns), so the
//                        routine never resumes. Detach() lets the routine free itself.
//   CompletionSource<T>  the completing side of a wait; Wait() is its awaitable.
//
// Abandonment: when the last CompletionSource handle of an unfinished wait goes away, the
// routines waiting on it can never resume. Each waiter's chain of awaiting routines is
// followed up to its root: a detached root is destroyed at once (which destroys the whole
// chain); a root still owned by a Task is left suspended until its owner drops it, and if
// it is detached later, it is destroyed then.
//
// Main thread only: nothing here is locked, and routines are resumed on the thread that
// completes their wait.
//
// Compiler note: g++ 12 miscompiles a co_await of a routine's Task written inside an if or
// while condition (`if (!co_await Step()) co_return;` in a loop crashes on resumption; clang
// builds it correctly), and it can free a lambda made inside a co_await's operand twice
// (`co_await timer->WaitUntil([&] { ... })`). Bind the result, or the lambda, to a local
// first: `bool ok = co_await Step(); if (!ok) ...`.
//
// Rules for callers: a Task is awaited by one routine at a time and must outlive the wait
// (the usual case: the awaiting routine owns it). A running routine must not abandon a wait
// on which a detached routine that owns it is waiting: that would destroy it while it runs.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// The part of a routine's promise that waits and abandonment need, whatever its result.
struct PromiseBase {
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, resumed at the end
    PromiseBase* awaiter = nullptr;        // that routine's promise: the way up the chain
    std::exception_ptr error;
    bool detached = false;
    bool abandoned = false;  // a root whose chain waits on something that will never finish
};

// Follows the chain above `leaf` to its root: destroys a detached root, marks any other.
void Abandon(PromiseBase& leaf);

// Reports an exception that escaped a detached routine.
void ReportFailure(std::exception_ptr error);

// The shared state of a completion source, seen without its value.
struct WaitState {
    struct Waiter {
        std::coroutine_handle<> handle;
        PromiseBase* promise = nullptr;
    };

    int sources = 0;  // live CompletionSource handles; awaiters do not count
    bool completed = false;
    bool abandoned = false;
    std::vector<Waiter*> waiters;

    void Remove(Waiter* waiter);
    // Resumes waiters one at a time, so a waiter destroyed by an earlier one is skipped.
    void ResumeWaiters();
    void AbandonWaiters();
};

template <class T>
struct ValueState : WaitState {
    std::optional<T> value;
};

template <>
struct ValueState<void> : WaitState {};

template <class P>
concept RoutinePromise = std::derived_from<P, PromiseBase>;

// One routine suspended on a completion source.
class WaitAwaiter : WaitState::Waiter {
  public:
    explicit WaitAwaiter(std::shared_ptr<WaitState> state) : state_(std::move(state)) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter() { state_->Remove(this); }

    bool await_ready() const noexcept { return state_->completed; }

    template <RoutinePromise P>
    void await_suspend(std::coroutine_handle<P> routine) {
        handle = routine;
        promise = &routine.promise();
        if (state_->abandoned) {
            Abandon(*promise);  // may destroy this frame, and this awaiter with it
            return;
        }
        state_->waiters.push_back(this);
    }

  protected:
    std::shared_ptr<WaitState> state_;
};

}  // namespace detail

// What co_await on a completion source's Wait() returns. Copyable; holding one does not
// keep the wait from being abandoned. Awaitable<> ignores the value of any Awaitable<T>.
template <class T = void>
class Awaitable {
  public:
    explicit Awaitable(std::shared_ptr<detail::ValueState<T>> state) : state_(std::move(state)) {}

    auto operator co_await() const {
        struct Awaiter : detail::WaitAwaiter {
            using WaitAwaiter::WaitAwaiter;
            T await_resume() const { return *static_cast<detail::ValueState<T>&>(*state_).value; }
        };
        return Awaiter(state_);
    }

  private:
    template <class>
    friend class Awaitable;
    std::shared_ptr<detail::ValueState<T>> state_;
};

template <>
class Awaitable<void> {
  public:
    explicit Awaitable(std::shared_ptr<detail::WaitState> state) : state_(std::move(state)) {}
    template <class T>
    Awaitable(const Awaitable<T>& other) : state_(other.state_) {}

    auto operator co_await() const {
        struct Awaiter : detail::WaitAwaiter {
            using WaitAwaiter::WaitAwaiter;
            void await_resume() const noexcept {}
        };
        return Awaiter(state_);
    }

  private:
    std::shared_ptr<detail::WaitState> state_;
};

// The completing side of a wait: a cheap handle to shared state. Completing resumes every
// waiting routine before SetResult returns. Dropping the last handle of an unfinished wait
// abandons its waiters (see the top of this file).
template <class T = void>
class CompletionSource {
  public:
    CompletionSource() : state_(std::make_shared<detail::ValueState<T>>()) { state_->sources = 1; }
    CompletionSource(const CompletionSource& other) : state_(other.state_) { Acquire(); }
    CompletionSource(CompletionSource&& other) noexcept : state_(std::move(other.state_)) {}
    CompletionSource& operator=(CompletionSource other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~CompletionSource() { Release(); }

    bool IsCompleted() const { return state_->completed; }

    Awaitable<T> Wait() const { return Awaitable<T>(state_); }

    // Throws std::logic_error when the wait is already completed.
    // The value for CompletionSource<T>; nothing for CompletionSource<>.
    template <class... V>
    void SetResult(V&&... value) {
        if (!TrySetResult(std::forward<V>(value)...)) {
            throw std::logic_error("CompletionSource completed twice");
        }
    }

    template <class... V>
    bool TrySetResult(V&&... value) {
        static_assert(sizeof...(V) == (std::is_void_v<T> ? 0 : 1), "one value, or none for void");
        if (state_->completed) return false;
        if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<V>(value)...);
        state_->completed = true;
        auto state = state_;  // this handle may die while the waiters run
        state->ResumeWaiters();
        return true;
    }

  private:
    void Acquire() {
        if (state_) ++state_->sources;
    }
    void Release() {
        if (state_ && --state_->sources == 0 && !state_->completed) state_->AbandonWaiters();
    }

    std::shared_ptr<detail::ValueState<T>> state_;
};

template <class T = void>
class Task;

namespace detail {

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <RoutinePromise P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> routine) noexcept {
        PromiseBase& promise = routine.promise();
        if (promise.detached) {
            if (promise.error) ReportFailure(promise.error);
            routine.destroy();
            return std::noop_coroutine();
        }
        if (promise.continuation) return promise.continuation;
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct PromiseCommon : PromiseBase {
    Task<T> get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseCommon<T> {
    std::optional<T> value;
    template <class V>
    void return_value(V&& result) {
        value.emplace(std::forward<V>(result));
    }
    // Moves the result out when the task is awaited as an rvalue, copies it otherwise.
    template <bool Move>
    T Get() {
        if (this->error) std::rethrow_exception(this->error);
        if constexpr (Move) {
            return std::move(*value);
        } else {
            return *value;
        }
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    void return_void() const noexcept {}
    template <bool Move>
    void Get() const {
        if (error) std::rethrow_exception(error);
    }
};

template <class T, bool Move>
struct TaskAwaiter {
    std::coroutine_handle<Promise<T>> routine;

    bool await_ready() const noexcept { return routine.done(); }
    template <RoutinePromise P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        Promise<T>& awaited = routine.promise();
        awaited.continuation = awaiting;
        awaited.awaiter = &awaiting.promise();
        if (awaited.abandoned) Abandon(awaited);  // may destroy the awaiting frame
    }
    T await_resume() const { return routine.promise().template Get<Move>(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::Promise<T>;

    Task() = default;  // no routine: only to be assigned or destroyed
    explicit Task(std::coroutine_handle<promise_type> routine) : routine_(routine) {}
    Task(Task&& other) noexcept : routine_(std::exchange(other.routine_, {})) {}
    Task& operator=(Task&& other) noexcept {
        Task(std::move(other)).Swap(*this);
        return *this;
    }
    ~Task() {
        if (routine_) routine_.destroy();
    }

    bool IsDone() const { return routine_ && routine_.done(); }

    // The result of a finished routine, for plain code; rethrows the routine's exception.
    // Throws std::logic_error while the routine is still running.
    decltype(auto) Result() {
        if (!IsDone()) throw std::logic_error("Task has not finished");
        return routine_.promise().template Get<false>();
    }

    // Hands the frame to the routine itself: it frees itself when it finishes, and an
    // exception that escapes it is logged as an error. The Task is empty afterwards.
    void Detach() {
        auto routine = std::exchange(routine_, {});
        promise_type& promise = routine.promise();
        if (routine.done() || promise.abandoned) {
            if (routine.done() && promise.error) detail::ReportFailure(promise.error);
            routine.destroy();
            return;
        }
        promise.detached = true;
    }

    auto operator co_await() & { return detail::TaskAwaiter<T, false>{routine_}; }
    auto operator co_await() && { return detail::TaskAwaiter<T, true>{routine_}; }

  private:
    void Swap(Task& other) noexcept { std::swap(routine_, other.routine_); }

    std::coroutine_handle<promise_type> routine_;
};

template <class T>
Task<T> detail::PromiseCommon<T>::get_return_object() {
    auto routine = std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this));
    self = routine;
    return Task<T>(routine);
}

}  // namespace engine
