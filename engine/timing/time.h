#pragma once
// The engine's clocks as the frame loop sees them. Game time is scaled,
// real time runs independently; both are advanced by the frame loop, which
// takes its deltas from a real clock or, in tests, from the harness.
namespace engine {

struct Time {
    static constexpr double fixedDeltaTime = 0.02;

    double time = 0.0;  // game time in seconds since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;  // real seconds since start
    double deltaTime = 0.0;
    double fixedTime = 0.0;  // game time of the last fixed step
    double timeScale = 1.0;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
