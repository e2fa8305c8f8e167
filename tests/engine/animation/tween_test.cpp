/*
 * Checks tweens, which move a value or a transform over time, by stepping the harness and
 * comparing the value after each frame. Most tests make a tween through the Tweens factory, chain
 * its settings, and then run quarter-second frames, since a tween does nothing until the manager
 * updates it in a frame. Further tests cover sequences that place tweens and callbacks on one
 * timeline, and the ways a tween can end: by running out, by Kill, by an exception in a callback,
 * or with its target. Callbacks write into the fixture's event list or into locals, which have to
 * live as long as the tween may run.
 */
#include "engine/animation/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/tween_manager.h"
#include "engine/core/object.h"
#include "engine/testing/expect.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

using engine::test::ExpectNear;

// Quarter-second frames keep the expected values exact.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.engine().scenes().Register("Main", [](Scene&) {});
        h.LoadScene("Main");
        actor = GameObject::Create("actor");
    }
    std::vector<std::string> events;  // outlives the engine
    test::Harness h{0.25};
    GameObject* actor = nullptr;
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

// The values follow from the formulas. InOutQuad is 2t² in its first half, so 0.25 gives 0.125,
// and 0.75 mirrors that to 0.875. InBounce at 0.5 is 1 less OutBounce at 0.5, 1 - 0.765625 =
// 0.234375. InBack is negative there because it first swings back behind the start.
TEST(EaseTest, CurvesHitKnownPoints) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << "ease " << int(c.ease);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop runs over the enum's numeric values, so a curve is covered only if it is declared
    // between Linear and InOutBounce. The comparison is exact, so rounding at the ends is not
    // allowed.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(Ease(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(Ease(e), 1.0f), 1.0f) << e;
    }
}

// No ease is set, so OutQuad applies. After one frame t is 0.25 and 1 - 0.75² = 0.4375 of the way
// to 4 is 1.75.
TEST_F(TweenTest, MoveFollowsTheDefaultEaseFrameByFrame) {
    bool done = false;
    auto tween = Tweens::Move(actor->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { done = true; });
    // OutQuad: 1 - (1 - t)^2.
    const float expected[] = {1.75f, 3.0f, 3.75f, 4.0f};
    for (float x : expected) {
        // Checked ahead of each frame, so completion can fall only in the fourth, the one that
        // reaches the end.
        EXPECT_FALSE(done);
        h.Frame();
        EXPECT_NEAR(actor->transform().position().x, x, kEps);
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(h.engine().tweens().ActiveCount(), 0);
}

// The delay is over after two frames with the actor still at 1, where it was put meanwhile. Had
// the start been read when the tween was made, the next frame would show 1.0, half-way from 0 to
// 2, and not 1.5.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    auto tween =
        Tweens::MoveLocal(actor->transform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    h.Frame();
    actor->transform().SetLocalPosition({1, 0, 0});  // moved during the delay
    h.Frame();
    ExpectNear(actor->transform().localPosition(), {1, 0, 0});
    h.Frame();
    ExpectNear(actor->transform().localPosition(), {1.5f, 0, 0});
    h.Frame();
    ExpectNear(actor->transform().localPosition(), {2, 0, 0});
}

TEST_F(TweenTest, CallbackThrowingWhatIsNoStandardExceptionKillsOnlyItsTween) {
    auto* other = GameObject::Create("other");
    // An int is thrown, which a handler for std::exception does not catch.
    Tweens::Move(actor->transform(), {4, 0, 0}, 1.0f).OnUpdate([] { throw 7; });
    Tweens::Move(other->transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    h.Frames(2);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "tween: an exception of unknown type"));
    const float reached = actor->transform().position().x;
    // Six frames in all are more than the second tween's 1 s, so it must have arrived although the
    // first was killed beside it.
    h.Frames(4);
    EXPECT_EQ(actor->transform().position().x, reached);  // killed
    EXPECT_NEAR(other->transform().position().x, 4.0f, kEps);
}

// Making the tween does not complete it, even with no time to run. The callback comes with the
// first frame and is not repeated in the second.
TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdate) {
    int completions = 0;
    Tweens::Scale(actor->transform(), 2.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    h.Frame();
    EXPECT_EQ(completions, 1);
    ExpectNear(actor->transform().localScale(), {2, 2, 2});
    h.Frame();
    EXPECT_EQ(completions, 1);
}

// Made inside a component's Update: it begins with the next frame.
class Starter : public Component {
  public:
    explicit Starter(float* value) : value_(value) {}
    void Update() override {
        // Update runs in each frame, and the flag keeps it from making a new tween every time.
        if (started_) return;
        started_ = true;
        // The lambdas hold the component's pointer, so the link to the component matters: it ends
        // the tween with the object they use.
        Tweens::Float([this] { return *value_; }, [this](float v) { *value_ = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLink(this);
    }

  private:
    float* value_;
    bool started_ = false;
};

// The first frame only makes the tween and leaves the value at 0. The next two add 0.25 s of 0.5 s
// each, giving 0.5 and 1.
TEST_F(TweenTest, TweenMadeDuringAFrameStartsOnTheNext) {
    float value = 0.0f;
    actor->AddComponent<Starter>(&value);
    h.Frame();
    EXPECT_EQ(value, 0.0f);
    h.Frame();
    EXPECT_NEAR(value, 0.5f, kEps);
    h.Frame();
    EXPECT_NEAR(value, 1.0f, kEps);
}

// From 350 to 10 degrees the short way is 20 degrees upward through 0, not 340 degrees back.
TEST_F(TweenTest, ShortestRotationCrossesZeroDegrees) {
    actor->transform().SetEulerAngles({0, 350, 0});
    Tweens::Rotate(actor->transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    h.Frames(2);
    // Half-way is yaw 0, not 180: forward points along +z.
    ExpectNear(actor->transform().forward(), {0, 0, 1});
    h.Frames(2);
    EXPECT_NEAR(actor->transform().eulerAngles().y, 10.0f, 1e-2f);
}

// As the shortest turn, 360 degrees would be no turn at all. In Full mode the actor faces -z
// half-way, after 180 degrees, and is back at +z at the end.
TEST_F(TweenTest, FullRotationTurnsTheWholeWay) {
    Tweens::Rotate(actor->transform(), {0, 360, 0}, 1.0f, RotateMode::Full).SetEase(Ease::Linear);
    h.Frames(2);
    ExpectNear(actor->transform().forward(), {0, 0, -1});
    h.Frames(2);
    ExpectNear(actor->transform().forward(), {0, 0, 1});
}

// The target counts as an offset: 90 plus -90 is yaw 0, so forward is +z again.
TEST_F(TweenTest, RelativeLocalRotationAddsToTheStart) {
    actor->transform().SetLocalEulerAngles({0, 90, 0});
    Tweens::RotateLocal(actor->transform(), {0, -90, 0}, 0.5f).SetRelative().SetEase(Ease::Linear);
    h.Frames(2);
    ExpectNear(actor->transform().forward(), {0, 0, 1});
}

// The point lies one unit along +x from the actor, which starts out facing +z. Half of that 90
// degree turn is 45 degrees, where x and z are both the root of 0.5.
TEST_F(TweenTest, LookAtTurnsTowardThePoint) {
    actor->transform().SetPosition({1, 0, 1});
    Tweens::LookAt(actor->transform(), {2, 0, 1}, 1.0f).SetEase(Ease::Linear);
    h.Frames(2);
    float h45 = std::sqrt(0.5f);
    ExpectNear(actor->transform().forward(), {h45, 0, h45});
    h.Frames(2);
    ExpectNear(actor->transform().forward(), {1, 0, 0});
}

// The actor's own position is the start of the path. Two legs of length 1 in 1 s make half a unit
// per frame, with the corner reached after the second.
TEST_F(TweenTest, PathMovesAtEvenSpeedThroughItsPoints) {
    Tweens::Path(actor->transform(), {{1, 0, 0}, {1, 0, 1}}, 1.0f).SetEase(Ease::Linear);
    const glm::vec3 expected[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0, 0.5f}, {1, 0, 1}};
    for (auto p : expected) {
        h.Frame();
        ExpectNear(actor->transform().position(), p);
    }
}

// The setter receives a whole colour, so the red written in between survives only if the tween
// reads the colour afresh at each step and changes nothing but its alpha.
TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::Fade([&] { return color; }, [&](glm::vec4 c) { color = c; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    h.Frame();
    color.r = 0.9f;  // changed meanwhile by someone else
    h.Frame();
    EXPECT_NEAR(color.a, 0.0f, kEps);
    EXPECT_NEAR(color.r, 0.9f, kEps);
    EXPECT_NEAR(color.g, 0.4f, kEps);
}

TEST_F(TweenTest, SequenceRunsInsertsAndCallbacksInTimeOrder) {
    float v = 1.0f;
    // Both tweens work on the same variable, so the second depends on where the first has left it.
    auto get = [&] { return v; };
    auto set = [&](float x) { v = x; };
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::Float(get, set, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
           events.push_back("up");
       }))
        .Append(Tweens::Float(get, set, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            events.push_back("down");
        }))
        .InsertCallback(0.25f, [&] { events.push_back("quarter"); })
        .AppendCallback([&] { events.push_back("end"); })
        .OnComplete([&] { events.push_back("sequence"); });
    // Two tweens of 0.5 s make 1 s; callbacks take no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    const float expected[] = {1.5f, 2.0f, 1.5f, 1.0f};
    for (float x : expected) {
        h.Frame();
        EXPECT_NEAR(v, x, kEps);
    }
    // The second tween read its start (2) when the first had finished.
    std::vector<std::string> order{"quarter", "up", "down", "end", "sequence"};
    // At 1 s three things fall together, and their order is fixed: the tween's own completion,
    // then the appended callback, then the completion of the sequence.
    EXPECT_EQ(events, order);
    EXPECT_FALSE(seq.IsActive());
}

// Join starts its tween together with the last one appended, at 0.5 s, while Insert takes a time
// counted from the start of the sequence. After one frame the scale is done and nothing has moved.
// After three, at 0.75 s, the joined value has finished and the move is half-way.
TEST_F(TweenTest, SequenceJoinAndInsertStartTogether) {
    auto& t = actor->transform();
    float v = 0.0f;
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(0.5f)
        .Append(Tweens::MoveLocal(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
                  .SetEase(Ease::Linear))
        .Insert(0.0f, Tweens::Scale(t, 3.0f, 0.25f).SetEase(Ease::Linear));
    h.Frame();
    ExpectNear(t.localScale(), {3, 3, 3});
    ExpectNear(t.localPosition(), {0, 0, 0});
    h.Frames(2);
    EXPECT_NEAR(v, 1.0f, kEps);
    ExpectNear(t.localPosition(), {0.5f, 0, 0});
}

TEST_F(TweenTest, OneLargeStepStillRunsEveryCallbackOnce) {
    auto seq = Tweens::NewSequence();
    // The callbacks lie at 0, 0.1 and 0.2 s. The index is captured by value because the loop
    // variable is gone when they run.
    for (int i = 0; i < 3; ++i)
        seq.AppendCallback([&, i] { events.push_back(std::to_string(i)); }).AppendInterval(0.1f);
    // One step of 2 s jumps over the whole 0.3 s, and the callbacks still run in order.
    h.Frame(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"0", "1", "2"}));
}

// One linear frame takes x to 1, and the kill leaves it there.
TEST_F(TweenTest, KillStopsWithoutCompletion) {
    int completions = 0;
    auto tween = Tweens::MoveLocal(actor->transform(), {4, 0, 0}, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completions; });
    h.Frame();
    tween.Kill();
    h.Frames(4);
    ExpectNear(actor->transform().localPosition(), {1, 0, 0});
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    // A dead handle is inert.
    tween.Play();
    tween.Kill(true);
    tween.OnComplete([&] { ++completions; });
    h.Frame();
    EXPECT_EQ(completions, 0);
}

// The kill comes before any frame has run. The move still jumps to its end, the callback on the
// way is run, and the completion is reported within the call, so the later frame must add nothing.
TEST_F(TweenTest, KillWithCompletionJumpsToTheEnd) {
    int completions = 0;
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::MoveLocal(actor->transform(), {4, 0, 0}, 1.0f))
        .AppendCallback([&] { events.push_back("callback"); })
        .OnComplete([&] { ++completions; });
    seq.Kill(true);
    ExpectNear(actor->transform().localPosition(), {4, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
    EXPECT_EQ(completions, 1);
    h.Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillFromItsOwnUpdateEndsIt) {
    int completions = 0;
    // Declared first so that the lambda can refer to it. The handle is assigned before the first
    // frame, and the callback does not run earlier than that.
    Tween tween;
    int updates = 0;
    tween = Tweens::Scale(actor->transform(), 2.0f, 1.0f)
                .OnUpdate([&] {
                    if (++updates == 2) tween.Kill();
                })
                .OnComplete([&] { ++completions; });
    h.Frames(6);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
}

// The move also counts updates, so it has to stop before its next one. The linked tween and the
// sequence count only at 1 s, long after their object has gone.
TEST_F(TweenTest, TweenOfADestroyedObjectDiesSilently) {
    auto* other = GameObject::Create("other");
    int calls = 0;
    auto move = Tweens::Move(actor->transform(), {4, 0, 0}, 1.0f)
                    .OnUpdate([&] { ++calls; })
                    .OnComplete([&] { ++calls; });
    float v = 0;
    auto linked = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                      .SetLink(other)
                      .OnComplete([&] { ++calls; });
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(other->transform(), 2.0f, 1.0f)).AppendCallback([&] { ++calls; });
    h.Frame();
    // The first frame has already run an update of the move, so the count starts again from here.
    calls = 0;
    DestroyImmediate(actor);
    Destroy(other);  // at the end of this frame
    h.Frames(8);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // A sequence dies with the target of any of its tweens.
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(h.engine().tweens().ActiveCount(), 0);
}

// With the time scale at 0 only the unscaled tween moves on. When time runs again the other one
// gains a single frame, 0.5, and does not make up for the stop.
TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::Float([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Float([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    h.engine().time().timeScale = 0.0;
    h.Frame();
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, kEps);
    h.Frame();
    EXPECT_NEAR(unscaled, 1.0f, kEps);
    h.engine().time().timeScale = 1.0;
    h.Frame();
    EXPECT_NEAR(scaled, 0.5f, kEps);
}

// A paused tween is still active and goes on from where it stood, from 1 to 2 in one frame.
TEST_F(TweenTest, PausePlayAndRewind) {
    auto& t = actor->transform();
    auto tween = Tweens::MoveLocal(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    h.Frame();
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    h.Frames(2);
    ExpectNear(t.localPosition(), {1, 0, 0});
    tween.Play();
    h.Frame();
    ExpectNear(t.localPosition(), {2, 0, 0});
    // Rewinding writes the start value back at once and leaves the tween paused, so it needs
    // another Play to move.
    tween.Rewind();
    ExpectNear(t.localPosition(), {0, 0, 0});
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    h.Frame();
    ExpectNear(t.localPosition(), {1, 0, 0});
}

TEST_F(TweenTest, KillWithCompletionFromItsOwnUpdateCompletesOnce) {
    int completions = 0, updates = 0;
    Tween tween;
    tween = Tweens::MoveLocal(actor->transform(), {4, 0, 0}, 1.0f)
                .OnUpdate([&] {
                    ++updates;  // the jump to the end must not call this again
                    // The ease is the default one, so x passes 1 in the very first update and the
                    // kill happens inside the callback. The jump to the end must neither enter the
                    // callback again nor report the completion twice.
                    if (actor->transform().localPosition().x > 1.0f) tween.Kill(true);
                })
                .OnComplete([&] { ++completions; });
    h.Frames(6);
    ExpectNear(actor->transform().localPosition(), {4, 0, 0});
    EXPECT_EQ(updates, 1);  // 0.25 s in, x is already 1.75
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}
