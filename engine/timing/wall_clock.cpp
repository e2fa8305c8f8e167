#include "engine/timing/wall_clock.h"

#include "engine/core/services.h"

namespace engine {

WallClock::TimePoint WallClock::Now() {
    auto& source = Services::Current().wallClock();
    return source ? source() : std::chrono::system_clock::now();
}

void WallClock::SetSource(Source source) { Services::Current().wallClock() = std::move(source); }

}  // namespace engine
