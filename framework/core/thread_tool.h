#pragma once
// The main-thread dispatcher: worker threads post actions; the main thread
// runs them once a frame, in posting order. The queue is shared under one
// lock; the actions run outside it, so an action may post another (it runs
// at the next frame).
#include <functional>
#include <mutex>
#include <vector>

#include "framework/core/singleton.h"

class ThreadTool : public SingletonDontDestroy<ThreadTool> {
  public:
    // Starts with an empty queue: actions still queued are dropped.
    void Init();
    // Callable from any thread.
    void DispatchToMainThread(std::function<void()> callBack);

  protected:
    // Runs the actions queued before this frame's turn; an action that throws
    // is logged and the rest still run.
    void Update() override;

  private:
    std::mutex lock_;
    std::vector<std::function<void()>> dispatchList;
};
