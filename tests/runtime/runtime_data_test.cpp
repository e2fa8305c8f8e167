// Run data shared by behaviours and runners, and the behaviour tables.
#include <gmock/gmock.h>

#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using ::testing::ElementsAre;
using namespace HeartMember;

using RuntimeDataTest = RuntimeFixture;

// A block without a value reads as 0. A second set logs and throws but leaves the first value,
// 2.5, in place, and removing a value that is already gone is harmless.
TEST_F(RuntimeDataTest, ExpectedLifeTimeIsSetOncePerBlock) {
    EXPECT_EQ(data.GetExpectedLifeTime("b"), 0);
    data.SetExpectedLifeTime("b", 2.5f);
    EXPECT_THROW(data.SetExpectedLifeTime("b", 4), DuplicateKeyError);
    EXPECT_TRUE(Logged("Cannot set block b expectedLifeTime more than once"));
    EXPECT_EQ(data.GetExpectedLifeTime("b"), 2.5f);
    data.RemoveExpectedLifeTime("b");
    data.RemoveExpectedLifeTime("b");
    EXPECT_EQ(data.GetExpectedLifeTime("b"), 0);
}

// The starting block's value is kept apart from the others: stated under a
// copy of its id, stated before its start, or twice, it is still one value.
TEST_F(RuntimeDataTest, StartingBlockHasOneExpectedLifeTimeUnderAnyCopyOfItsId) {
    Heart().RegisterFunction(
        {{"twice",
          [](const ParamMap&, const std::string& blockId, const std::string&,
             RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
              RuntimeData& data = runtime.GetRuntimeData();
              // A separate string with equal text, so a lookup that compared the address of the id
              // would miss it.
              const std::string copy = blockId;
              data.SetExpectedLifeTime(copy, 2);
              EXPECT_EQ(data.GetExpectedLifeTime(blockId), 2);
              // The refused value must not overwrite the first: the start of t is still reported
              // as expecting 2.
              EXPECT_THROW(data.SetExpectedLifeTime(blockId, 3), DuplicateKeyError);
              return std::nullopt;
          }},
         {"stated",
          [](const ParamMap&, const std::string& blockId, const std::string&,
             RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
              EXPECT_EQ(runtime.GetRuntimeData().GetExpectedLifeTime(blockId), 0.5f);
              return std::nullopt;
          }}});
    data.SetExpectedLifeTime("s", 0.5f);  // before its block starts
    // Block s states no value itself. Its behaviour reads the 0.5 set before the run, and its
    // start is reported with that same number.
    StartRun({{"a", {Program("onEnterScene", {Block("t", "twice"), Block("s", "stated")})}}});
    Tick(3);
    EXPECT_THAT(Take(), ElementsAre("0 run", "1 start t@a expecting 2", "2 stop t@a",
                                    "2 start s@a expecting 0.5", "3 stop s@a"));
    EXPECT_EQ(data.GetExpectedLifeTime("t"), 0);
    EXPECT_EQ(data.GetExpectedLifeTime("s"), 0) << "taken by the start";
}

// A start inside another (a behaviour that ticks the runtime) keeps each
// block's value with its own start.
TEST_F(RuntimeDataTest, NestedStartsKeepEachBlocksExpectedLifeTime) {
    // StartingBlock marks a block as being started for as long as the object lives. The inner one
    // begins and ends within the outer one, as a nested start would.
    const std::string outerId = "x", innerId = "y";
    RuntimeData::StartingBlock outer(data, outerId);
    {
        RuntimeData::StartingBlock inner(data, innerId);
        // Here y is the innermost starting block, yet the value for x must go to the outer start.
        // Each value is found by its id and not by whichever start is newest.
        data.SetExpectedLifeTime("x", 2);
        data.SetExpectedLifeTime("y", 3);
        EXPECT_EQ(data.GetExpectedLifeTime("x"), 2);
        EXPECT_EQ(inner.TakeExpectedLifeTime(), 3);
    }
    // The outer value survives the end of the inner start, and taking it also clears it, so the
    // next lookup gives 0.
    EXPECT_EQ(outer.TakeExpectedLifeTime(), 2);
    EXPECT_EQ(data.GetExpectedLifeTime("x"), 0) << "nothing is left for the block's next start";
}

// A second store under the same id is ignored without an exception, unlike an expected life time,
// which throws. Only removal frees the id, and a lookup after that throws.
TEST_F(RuntimeDataTest, ThenBlockKeepsTheFirstStoredUnderAnId) {
    data.SetThenBlockData("t", Say("first"));
    data.SetThenBlockData("t", Say("second"));
    EXPECT_EQ(data.GetThenBlockData("t").id, "first");
    data.RemoveThenBlockData("t");
    EXPECT_THROW(data.GetThenBlockData("t"), std::out_of_range);
}

// Tables are not merged. Block s starts at tick 1 without finding a behaviour and the script still
// moves on, so o is reached at tick 2.
TEST_F(RuntimeDataTest, SecondBehaviourTableReplacesTheFirstEntirely) {
    Heart heart;
    heart.RegisterFunction({{"only",
                             [this](const ParamMap&, const std::string& id, const std::string&,
                                    RuntimeManager&) -> std::optional<BlockAwaitable> {
                                 behaviourCalls.push_back("only " + id);
                                 return std::nullopt;
                             }}});
    StartRun({{"a", {Program("onEnterScene", {Say("s"), Block("o", "only")})}}});
    Tick(2);
    EXPECT_THAT(behaviourCalls, ElementsAre("only o")) << "\"say\" was in the first table only";
}

// The first hook refuses every "say" block, so "yes@a" can be recorded only if the second hook
// replaced it. If both applied, neither block would run.
TEST_F(RuntimeDataTest, SecondShouldRunHookForATypeReplacesTheFirst) {
    Heart heart;
    heart.UseShouldRunHook(
        "say", [](const ParamMap&, const std::string&, const std::string&) { return false; });
    heart.UseShouldRunHook("say", [](const ParamMap&, const std::string& id, const std::string&) {
        return id == "yes";
    });
    StartRun({{"a", {Program("onEnterScene", {Say("no"), Say("yes")})}}});
    Tick(2);
    EXPECT_THAT(behaviourCalls, ElementsAre("yes@a"));
}

TEST_F(RuntimeDataTest, TablesInstalledDuringARunTakeEffectAtTheBlocksNextStart) {
    // One block started on three ticks running by a loop: what was found for
    // it at one start must not outlive the tables it was found in.
    auto labelled = [this](std::string label) {
        // The label is copied into the returned behaviour because the parameter is gone by the
        // time the runtime calls it.
        return [this, label](const ParamMap&, const std::string& id, const std::string&,
                             RuntimeManager&) -> std::optional<BlockAwaitable> {
            behaviourCalls.push_back(label + " " + id);
            return std::nullopt;
        };
    };
    Heart heart(context);
    heart.RegisterFunction({{"x", labelled("first")}});
    StartRun({{"a", {Program("onEnterScene", {Loop("l", "3", {Block("b", "x")})})}}});
    Tick(2);  // the loop, then b
    // Swapped between two starts of b: tick 2 ran the first behaviour and tick 3 must look the
    // name up again. The hook added after that refuses the start at tick 4, so three reported
    // starts of b give two calls.
    heart.RegisterFunction({{"x", labelled("second")}});
    Tick();
    heart.UseShouldRunHook(
        "x", [](const ParamMap&, const std::string&, const std::string&) { return false; });
    Tick();
    EXPECT_THAT(behaviourCalls, ElementsAre("first b", "second b"));
    EXPECT_THAT(Take(), ElementsAre("0 run", "1 start l@a", "2 stop l@a", "2 start b@a",
                                    "3 stop b@a", "3 start b@a", "4 stop b@a", "4 start b@a"))
        << "a block its hook refuses is still reported";
}

// The behaviour replaces the table that owns it while it is still running. The runtime must keep
// the callable alive for the whole call, or its captures would be destroyed halfway through.
TEST_F(RuntimeDataTest, BehaviourThatInstallsAnotherTableDuringItsCallFinishesSafely) {
    auto label = std::make_shared<std::string>("installer");
    Heart heart(context);
    heart.RegisterFunction(
        {{"install",
          [this, label](const ParamMap&, const std::string& id, const std::string&,
                        RuntimeManager&) -> std::optional<BlockAwaitable> {
              Heart(context).RegisterFunction({});  // drops the table holding this behaviour
              // Reads the captured label and this after the table has been replaced, which is the
              // access that depends on the callable still existing.
              behaviourCalls.push_back(*label + " " + id);
              return std::nullopt;
          }}});
    label.reset();  // the table's copy of the behaviour is now its only owner
    StartRun({{"a", {Program("onEnterScene", {Block("i", "install"), Block("j", "install")})}}});
    // Tick 1 runs i, which empties the table. At tick 2 block j has the same type but finds no
    // behaviour, so one call is recorded.
    Tick(2);
    EXPECT_THAT(behaviourCalls, ElementsAre("installer i")) << "the new, empty table is in force";
}

}  // namespace
}  // namespace runtime_test
