#pragma once
// A headless engine for tests: a fresh engine with every service fresh (see
// engine/core/services.h), a data folder of its own that is removed
// afterwards, a frozen wall clock, frame stepping, scene loads, pointer and
// key input, and the log lines written meanwhile (from any thread) kept out
// of the console.
#include <chrono>
#include <filesystem>
#include <glm/vec2.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/timing/wall_clock.h"

namespace engine::test {

struct LogLine {
    LogLevel level;
    std::string text;
};

class Harness {
  public:
    // 60 frames per second unless told otherwise.
    explicit Harness(double frameSeconds = 1.0 / 60.0);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return engine_; }
    // A new empty folder, the engine's data folder unless a test sets another.
    const std::filesystem::path& dataDir() const { return dataDir_.path; }

    void Frame() { engine_.Frame(frameSeconds_); }
    void Frame(double dt) { engine_.Frame(dt); }
    void Frames(int count);
    // Runs frames until this much game time has passed.
    void RunFor(double seconds);
    // Frames until cond holds; false if it did not within maxFrames.
    template <class Cond>
    bool RunUntil(Cond cond, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // Frames until cond holds, for as long as work on other threads (file
    // reads, transfers) may take on a loaded machine: up to this much real
    // time, however many frames that is. False if it did not hold by then.
    template <class Cond>
    bool WaitFor(Cond cond, double realSeconds = 30.0) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!cond()) {
            if (std::chrono::steady_clock::now() >= end) return cond();
            Frame();
        }
        return true;
    }

    // The wall clock is frozen for tests and moves only when told to.
    void AdvanceWallClock(double seconds);
    WallClock::TimePoint wallNow() const { return wall_; }

    // Registers a builder and loads the scene, stepping frames until done.
    void LoadScene(const std::string& name);

    // The pointer and the keys as a person uses them; each step reports to
    // the engine's input and runs one frame, so the event system sees it.
    void PressAt(glm::vec2 screenPoint, PointerButton button = PointerButton::Left);
    // At the centre of the widget's rectangle, as its canvas shows it.
    void PressAt(GameObject& widget, PointerButton button = PointerButton::Left);
    // In even steps, a frame each.
    void MoveBy(glm::vec2 delta, int steps = 1);
    void MoveTo(glm::vec2 screenPoint);
    void Release(PointerButton button = PointerButton::Left);
    // Keeps what is pressed pressed for this much game time.
    void Hold(double seconds) { RunFor(seconds); }
    void Tap(glm::vec2 screenPoint);
    void Tap(GameObject& widget);
    void Scroll(glm::vec2 delta);
    // Down for one frame, up the next.
    void PressKey(KeyCode key);
    glm::vec2 pointerPosition() const { return pointer_; }
    // The screen point of a widget's centre.
    static glm::vec2 ScreenPointOf(GameObject& widget);

    // The lines so far, oldest first. Read it once the threads that write have
    // finished; LogContains and ClearLog may be used while they still write.
    const std::vector<LogLine>& log() const { return log_; }
    bool LogContains(const std::string& text) const;
    // Every line so far, one a line: for a failing check's message.
    std::string LogText() const;
    bool LogContains(LogLevel level, const std::string& text) const;
    void ClearLog();

  private:
    // Removed after the engine has gone, so nothing in its teardown makes it anew.
    struct OwnedFolder {
        OwnedFolder();
        ~OwnedFolder();
        std::filesystem::path path;
    };

    // Everything the engine's services read outlives the engine (declared last).
    OwnedFolder dataDir_;
    double frameSeconds_;
    WallClock::TimePoint wall_;
    mutable std::mutex logMutex_;
    std::vector<LogLine> log_;
    int listener_ = 0;
    glm::vec2 pointer_{0.0f};
    Engine engine_;
};

}  // namespace engine::test
