#pragma once
// The engine's log: three levels, written to the console through spdlog and
// handed to listeners (the debug console, tests) that see every line.
//
// Every engine has its own log (a LogHub); the static Log calls reach the
// current engine's, or the console alone while no engine runs. Both are safe
// on any thread, so worker threads may log.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogListener = std::function<void(LogLevel, const std::string&)>;

// One engine's log. Lines reach the console and the listeners one at a time,
// in the order they were written, on the writing thread. Once RemoveListener
// returns, that listener is running on no other thread and is not called
// again. A listener may write lines and add or remove listeners (itself
// included); it must not wait for another thread that writes to this log.
class LogHub {
  public:
    explicit LogHub(bool console = true) : console_(console) {}
    LogHub(const LogHub&) = delete;
    LogHub& operator=(const LogHub&) = delete;

    void Write(LogLevel level, const std::string& message);
    // Returns an id for RemoveListener, unique across every log of the process.
    int AddListener(LogListener listener);
    // An id this log does not hold is ignored.
    void RemoveListener(int id);
    // Off keeps lines out of the console; listeners still see them.
    void SetConsoleOutput(bool enabled);

  private:
    struct Entry {
        int id;
        LogListener listener;
        bool removed = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    // Held while a line is delivered; recursive, so a listener may write.
    std::recursive_mutex mutex_;
    // Replaced, never changed in place, so a delivery walks the list it began with.
    std::shared_ptr<const Entries> listeners_ = std::make_shared<const Entries>();
    bool console_;
};

class Log {
  public:
    using Listener = LogListener;

    static void Write(LogLevel level, const std::string& message);
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // On the current log; see LogHub.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void SetConsoleOutput(bool enabled);

    // The log that the calls above reach: the current engine's, else the console's.
    static std::shared_ptr<LogHub> Current();
    // An engine makes its log current for its life; null makes the console's
    // current again. Returns the log it replaced (null for the console's).
    static std::shared_ptr<LogHub> MakeCurrent(std::shared_ptr<LogHub> hub);
};

}  // namespace engine
