/*
 * Drives an engine from a test one frame at a time. The constructor points the data folder, wall
 * clock and log at the harness's own members, and the destructor takes the log listener off again.
 * Input helpers first report to the engine's input and then run a frame; the widget overloads turn
 * a widget into a screen point and go on through the point versions.
 */
#include "engine/testing/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/files/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

Harness::OwnedFolder::OwnedFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "storystage-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a test data folder");
    path = pattern;
}

Harness::OwnedFolder::~OwnedFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path, ec);
}

Harness::Harness(double frameSeconds)
    : frameSeconds_(frameSeconds), wall_(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) {
    Paths::SetDataDir(dataDir_.path);
    // The source reads wall_ at each call, so AdvanceWallClock() takes effect without setting it
    // again.
    WallClock::SetSource([this] { return wall_; });
    auto& log = *engine_.services().log();
    log.SetConsoleOutput(false);
    listener_ = log.AddListener([this](LogLevel l, const std::string& t) {
        // Lines can arrive from other threads while a test searches or clears the log.
        std::lock_guard lock(logMutex_);
        log_.push_back({l, t});
    });
}

Harness::~Harness() {
    // A thread may still write to the engine's log after the harness has gone;
    // this waits for a line being delivered elsewhere.
    engine_.services().log()->RemoveListener(listener_);
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Harness::RunFor(double seconds) {
    // The small allowance absorbs rounding in the summed frame times: six frames of 1/60 may add
    // up to just under 0.1, and without it RunFor(0.1) could run a seventh.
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
    // Loading advances only as frames run, so a scene not done after 100 of them counts as failed.
    if (!RunUntil([&] { return op->isDone(); }, 100))
        throw std::runtime_error("scene did not load: " + name);
}

glm::vec2 Harness::ScreenPointOf(GameObject& widget) {
    RectTransform* rect = RectTransform::Of(widget);
    if (!rect) throw std::invalid_argument(widget.name + " has no rectangle to press");
    // Brings the layout up to date first, so the centre reflects changes made since the last
    // frame.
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
    // MoveTo() overwrites pointer_, so the start is kept apart. A delta of (10, 0) in 4 steps
    // visits offsets 2.5, 5, 7.5 and 10.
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
    // The frame between press and release lets the engine see the key down; releasing at once
    // would leave no frame with it held.
    Frame();
    engine_.input().ReleaseKey(key);
    Frame();
}

std::string Harness::LogText() const {
    std::string all;
    for (const auto& line : log()) all += line.text + "\n";
    return all;
}

bool Harness::LogContains(const std::string& text) const {
    std::lock_guard lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool Harness::LogContains(LogLevel level, const std::string& text) const {
    std::lock_guard lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

void Harness::ClearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

}  // namespace engine::test
