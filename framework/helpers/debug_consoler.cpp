/*
 * Collects engine log lines in a list and watches the pointer for a circular stroke. OnEnable adds
 * a log listener that feeds HandleLog until OnDisable removes it. A mutex guards the list, while
 * the gesture fields have no lock and are used only from Update, which starts a stroke on press,
 * samples it while the button is held and judges it on release.
 */
#include "framework/helpers/debug_consoler.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"

namespace DebugTool {

namespace {

LogType TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Info:
            break;
    }
    return LogType::Log;
}

}  // namespace

const std::map<LogType, glm::vec4> DebugConsoler::logTypeColors = {
    {LogType::Assert, glm::vec4(1.0f)},
    {LogType::Error, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)},
    {LogType::Exception, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)},
    {LogType::Log, glm::vec4(1.0f)},
    {LogType::Warning, glm::vec4(1.0f, 0.92f, 0.016f, 1.0f)},
};

void DebugConsoler::OnEnable() {
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
        // The listener receives only a level and a line, so the stack trace stays empty.
        HandleLog(line, "", TypeOf(level));
    });
}

void DebugConsoler::OnDisable() {
    engine::Log::RemoveListener(listener_);
    listener_ = 0;
}

void DebugConsoler::HandleLog(const std::string& condition, const std::string& stackTrace,
                              LogType type) {
    std::lock_guard lock(mutex_);
    logs_.push_back({condition, stackTrace, type});
    DeleteExcessLogsLocked();
}

void DebugConsoler::DeleteExcessLogs() {
    std::lock_guard lock(mutex_);
    DeleteExcessLogsLocked();
}

// The caller must hold mutex_. HandleLog already does, and locking it again there would deadlock.
void DebugConsoler::DeleteExcessLogsLocked() {
    if (!restrictLogCount) return;
    // Signed, so a short list gives a negative excess: with maxLogs at 1000, 1003 lines drop the 3
    // oldest and 998 give -2 and drop none. A negative maxLogs counts as 0.
    auto excess = static_cast<std::ptrdiff_t>(logs_.size()) - std::max(maxLogs, 0);
    if (excess > 0) logs_.erase(logs_.begin(), logs_.begin() + excess);
}

std::vector<Log> DebugConsoler::logs() const {
    std::lock_guard lock(mutex_);
    return logs_;
}

void DebugConsoler::Update() {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.GetKeyDown(shortcutKey)) visible = !visible;

    const glm::vec2 position = input.mousePosition();
    if (input.GetMouseButtonDown(engine::PointerButton::Left)) {
        beginPoint = farPoint = position;
        farDistance = 0.0f;
    }
    if (input.GetMouseButton(engine::PointerButton::Left))
        SamplePointer(position, static_cast<float>(engine::GameTime().deltaTime));
    // A stroke too brief to leave a sample is not judged, which also keeps EndGesture from
    // dividing by zero.
    if (input.GetMouseButtonUp(engine::PointerButton::Left) && !pointList.empty())
        EndGesture(position);
}

void DebugConsoler::SamplePointer(glm::vec2 position, float frameTime) {
    interval += frameTime;
    // At 60 frames a second this samples about every second frame.
    if (interval < 1.0f / FRAMERATE) return;
    interval = 0.0f;
    pointList.push_back(position);
    const float distance = glm::distance(position, beginPoint);
    if (distance > farDistance) {
        farPoint = position;
        farDistance = distance;
    }
}

// A circle is a stroke that ends near its start, with most samples near the
// circle whose diameter runs from the start to the farthest point.
void DebugConsoler::EndGesture(glm::vec2 releasePosition) {
    // For a stroke from (0,0) whose farthest sample is (300,0), the radius is 150 and the center
    // (150,0). The release must lie within 150 of the start, and at least 60% of the samples must
    // be more than 110 and less than 190 from the center.
    const float radius = farDistance / 2.0f;
    if (radius > MIN_RADIUS && glm::distance(releasePosition, beginPoint) <= radius) {
        center = (beginPoint + farPoint) / 2.0f;
        int onCircle = 0;
        for (glm::vec2 p : pointList)
            if (std::abs(glm::distance(p, center) - radius) < VALID_DIFF) ++onCircle;
        if (static_cast<float>(onCircle) / static_cast<float>(pointList.size()) >= ACCURACY)
            visible = true;
    }
    pointList.clear();
}

}  // namespace DebugTool
