/*
 * Keeps pending waits in four tables, for conditions, real time, frames and game time, and
 * completes them from Update. The Wait methods build an STimer with a new id, give it a completion
 * source or a callback, and file it in a table. Each pass of Update first collects the ids that
 * are due, then Complete takes those waits out one by one, since finishing one may add or remove
 * others. Taking a wait out of its table claims it, so it cannot be both completed and cancelled.
 */
#include "framework/core/timer_helper.h"

#include <stdexcept>

#include "engine/core/guid.h"

using engine::Awaitable;
using engine::CompletionSource;

// ---- Table ----

void TimerHelper::Table::Add(STimer timer) {
    list_.push_back(std::move(timer));
    // List iterators stay valid while other entries come and go, so the index can point straight
    // at a wait.
    index_[list_.back().id] = std::prev(list_.end());
}

bool TimerHelper::Table::Take(const std::string& id, STimer& out) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    out = std::move(*it->second);
    // Both erases go by iterator, not by id: id may refer to the string inside the entry just
    // moved from, as it does when Update removes a failing condition.
    list_.erase(it->second);
    index_.erase(it);
    return true;
}

void TimerHelper::Table::Remove(const std::string& id) {
    // The removed wait gets neither a result nor a callback call. It is destroyed on return, after
    // the list and the index agree again.
    STimer dropped;
    Take(id, dropped);
}

// ---- registration ----

double TimerHelper::GameNow() const { return engine::GameTime().time; }
double TimerHelper::RealNow() const { return engine::GameTime().realtimeSinceStartup; }

TimerHelper::STimer TimerHelper::NewTimer(double deadline) const {
    STimer timer;
    timer.id = engine::NewGuid();
    timer.time = deadline;
    return timer;
}

TimerHelper::STimer TimerHelper::NewFrameTimer(int frame) {
    STimer timer = NewTimer(0);
    // The frames left are kept here, outside the table, so whatever takes a frame wait out must
    // erase this entry too.
    fLastFrame[timer.id] = frame;
    if (updating) fJoinedDuringUpdate.insert(timer.id);
    return timer;
}

TimerHelper::Table& TimerHelper::TableOf(Kind kind) {
    switch (kind) {
        case Kind::GameTime:
            return timers;
        case Kind::RealTime:
            return rTimers;
        case Kind::Frame:
            break;
    }
    return fTimers;
}

Awaitable<bool> TimerHelper::AddAwaitable(Kind kind, STimer timer) {
    timer.tcs = std::make_shared<CompletionSource<bool>>();
    // Taken before the timer, and its source with it, is moved into the table.
    auto wait = timer.tcs->Wait();
    TableOf(kind).Add(std::move(timer));
    return wait;
}

std::string TimerHelper::AddCallback(Kind kind, STimer timer, std::function<void()> callBack) {
    timer.callback = std::move(callBack);
    // Copied before the move; the caller can drop the wait later by passing this id to the
    // matching Remove method.
    std::string id = timer.id;
    TableOf(kind).Add(std::move(timer));
    return id;
}

Awaitable<bool> TimerHelper::AddCancellable(Kind kind, STimer timer, const CancelTokenPtr& token) {
    if (!token) throw std::invalid_argument("a cancellable wait needs a cancel token");
    std::string id = timer.id;
    // Held weakly: if the token's owners let it go, the wait still completes when due.
    timer.cancelToken = token;
    auto wait = AddAwaitable(kind, std::move(timer));
    // The action reaches the service through a weak reference: once the
    // service has died with its scene, the wait is gone and so is its routine.
    engine::Ref<TimerHelper> self(this);
    // Use one token for one pending wait, because a second Register replaces this action.
    token->Register([self, kind, id] {
        TimerHelper* helper = self.get();
        if (!helper) return;
        STimer cancelled;
        // A wait already completed or removed is no longer in the table, so a late cancel does
        // nothing.
        if (!helper->TableOf(kind).Take(id, cancelled)) return;
        if (kind == Kind::Frame) helper->fLastFrame.erase(id);
        if (cancelled.tcs) cancelled.tcs->TrySetResult(false);
    });
    return wait;
}

Awaitable<> TimerHelper::WaitTime(double time) {
    return AddAwaitable(Kind::GameTime, NewTimer(GameNow() + time));
}
Awaitable<bool> TimerHelper::WaitTime(double time, const CancelTokenPtr& cancelToken) {
    return AddCancellable(Kind::GameTime, NewTimer(GameNow() + time), cancelToken);
}
std::string TimerHelper::WaitTime(double time, std::function<void()> callBack) {
    return AddCallback(Kind::GameTime, NewTimer(GameNow() + time), std::move(callBack));
}

Awaitable<> TimerHelper::WaitRealTime(double time) {
    return AddAwaitable(Kind::RealTime, NewTimer(RealNow() + time));
}
Awaitable<bool> TimerHelper::WaitRealTime(double time, const CancelTokenPtr& cancelToken) {
    return AddCancellable(Kind::RealTime, NewTimer(RealNow() + time), cancelToken);
}
std::string TimerHelper::WaitRealTime(double time, std::function<void()> callBack) {
    return AddCallback(Kind::RealTime, NewTimer(RealNow() + time), std::move(callBack));
}

Awaitable<> TimerHelper::WaitFrame(int frame) {
    return AddAwaitable(Kind::Frame, NewFrameTimer(frame));
}
Awaitable<bool> TimerHelper::WaitFrame(int frame, const CancelTokenPtr& cancelToken) {
    return AddCancellable(Kind::Frame, NewFrameTimer(frame), cancelToken);
}
void TimerHelper::WaitFrame(int frame, std::function<void()> callBack) {
    AddCallback(Kind::Frame, NewFrameTimer(frame), std::move(callBack));
}

Awaitable<> TimerHelper::WaitUntil(std::function<bool()> predicate) {
    STimer timer = NewTimer(0);
    // Nothing is tested here: a condition that already holds still waits for a condition pass in
    // Update.
    timer.predicate = std::move(predicate);
    timer.tcs = std::make_shared<CompletionSource<bool>>();
    auto wait = timer.tcs->Wait();
    waitUntilDict.Add(std::move(timer));
    return wait;
}

void TimerHelper::RemoveTime(const std::string& timeId) { timers.Remove(timeId); }
void TimerHelper::RemoveRealTime(const std::string& timeId) { rTimers.Remove(timeId); }
void TimerHelper::RemoveFrame(const std::string& timerId) {
    fTimers.Remove(timerId);
    fLastFrame.erase(timerId);
}

// ---- per-frame update ----

void TimerHelper::CompleteOne(STimer& timer) {
    if (timer.tcs) {
        // The token is cleared before the result is set, because the routine may resume inside
        // TrySetResult and register the same token for its next wait; clearing afterwards would
        // wipe that new action.
        if (auto token = timer.cancelToken.lock()) token->Clear();
        timer.tcs->TrySetResult(true);
    }
    if (timer.callback) timer.callback();
}

void TimerHelper::Complete(Table& table, std::vector<std::string>& due, bool frames) {
    // The queue is taken whole first: a callback may register or cancel waits.
    auto ids = std::move(due);
    // A moved-from vector has no promised content, so it is emptied explicitly for the next scan.
    due.clear();
    // If a callback throws, the ids not yet reached are lost, but their waits are still in the
    // table and the next scan tests them again.
    for (auto& id : ids) {
        STimer timer;
        if (!table.Take(id, timer)) continue;  // removed meanwhile
        if (frames) fLastFrame.erase(id);
        CompleteOne(timer);
    }
}

void TimerHelper::Update() {
    // This object may be destroyed by a callback (a scene switch does not do
    // that within the frame, but DestroyImmediate could): keep it alive.
    auto keepAlive = shared_from_this();

    // Frame waits that joined during the last update start counting in this one.
    fJoinedDuringUpdate.clear();
    // Lowers the flag even when a condition or callback throws. It is declared after keepAlive and
    // so destroyed first, while the flag it refers to still exists.
    struct UpdatingScope {
        bool& flag;
        explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
        ~UpdatingScope() { flag = false; }
    } updatingScope(updating);

    if (!waitUntilDict.empty()) {
        // Ids queued by a scan that a failing condition broke off are tested afresh.
        waitUntilQueue.clear();
        for (auto& timer : waitUntilDict.entries()) {
            bool holds;
            try {
                holds = timer.predicate();
            } catch (...) {
                // A condition that cannot be evaluated will never hold: drop
                // it so it does not hold up every later frame. The error ends
                // this update and the engine reports it.
                waitUntilDict.Remove(timer.id);
                throw;
            }
            if (holds) waitUntilQueue.push_back(timer.id);
        }
        Complete(waitUntilDict, waitUntilQueue, false);
    }

    if (!rTimers.empty()) {
        double now = RealNow();
        for (auto& timer : rTimers.entries())
            if (now > timer.time) rTimeOutId.push_back(timer.id);
        Complete(rTimers, rTimeOutId, false);
    }

    if (!fTimers.empty()) {
        for (auto& timer : fTimers.entries()) {
            if (fJoinedDuringUpdate.count(timer.id)) continue;
            // A wait of 3 counts 2, 1, 0 and completes in the third update that counts it; a wait
            // of 0 completes in the first, just like 1.
            if (--fLastFrame[timer.id] <= 0) fTimeOutId.push_back(timer.id);
        }
        Complete(fTimers, fTimeOutId, true);
    }

    if (!timers.empty()) {
        // Read once, so the whole pass compares against the same moment.
        double now = GameNow();
        // The comparison is strict: a 3 second wait made at 12.0 has the deadline 15.0 and
        // completes in the first update whose time is past 15.0. A wait of 0 is therefore not due
        // until the clock has moved on.
        for (auto& timer : timers.entries())
            if (now > timer.time) timeOutId.push_back(timer.id);
        Complete(timers, timeOutId, false);
    }
}
