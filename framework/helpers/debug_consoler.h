#pragma once
// An in-app log console for development. While enabled it keeps every line
// of the engine's log, and it switches its shown state with a key or with a
// circle drawn by the pointer. It draws nothing: the shown state is kept for
// a console view that the app does not have.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace DebugTool {

// The kinds of log line a console tells apart; the engine writes the
// first three.
enum class LogType { Log, Warning, Error, Assert, Exception };

struct Log {
    std::string condition;
    std::string stackTrace;
    LogType logType = LogType::Log;
};

class DebugConsoler : public engine::Component {
  public:
    static constexpr const char* TITLE = "Consoler";
    static constexpr int EDGE = 20;
    static constexpr int FRAMERATE = 30;  // pointer samples a second
    static constexpr float MIN_RADIUS = 100.0f;
    static constexpr float VALID_DIFF = 40.0f;
    static constexpr float ACCURACY = 0.6f;
    static const std::map<LogType, glm::vec4> logTypeColors;

    bool restrictLogCount = false;
    int maxLogs = 1000;
    engine::KeyCode shortcutKey = static_cast<engine::KeyCode>('q');
    bool visible = false;
    bool collapse = false;

    DebugConsoler() = default;
    DebugConsoler(const DebugConsoler&) = delete;

    // Lines may come from any thread that writes to the log.
    void HandleLog(const std::string& condition, const std::string& stackTrace, LogType type);
    void DeleteExcessLogs();
    // A copy, oldest first.
    std::vector<Log> logs() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void DeleteExcessLogsLocked();
    void SamplePointer(glm::vec2 position, float frameTime);
    void EndGesture(glm::vec2 releasePosition);

    mutable std::mutex mutex_;
    std::vector<Log> logs_;
    int listener_ = 0;

    // The circle gesture.
    float interval = 0.0f;
    std::vector<glm::vec2> pointList;
    glm::vec2 beginPoint{0.0f};
    glm::vec2 farPoint{0.0f};
    glm::vec2 center{0.0f};
    float farDistance = 0.0f;
};

}  // namespace DebugTool
