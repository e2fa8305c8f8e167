#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("storystage");
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::map<int, Listener> listeners;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        listeners = s.listeners;
        console = s.console;
    }
    if (console) {
        switch (level) {
            case LogLevel::Info:
                s.logger->info(message);
                break;
            case LogLevel::Warning:
                s.logger->warn(message);
                break;
            case LogLevel::Error:
                s.logger->error(message);
                break;
        }
    }
    for (auto& [id, listener] : listeners) listener(level, message);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetConsoleOutput(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

}  // namespace engine
