#include "engine/testing/harness.h"

#include <stdexcept>

namespace engine::test {

Harness::Harness(double frameSeconds)
    : frameSeconds_(frameSeconds), wall_(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) {
    WallClock::SetSource([this] { return wall_; });
    Log::SetConsoleOutput(false);
    listener_ = Log::AddListener([this](LogLevel l, const std::string& t) {
        log_.push_back({l, t});
    });
}

Harness::~Harness() {
    Log::RemoveListener(listener_);
    WallClock::SetSource({});
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Harness::RunFor(double seconds) {
    double end = engine_.time().time + seconds - 1e-9;
    while (engine_.time().time < end) Frame();
}

void Harness::AdvanceWallClock(double seconds) {
    wall_ += std::chrono::duration_cast<WallClock::TimePoint::duration>(
        std::chrono::duration<double>(seconds));
}

void Harness::LoadScene(const std::string& name) {
    auto op = engine_.scenes().LoadSceneAsync(name);
    if (!op) throw std::runtime_error("scene not registered: " + name);
    if (!RunUntil([&] { return op->isDone(); }, 100))
        throw std::runtime_error("scene did not load: " + name);
}

bool Harness::LogContains(const std::string& text) const {
    for (auto& l : log_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool Harness::LogContains(LogLevel level, const std::string& text) const {
    for (auto& l : log_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine::test
