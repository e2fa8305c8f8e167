#pragma once
// The date and time in UTC, not the device's local time: a daylight-saving
// jump would stretch or cut the tasks running across it by an hour.
// Block-runtime tasks measure their life times on it, so they run on while the
// app is paused. Each engine has its own clock source, the system clock unless
// replaced (the test harness freezes it); the static calls reach the current
// engine's.
#include <chrono>
#include <functional>

namespace engine {

class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now();
    // An empty source restores the system clock.
    static void SetSource(Source source);

    // The current engine's clock, found once, for a caller that reads it many
    // times in a row. Reads what the engine's source is at each read; must
    // not outlive that engine.
    class Reader {
      public:
        Reader();
        TimePoint Now() const { return *source_ ? (*source_)() : std::chrono::system_clock::now(); }

      private:
        const Source* source_;
    };
};

// Seconds from `from` to `to`, as a double.
inline double SecondsBetween(WallClock::TimePoint from, WallClock::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace engine
