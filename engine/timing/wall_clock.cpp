/*
 * Reaches the current engine's clock source; a Reader keeps pointing at the one found when built.
 */
#include "engine/timing/wall_clock.h"

#include "engine/core/services.h"

namespace engine {

WallClock::TimePoint WallClock::Now() { return Reader().Now(); }

WallClock::Reader::Reader() : source_(&Services::Current().wallClock()) {}

void WallClock::SetSource(Source source) { Services::Current().wallClock() = std::move(source); }

}  // namespace engine
