#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// The process has one console, whichever engine writes to it.
spdlog::logger& Console() {
    static auto* logger = spdlog::stderr_color_mt("storystage").get();
    return *logger;
}

std::atomic<int> nextListenerId{1};

// The current engine's log. Guarded, and handed out shared, so a worker thread
// that is writing keeps the log alive while its engine goes.
std::mutex currentMutex;
std::shared_ptr<LogHub> current;

// Lines written while no engine runs; never destroyed, so a thread may still
// write while the process exits.
const std::shared_ptr<LogHub>& ConsoleHub() {
    static auto* hub = new std::shared_ptr<LogHub>(std::make_shared<LogHub>());
    return *hub;
}

}  // namespace

void LogHub::Write(LogLevel level, const std::string& message) {
    std::lock_guard lock(mutex_);
    if (console_) {
        switch (level) {
            case LogLevel::Info:
                Console().info(message);
                break;
            case LogLevel::Warning:
                Console().warn(message);
                break;
            case LogLevel::Error:
                Console().error(message);
                break;
        }
    }
    const auto listeners = listeners_;
    for (auto& entry : *listeners)
        if (!entry->removed) entry->listener(level, message);
}

int LogHub::AddListener(LogListener listener) {
    const int id = nextListenerId++;
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Entries>(*listeners_);
    next->push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    listeners_ = std::move(next);
    return id;
}

void LogHub::RemoveListener(int id) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Entries>(*listeners_);
    auto found = std::find_if(next->begin(), next->end(), [id](auto& e) { return e->id == id; });
    if (found == next->end()) return;
    (*found)->removed = true;  // a delivery under way on this thread skips it from now on
    next->erase(found);
    listeners_ = std::move(next);
}

void LogHub::SetConsoleOutput(bool enabled) {
    std::lock_guard lock(mutex_);
    console_ = enabled;
}

std::shared_ptr<LogHub> Log::Current() {
    std::lock_guard lock(currentMutex);
    return current ? current : ConsoleHub();
}

std::shared_ptr<LogHub> Log::MakeCurrent(std::shared_ptr<LogHub> hub) {
    std::lock_guard lock(currentMutex);
    std::swap(current, hub);
    return hub;
}

void Log::Write(LogLevel level, const std::string& message) { Current()->Write(level, message); }
int Log::AddListener(Listener listener) { return Current()->AddListener(std::move(listener)); }
void Log::RemoveListener(int id) { Current()->RemoveListener(id); }
void Log::SetConsoleOutput(bool enabled) { Current()->SetConsoleOutput(enabled); }

}  // namespace engine
