// Run data shared by behaviours and runners, and the behaviour tables.
#include <gmock/gmock.h>

#include "tests/runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

using ::testing::ElementsAre;
using namespace HeartMember;

using RuntimeDataTest = RuntimeFixture;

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

TEST_F(RuntimeDataTest, ThenBlockKeepsTheFirstStoredUnderAnId) {
    data.SetThenBlockData("t", Say("first"));
    data.SetThenBlockData("t", Say("second"));
    EXPECT_EQ(data.GetThenBlockData("t").id, "first");
    data.RemoveThenBlockData("t");
    EXPECT_THROW(data.GetThenBlockData("t"), std::out_of_range);
}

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

TEST_F(RuntimeDataTest, BehaviourThatInstallsAnotherTableDuringItsCallFinishesSafely) {
    auto label = std::make_shared<std::string>("installer");
    Heart heart(context);
    heart.RegisterFunction(
        {{"install",
          [this, label](const ParamMap&, const std::string& id, const std::string&,
                        RuntimeManager&) -> std::optional<BlockAwaitable> {
              Heart(context).RegisterFunction({});  // drops the table holding this behaviour
              behaviourCalls.push_back(*label + " " + id);
              return std::nullopt;
          }}});
    label.reset();  // the table's copy of the behaviour is now its only owner
    StartRun({{"a", {Program("onEnterScene", {Block("i", "install"), Block("j", "install")})}}});
    Tick(2);
    EXPECT_THAT(behaviourCalls, ElementsAre("installer i")) << "the new, empty table is in force";
}

}  // namespace
}  // namespace runtime_test
