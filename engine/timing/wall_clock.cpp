#include "engine/timing/wall_clock.h"

namespace engine {
namespace {
WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    auto& source = CurrentSource();
    return source ? source() : std::chrono::system_clock::now();
}

void WallClock::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace engine
