/*
 * Checks the debug console, which collects lines from the engine log and from direct HandleLog
 * calls, can limit how many it keeps, and is shown by a shortcut key or by drawing a large circle.
 * The fixture adds the console to an object and runs one frame before each test. Circle and Line
 * build lists of points, and Stroke plays them as a press, one move a frame and a release.
 */
#include "framework/helpers/debug_consoler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/harness.h"

using DebugTool::DebugConsoler;
using DebugTool::LogType;

namespace {

constexpr float kPi = 3.14159265f;

struct ConsoleFixture : ::testing::Test {
    engine::test::Harness h;
    DebugConsoler* console = nullptr;

    void SetUp() override {
        console = engine::GameObject::Create("Console")->AddComponent<DebugConsoler>();
        h.Frame();
    }

    // A stroke through the points, one frame each, released at the last.
    void Stroke(const std::vector<glm::vec2>& points) {
        // Needs at least one point, since front is undefined on an empty vector. A single point
        // gives a press and a release without movement, which is the tap case.
        h.PressAt(points.front());
        for (size_t i = 1; i < points.size(); ++i) h.MoveTo(points[i]);
        h.Release();
    }
};

// A whole turn starting at start, round the centre start + (radius, 0).
std::vector<glm::vec2> Circle(glm::vec2 start, float radius, int frames) {
    std::vector<glm::vec2> points;
    // The centre lies to the right of start, so the turn begins at angle pi, where centre + radius
    // * (-1, 0) is start again.
    const glm::vec2 centre = start + glm::vec2(radius, 0.0f);
    // Both ends are included: 60 frames give 61 points, the last back at start but for rounding.
    for (int i = 0; i <= frames; ++i) {
        const float a = kPi + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(frames);
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Spaces the points evenly with both ends included, so 30 frames give 31 points. The count of
// frames is a divisor and must not be zero.
std::vector<glm::vec2> Line(glm::vec2 start, glm::vec2 end, int frames) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= frames; ++i)
        points.push_back(start +
                         (end - start) * (static_cast<float>(i) / static_cast<float>(frames)));
    return points;
}

TEST_F(ConsoleFixture, KeepsEveryLogLineWithItsKindWhileEnabled) {
    engine::Log::Info("first");
    engine::Log::Warning("second");
    engine::Log::Error("third");
    // Disabling stops the collecting, while the lines already kept stay readable.
    console->SetEnabled(false);
    engine::Log::Info("unseen");

    auto logs = console->logs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].condition, "first");
    EXPECT_EQ(logs[0].logType, LogType::Log);
    EXPECT_EQ(logs[1].logType, LogType::Warning);
    EXPECT_EQ(logs[2].condition, "third");
    EXPECT_EQ(logs[2].logType, LogType::Error);
}

TEST_F(ConsoleFixture, RestrictedCountDropsTheOldestLines) {
    console->restrictLogCount = true;
    for (int i = 0; i < 1000; ++i)
        console->HandleLog("line " + std::to_string(i), "", LogType::Log);
    ASSERT_EQ(console->logs().size(), 1000u);

    console->HandleLog("newest", "", LogType::Log);
    auto logs = console->logs();
    ASSERT_EQ(logs.size(), 1000u);
    EXPECT_EQ(logs.front().condition, "line 1");
    EXPECT_EQ(logs.back().condition, "newest");

    console->maxLogs = 10;
    console->DeleteExcessLogs();
    EXPECT_EQ(console->logs().size(), 10u);
    EXPECT_EQ(console->logs().front().condition, "line 991");
}

TEST_F(ConsoleFixture, UnrestrictedCountKeepsEverything) {
    for (int i = 0; i < 1500; ++i) console->HandleLog("line", "", LogType::Log);
    EXPECT_EQ(console->logs().size(), 1500u);
}

TEST_F(ConsoleFixture, LinesFromOtherThreadsAreAllKept) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([this] {
            for (int i = 0; i < 200; ++i) console->HandleLog("worker line", "", LogType::Log);
        });
    // The test takes no lock around HandleLog, so the console has to guard its own list for 4
    // times 200 lines to arrive.
    for (auto& w : writers) w.join();
    EXPECT_EQ(console->logs().size(), 800u);
}

TEST_F(ConsoleFixture, TheShortcutKeyInvertsTheShownState) {
    h.PressKey(console->shortcutKey);
    EXPECT_TRUE(console->visible);
    h.PressKey(console->shortcutKey);
    EXPECT_FALSE(console->visible);
    h.PressKey(static_cast<engine::KeyCode>('w'));
    EXPECT_FALSE(console->visible);
}

struct GestureCase {
    const char* name;
    std::vector<glm::vec2> stroke;
    bool shows;
};

TEST_F(ConsoleFixture, OnlyALargeCircleShowsTheConsole) {
    const glm::vec2 start(300.0f, 400.0f);
    // Speed must not decide, so the circle of radius 150 counts over 60 and over 180 frames.
    // Radius 80 is round but too small. The way out and back ends where it began, as a circle
    // does, but goes round nothing.
    const std::vector<GestureCase> cases = {
        {"circle of radius 150", Circle(start, 150.0f, 60), true},
        {"slow circle of radius 150", Circle(start, 150.0f, 180), true},
        {"circle of radius 80", Circle(start, 80.0f, 60), false},
        {"straight stroke of 400", Line(start, start + glm::vec2(400.0f, 0.0f), 60), false},
        {"stroke out and straight back",
         [&] {
             auto out = Line(start, start + glm::vec2(400.0f, 0.0f), 30);
             auto back = Line(start + glm::vec2(400.0f, 0.0f), start, 30);
             // Leaves out the first point of the way back, which repeats the last one of the way
             // out.
             out.insert(out.end(), back.begin() + 1, back.end());
             return out;
         }(),
         false},
        {"tap", {start}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden again for each case, or the true left by a circle would carry over into the cases
        // that expect false.
        console->visible = false;
        Stroke(c.stroke);
        EXPECT_EQ(console->visible, c.shows);
    }
}

TEST_F(ConsoleFixture, ACircleNeverHidesTheConsole) {
    // Starts shown, so a gesture that inverted the state would be caught.
    console->visible = true;
    Stroke(Circle({300.0f, 400.0f}, 150.0f, 60));
    EXPECT_TRUE(console->visible);
    Stroke(Line({300.0f, 400.0f}, {700.0f, 400.0f}, 60));
    EXPECT_TRUE(console->visible);
}

// Samples are taken at most 30 times a second: a fast frame rate does not
// crowd the stroke with samples, so a circle still counts at 240 frames.
TEST(ConsoleGesture, SamplingDoesNotDependOnTheFrameRate) {
    engine::test::Harness h(1.0 / 240.0);
    auto* console = engine::GameObject::Create("Console")->AddComponent<DebugConsoler>();
    h.Frame();
    // 240 moves at 240 frames a second take one second, so about 30 of the points become samples.
    auto points = Circle({300.0f, 400.0f}, 150.0f, 240);
    h.PressAt(points.front());
    for (size_t i = 1; i < points.size(); ++i) h.MoveTo(points[i]);
    h.Release();
    EXPECT_TRUE(console->visible);
}

}  // namespace
