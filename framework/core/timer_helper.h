#pragma once
// The app's timed waits: by game time, real time, frames or a condition.
// Every wait is awaitable (completes with true when due, with false when its
// token is cancelled) or calls a callback. Scene-bound: when the scene ends,
// pending waits are dropped, their routines never resume and are freed.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/timing/routine.h"
#include "framework/core/cancel_token.h"
#include "framework/core/singleton.h"

class TimerHelper : public Singleton<TimerHelper> {
  public:
    struct STimer {
        std::string id;
        double time = 0.0;  // deadline on the wait's clock; unused by frame and condition waits
        std::function<bool()> predicate;
        std::shared_ptr<engine::CompletionSource<bool>> tcs;
        std::function<void()> callback;
        std::weak_ptr<CancelToken> cancelToken;
    };

    engine::Awaitable<> WaitTime(double time);
    engine::Awaitable<bool> WaitTime(double time, const CancelTokenPtr& cancelToken);
    std::string WaitTime(double time, std::function<void()> callBack);

    engine::Awaitable<> WaitRealTime(double time);
    engine::Awaitable<bool> WaitRealTime(double time, const CancelTokenPtr& cancelToken);
    std::string WaitRealTime(double time, std::function<void()> callBack);

    engine::Awaitable<> WaitFrame(int frame);
    engine::Awaitable<bool> WaitFrame(int frame, const CancelTokenPtr& cancelToken);
    void WaitFrame(int frame, std::function<void()> callBack);

    engine::Awaitable<> WaitUntil(std::function<bool()> predicate);

    void RemoveTime(const std::string& timeId);
    void RemoveRealTime(const std::string& timeId);
    void RemoveFrame(const std::string& timerId);

    // Pending waits of each kind (for tests and diagnostics).
    size_t PendingGameTime() const { return timers.size(); }
    size_t PendingRealTime() const { return rTimers.size(); }
    size_t PendingFrames() const { return fTimers.size(); }
    size_t PendingConditions() const { return waitUntilDict.size(); }

  protected:
    // Condition, real-time, frame, then game-time waits, once a frame.
    void Update() override;

  private:
    // Wait id to wait, listed in registration order.
    class Table {
      public:
        void Add(STimer timer);
        bool Contains(const std::string& id) const { return index_.count(id) > 0; }
        // Takes the wait out; false when it is not there.
        bool Take(const std::string& id, STimer& out);
        void Remove(const std::string& id);
        bool empty() const { return list_.empty(); }
        size_t size() const { return list_.size(); }
        std::list<STimer>& entries() { return list_; }

      private:
        std::list<STimer> list_;
        std::unordered_map<std::string, std::list<STimer>::iterator> index_;
    };
    enum class Kind { GameTime, RealTime, Frame };

    engine::Awaitable<bool> AddCancellable(Kind kind, STimer timer, const CancelTokenPtr& token);
    engine::Awaitable<bool> AddAwaitable(Kind kind, STimer timer);
    std::string AddCallback(Kind kind, STimer timer, std::function<void()> callBack);
    Table& TableOf(Kind kind);
    STimer NewTimer(double deadline) const;
    STimer NewFrameTimer(int frame);
    double GameNow() const;
    double RealNow() const;
    // Completes the due waits collected in a pass.
    void Complete(Table& table, std::vector<std::string>& due, bool frames);
    void CompleteOne(STimer& timer);

    Table timers, rTimers, fTimers, waitUntilDict;
    std::unordered_map<std::string, int> fLastFrame;
    // Frame waits registered while this update's earlier passes ran (an awaiting
    // routine resumes inside the pass and may wait again): they count from the
    // next update on, like waits registered between updates.
    std::unordered_set<std::string> fJoinedDuringUpdate;
    bool updating = false;
    std::vector<std::string> timeOutId, rTimeOutId, fTimeOutId, waitUntilQueue;
};
