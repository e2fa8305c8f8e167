/*
 * Checks the EngineHelper functions: reading and writing positions, enum names, vector and drag
 * comparisons, screen queries, walks along chains of carried actors, landing spots and asset
 * loading. Functions that need no engine state are tested from plain tables, while the rest run in
 * fixtures that own a Harness, which steps frames and keeps the log that failure cases search.
 * Actor chains are built by hand from links in both directions, so broken and looping chains can
 * be made at will. Asset loads finish over later frames, so those tests step frames until the load
 * reports done before they look at its result.
 */
#include "stage/helpers/engine_helper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/files/paths.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/expect.h"
#include "engine/testing/harness.h"
#include "stage/actor/k_actor.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/fixtures/temp_dir.h"

using Util::EngineHelper;
using namespace engine;

namespace {

using engine::test::ExpectNear;

// ---- stage positions as text ----

TEST(StagePositionTextTest, ReadsPositions) {
    struct Case {
        const char* text;
        glm::vec3 position;
    };
    // Text without parentheses reads as the zero vector instead of failing, so a caller cannot
    // tell it from a real "(0, 0, 0)". Signs, spaces and tabs around the numbers are accepted.
    const Case cases[] = {
        {"(1.5, 0.0, -2.0)", {1.5f, 0.0f, -2.0f}},
        {"(1,2,3)", {1, 2, 3}},
        {"( +0.25 ,\t-7 , 3.5 )", {0.25f, -7, 3.5f}},
        {"(1, 2, 3, 4)", {1, 2, 3}},  // only three are read
        {"1,2,3", {0, 0, 0}},         // not a position
        {"", {0, 0, 0}},
        {"actor-guid", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectNear(EngineHelper::StringToVector3(c.text), c.position);
    }
}

// A parenthesis marks the text as meant to be a position, so from there on errors throw. Even a
// lone "(" or ")" does, whereas "1,2,3" in the table above quietly gives zero.
TEST(StagePositionTextTest, MalformedPositionsThrow) {
    for (const char* text :
         {"(1, 2)", "(a, 2, 3)", "(1,,3)", "(1.5.2, 0, 0)", "(1, 2, 3", "(", ")"})
        EXPECT_THROW(EngineHelper::StringToVector3(text), std::invalid_argument) << text;
}

// Puts the decimal separator of the C and C++ locales to a comma.
class CommaLocale {
  public:
    // Overrides just the decimal point; the other numeric punctuation stays that of the classic
    // locale. The facet is made with the default reference count, so the std::locale built from it
    // owns and deletes it.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // std::locale::global returns the locale it replaces, so one expression installs the comma and
    // saves the old state. A locale built from a custom facet has no name, and the standard does
    // not promise that installing it reaches the C library, hence the separate setlocale calls
    // below.
    CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
        // The C library's own number handling follows a real comma locale where one exists.
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because a later setlocale call may overwrite the buffer this
        // pointer refers to.
        previousC_ = c ? c : "C";
        // setlocale returns null and changes nothing for a locale that is not installed. If none
        // of these exists, the C side keeps its old separator and the test covers the C++ side
        // alone.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~CommaLocale() {
        // The C++ locale goes back first: when it has a name, std::locale::global also sets every
        // C category, which would overwrite an LC_NUMERIC restored earlier.
        std::locale::global(previous_);
        std::setlocale(LC_NUMERIC, previousC_.c_str());
    }

  private:
    std::locale previous_;
    std::string previousC_;
};

TEST(StagePositionTextTest, WritesAndReadsWithAPointUnderACommaLocale) {
    // Must live to the end of the test, since its destructor puts the old locales back.
    CommaLocale comma;
    std::ostringstream probe;
    probe.imbue(std::locale());
    probe << 1.5;
    ASSERT_EQ(probe.str(), "1,5");  // the locale is in force

    // One decimal is written, so the round trip gives back the rounded values: 1.24 returns as 1.2
    // and -4.46 as -4.5.
    std::string text = EngineHelper::Vector3ToString({1.24f, 0.3f, -4.46f});
    EXPECT_EQ(text, "(1.2, 0.3, -4.5)");
    ExpectNear(EngineHelper::StringToVector3(text), {1.2f, 0.3f, -4.5f});
    // The float nearest to -0.95 is about -0.94999999, just short of the halfway mark, so it
    // rounds to -0.9 and not to -1.0.
    EXPECT_EQ(EngineHelper::Vector3ToString({0, 12, -0.95f}), "(0.0, 12.0, -0.9)");
    // A ground hit a hair below zero is on the ground, not at "-0.0".
    EXPECT_EQ(EngineHelper::Vector3ToString({-0.0f, -1e-7f, -0.0499f}), "(0.0, 0.0, 0.0)");
    // The limits of the zero rule: -0.051 rounds to -0.1 and keeps its sign, while -0.0499 above
    // became a plain 0.0. 0.05f is stored slightly above 0.05 and so rounds up.
    EXPECT_EQ(EngineHelper::Vector3ToString({-0.051f, 0.05f, 0}), "(-0.1, 0.1, 0.0)");
}

// ---- enumerations ----

enum class Mood { IDLE, HAPPY, ANGRY };
// The name table for Mood. It stands in the same namespace as the enum so that a template can find
// it by argument-dependent lookup; the unnamed parameter serves to select the overload by type.
constexpr auto EnumNames(Mood) {
    return std::array{std::pair{"IDLE", Mood::IDLE}, std::pair{"HAPPY", Mood::HAPPY},
                      std::pair{"ANGRY", Mood::ANGRY}};
}

// Case is ignored but the whole name must match: "happ" is refused although it begins a valid
// name.
TEST(ParseEnumTest, NamesMatchWithoutRegardToCase) {
    EXPECT_EQ(EngineHelper::ParseEnum<Mood>("happy"), Mood::HAPPY);
    EXPECT_EQ(EngineHelper::ParseEnum<Mood>("Angry"), Mood::ANGRY);
    EXPECT_EQ(EngineHelper::ParseEnum<Mood>("IDLE"), Mood::IDLE);
    EXPECT_THROW(EngineHelper::ParseEnum<Mood>("sad"), std::invalid_argument);
    EXPECT_THROW(EngineHelper::ParseEnum<Mood>("happ"), std::invalid_argument);
}

// ---- vectors, drags and the pointer ----

TEST(EngineHelperTest, VectorsAreEqualWithinTheAccuracy) {
    EXPECT_TRUE(EngineHelper::IsVector3Equals({1, 2, 3}, {1.05f, 2, 3}, 0.1f));
    // Two axes are off by about 0.1 each, which makes a distance of about 0.141, over the accuracy
    // of 0.1.
    EXPECT_FALSE(EngineHelper::IsVector3Equals({1, 2, 3}, {1.1f, 2, 3.1f}, 0.1f));
    EXPECT_FALSE(EngineHelper::IsVector3Equals({0, 0, 0}, {0, 0, 0}, 0));  // strictly below
}

// A stand-alone type with nothing but a delta: isItemDraggable has to accept any argument that
// offers that member, not one particular event class.
struct Drag {
    glm::vec2 delta;
};

TEST(EngineHelperTest, DragsMoreThanThirtyDegreesFromVerticalAreSideways) {
    EXPECT_TRUE(EngineHelper::isItemDraggable(Drag{{10, 10}}));   // 45 degrees
    EXPECT_FALSE(EngineHelper::isItemDraggable(Drag{{5, 10}}));   // 26.6 degrees
    EXPECT_TRUE(EngineHelper::isItemDraggable(Drag{{-10, -2}}));  // direction does not matter
    EXPECT_FALSE(EngineHelper::isItemDraggable(Drag{{0, -4}}));
    // A drag without movement has no direction and counts as not sideways.
    EXPECT_FALSE(EngineHelper::isItemDraggable(Drag{{0, 0}}));
    // Just either side of thirty degrees, in every quadrant.
    for (glm::vec2 sign :
         {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        for (auto [degrees, sideways] : {std::pair{29.9f, false}, std::pair{30.1f, true}}) {
            // The tangent of the angle from vertical is x over y, so y = 1 and x = tan(angle) give
            // the wanted direction. Scaling by 20 changes the length and not the angle: 29.9
            // degrees gives x of about 11.50 and 30.1 about 11.59, both with y = 20.
            const glm::vec2 delta = sign * glm::vec2(std::tan(glm::radians(degrees)), 1.0f) * 20.0f;
            EXPECT_EQ(EngineHelper::isItemDraggable(Drag{delta}), sideways)
                << degrees << " degrees, delta " << delta.x << ", " << delta.y;
        }
    }
}

class StageHelperTest : public ::testing::Test {
  protected:
    // The harness member is built before this body runs, so the size is set after it. The camera
    // test relies on these numbers: the middle of the screen is 512, 384.
    StageHelperTest() { Screen::SetResolution(1024, 768); }
    test::Harness h;
};

TEST_F(StageHelperTest, ShakeLimitIsFivePixelsWhateverTheOffset) {
    h.engine().input().MovePointer({103, 204});
    h.Frame();
    // The offset from the pointer is (3, 4), a distance of exactly 5, and the limit is strict.
    EXPECT_FALSE(EngineHelper::IsShakeLimit({100, 200, 0}, 100));  // 5 away is not less than 5
    EXPECT_TRUE(EngineHelper::IsShakeLimit({103, 199.5f, 0}, 100));
    // About 2.83 away, with a second argument of 0 where the other calls pass 100: that argument
    // does not alter the limit.
    EXPECT_TRUE(EngineHelper::IsShakeLimit({101, 202, 0}, 0));
    EXPECT_FALSE(EngineHelper::IsShakeLimit({103, 204, 6}, 100));  // z counts as well
}

TEST_F(StageHelperTest, ScreenPositionThroughTheStageCamera) {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->AddComponent<Camera>();
    // The camera is left at its initial pose, so a point ten units along z lands in the middle of
    // the screen, and z of the result is the depth.
    ExpectNear(EngineHelper::GetScreenPosition({0, 0, 10}), {512, 384, 10});
    DestroyImmediate(object);
    // Without a camera the call neither throws nor keeps the earlier result: it returns zero and
    // logs an error.
    ExpectNear(EngineHelper::GetScreenPosition({0, 0, 10}), {0, 0, 0});
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "No stage camera"));
}

TEST_F(StageHelperTest, HighlightChildFollowsTheFlag) {
    GameObject* point = GameObject::Create("point");
    GameObject* highlight = GameObject::Create("highlight");
    highlight->transform().SetParent(&point->transform());
    // Hidden first, so that the check after switching it on proves a change.
    highlight->SetActive(false);
    EngineHelper::SetPointsHighlight(&point->transform(), true);
    EXPECT_TRUE(highlight->activeSelf());
    EngineHelper::SetPointsHighlight(&point->transform(), false);
    EXPECT_FALSE(highlight->activeSelf());
    EngineHelper::SetPointsHighlight(&highlight->transform(), true);  // no such child: nothing
    EngineHelper::SetPointsHighlight(nullptr, true);
}

// ---- actors ----

class ActorHelperTest : public ::testing::Test {
  protected:
    // An actor of radius 0.5 with its links and nothing else.
    KActor* Make(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<CapsuleCollider>()->radius = 0.5f;
        auto* links = object->AddComponent<KActorPointController>();
        auto* actor = object->AddComponent<KActor>();
        // The link component is assigned by hand because Carry and the tests reach it through this
        // field.
        actor->kActorPointController = links;
        return actor;
    }
    // below carries above.
    static void Carry(KActor* below, KActor* above) {
        // Both directions are set, since looking down a chain needs the carrier's link and looking
        // up needs the carried actor's. Transforms are not parented, so these tests see links
        // alone, and nothing stops a caller from closing a loop.
        below->kActorPointController->childActorInfo.kActor = above;
        above->kActorPointController->parentActorInfo.kActor = below;
    }
    test::Harness h;
};

TEST_F(ActorHelperTest, ChainQueries) {
    KActor *a = Make("a"), *b = Make("b"), *c = Make("c"), *lone = Make("lone");
    Carry(a, b);
    Carry(b, c);
    EXPECT_EQ(EngineHelper::GetRootKActor(c), a);
    EXPECT_EQ(EngineHelper::GetRootKActor(lone), lone);
    // Counts everything stacked above, not just the actor directly carried: b and c.
    EXPECT_EQ(EngineHelper::GetChildCount(a), 2);
    EXPECT_EQ(EngineHelper::GetChildCount(c), 0);
    // Layers are counted from the actor passed in, which is layer 0. From a, layer 2 is c; from b,
    // layer 1 is already c, so layer 2 is null.
    EXPECT_EQ(EngineHelper::GetKActorInTargetLayer(a, 0), a);
    EXPECT_EQ(EngineHelper::GetKActorInTargetLayer(a, 2), c);
    EXPECT_EQ(EngineHelper::GetKActorInTargetLayer(b, 2), nullptr);
    EXPECT_EQ(EngineHelper::GetKActorInTargetLayer(a, 5), nullptr);
    EXPECT_TRUE(EngineHelper::IsParentKActor(a, c));
    EXPECT_TRUE(EngineHelper::IsParentKActor(b, c));
    EXPECT_FALSE(EngineHelper::IsParentKActor(c, a));
    EXPECT_FALSE(EngineHelper::IsParentKActor(a, a));  // a root has no carrier
    EXPECT_FALSE(EngineHelper::IsParentKActor(lone, c));
    // Unlike IsParentKActor, this query counts an actor as part of its own line, so a with a is
    // true here and false above.
    EXPECT_TRUE(EngineHelper::IsChildGeneration(a, a));
    EXPECT_TRUE(EngineHelper::IsChildGeneration(a, c));
    EXPECT_FALSE(EngineHelper::IsChildGeneration(c, a));
    EXPECT_FALSE(EngineHelper::IsChildGeneration(a, nullptr));
    EXPECT_FALSE(EngineHelper::IsChildGeneration(nullptr, a));
}

TEST_F(ActorHelperTest, ADestroyedActorEndsTheChain) {
    KActor *a = Make("a"), *b = Make("b"), *c = Make("c");
    Carry(a, b);
    Carry(b, c);
    // The links of a and c are not cleared by hand. They must read as empty once b is gone, which
    // leaves c as its own root and a carrying nothing.
    DestroyImmediate(b->gameObject());
    EXPECT_EQ(EngineHelper::GetRootKActor(c), c);
    EXPECT_EQ(EngineHelper::GetChildCount(a), 0);
    EXPECT_FALSE(EngineHelper::IsParentKActor(a, c));
    EXPECT_EQ(EngineHelper::GetRootKActor(nullptr), nullptr);
}

// Two separate rings: a carries b, b carries c and c carries a, while self carries itself. A walk
// that does not notice its return to the start would hang here instead of failing.
TEST_F(ActorHelperTest, LinksThatLoopEndEveryWalk) {
    KActor *a = Make("a"), *b = Make("b"), *c = Make("c"), *self = Make("self");
    Carry(a, b);
    Carry(b, c);
    Carry(c, a);
    Carry(self, self);
    // A ring has no true root, so the test asks just for some actor and leaves open which one.
    EXPECT_NE(EngineHelper::GetRootKActor(a), nullptr);
    EXPECT_EQ(EngineHelper::GetRootKActor(self), self);
    // b and c are counted and the walk stops on meeting a again. For the same reason layer 3,
    // which would be a once more, is null.
    EXPECT_EQ(EngineHelper::GetChildCount(a), 2);
    EXPECT_EQ(EngineHelper::GetChildCount(self), 0);
    EXPECT_EQ(EngineHelper::GetKActorInTargetLayer(a, 3), nullptr);
    EXPECT_TRUE(EngineHelper::IsParentKActor(c, a));
    EXPECT_FALSE(EngineHelper::IsParentKActor(self, self));
    EXPECT_FALSE(EngineHelper::IsChildGeneration(a, self));
}

TEST_F(ActorHelperTest, LandingPositionIsLeftAndInFrontOnTheGround) {
    KActor* actor = Make("a");
    actor->transform().SetPosition({4, 1, 6});
    // With radius 0.5 the spot is x - r = 3.5 and z - 2r = 5, and y becomes 0 whatever height the
    // actor had.
    ExpectNear(EngineHelper::GetLandPosOfKActor(actor), {3.5f, 0, 5});
}

TEST_F(ActorHelperTest, NearestSideOfTheTarget) {
    KActor *walker = Make("walker"), *target = Make("target");
    target->transform().SetPosition({0, 1, 5});
    target->transform().SetLocalScale(glm::vec3(2));  // rT = 1; rA = 0.5
    struct Case {
        glm::vec3 from;
        glm::vec3 position;
        glm::vec3 rotation;
    };
    // The two spots lie rT + rA = 1.5 left and right of the target, at its own height and depth.
    // From x = 0.1 the right one is 1.4 away and the left one 1.6, so the right side wins, with a
    // yaw of 200 instead of 160.
    const Case cases[] = {
        {{0, 0, 0}, {-1.5f, 1, 5}, {0, 160, 0}},  // exactly between: left
        {{-3, 0, 5}, {-1.5f, 1, 5}, {0, 160, 0}},
        {{0.1f, 0, 5}, {1.5f, 1, 5}, {0, 200, 0}},
    };
    for (const Case& c : cases) {
        walker->transform().SetPosition(c.from);
        EngineHelper::NearestPointData data =
            EngineHelper::GetNearestDistancePointData(walker, target);
        ExpectNear(data.position, c.position);
        ExpectNear(data.rotation, c.rotation);
    }
}

}  // namespace

// ---- streaming assets ----

namespace {

class StreamingAssetLoadTest : public ::testing::Test {
  protected:
    StreamingAssetLoadTest() {
        engine::Paths::SetAssetsDir(dir.path());
        // The loads below ask for "Packages/sample.txt": their paths are relative to the
        // StreamingAssets folder.
        dir.Write("StreamingAssets/Packages/sample.txt", "hello");
    }

    // The read runs on a worker thread: frames are spaced out to give it real time.
    void RunUntilDone(const std::function<bool()>& done) {
        // Gives up without failing after 10000 frames, at least ten seconds of sleep, so callers
        // have to check the outcome themselves.
        for (int i = 0; i < 10000 && !done(); ++i) {
            h.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before the harness and therefore destroyed after it, so the files outlast anything
    // the harness still runs.
    fixtures::TempDir dir;
    test::Harness h;
};

}  // namespace

TEST_F(StreamingAssetLoadTest, HandsTheFinishedRequestToTheCallback) {
    std::string text;
    auto load = EngineHelper::LoadFromStreamingAsset(
        "Packages/sample.txt", [&](const StreamingAssetRequest& r) { text = r.text(); });
    EXPECT_EQ(text, "");  // never within the call
    // Once IsDone is true the callback has already run, so the text can be checked without another
    // frame.
    RunUntilDone([&] { return load.IsDone(); });
    EXPECT_EQ(text, "hello");
}

TEST_F(StreamingAssetLoadTest, AFailedRequestIsLoggedAndNoCallbackRuns) {
    // Two different failures: a file that does not exist, and a path that climbs out of the asset
    // folder. Each leaves its own message in the log, checked after the loop.
    for (const char* path : {"Packages/missing.txt", "../outside.txt"}) {
        int calls = 0;
        auto load = EngineHelper::LoadFromStreamingAsset(
            path, [&](const StreamingAssetRequest&) { ++calls; });
        RunUntilDone([&] { return load.IsDone(); });
        // Separates a load that ended in failure from one that was still running when the frames
        // ran out; zero calls alone would fit both.
        EXPECT_TRUE(load.IsDone()) << path;
        EXPECT_EQ(calls, 0) << path;
    }
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "not found"));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "leaves"));
}
