#include "engine/testing/harness.h"

#include <stdexcept>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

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

glm::vec2 Harness::ScreenPointOf(GameObject& widget) {
    RectTransform* rect = RectTransform::Of(widget);
    if (!rect) throw std::invalid_argument(widget.name + " has no rectangle to press");
    Canvas::ForceUpdateCanvases();
    return rect_utility::ScreenCentre(*rect);
}

void Harness::MoveTo(glm::vec2 screenPoint) {
    pointer_ = screenPoint;
    engine_.input().MovePointer(screenPoint);
    Frame();
}

void Harness::PressAt(glm::vec2 screenPoint, PointerButton button) {
    pointer_ = screenPoint;
    engine_.input().MovePointer(screenPoint);
    engine_.input().PressButton(button);
    Frame();
}

void Harness::PressAt(GameObject& widget, PointerButton button) {
    PressAt(ScreenPointOf(widget), button);
}

void Harness::MoveBy(glm::vec2 delta, int steps) {
    glm::vec2 start = pointer_;
    for (int i = 1; i <= steps; ++i)
        MoveTo(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
}

void Harness::Release(PointerButton button) {
    engine_.input().ReleaseButton(button);
    Frame();
}

void Harness::Tap(glm::vec2 screenPoint) {
    PressAt(screenPoint);
    Release();
}

void Harness::Tap(GameObject& widget) { Tap(ScreenPointOf(widget)); }

void Harness::Scroll(glm::vec2 delta) {
    engine_.input().Scroll(delta);
    Frame();
}

void Harness::PressKey(KeyCode key) {
    engine_.input().PressKey(key);
    Frame();
    engine_.input().ReleaseKey(key);
    Frame();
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
