#pragma once
// The engine's log: three levels written through spdlog, and listeners (the
// debug console, tests) that see every line.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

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

    // Returns an id for RemoveListener. Listeners run on the writing thread.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Quiet keeps lines out of the console sink (tests); listeners still see them.
    static void SetConsoleOutput(bool enabled);
};

}  // namespace engine
