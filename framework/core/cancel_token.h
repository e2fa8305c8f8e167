#pragma once
// A one-shot cancel handle holding one cancel action. The timer's cancellable
// waits store their action here; Cancel() runs it once and forgets it.
// Tokens are shared (std::shared_ptr) so a wait can clear its token when it
// completes without outliving or dangling on it.
#include <functional>
#include <memory>

class CancelToken {
  public:
    std::function<void()> cancelFunc;

    void Register(std::function<void()> action) { cancelFunc = std::move(action); }
    void Clear() { cancelFunc = nullptr; }
    void Cancel() {
        auto action = std::move(cancelFunc);
        cancelFunc = nullptr;
        if (action) action();
    }
};

using CancelTokenPtr = std::shared_ptr<CancelToken>;
inline CancelTokenPtr MakeCancelToken() { return std::make_shared<CancelToken>(); }
