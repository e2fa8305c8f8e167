// Run data shared by behaviours and runners, and the behaviour tables.
#include <gmock/gmock.h>

#include "runtime_fixture.h"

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

}  // namespace
}  // namespace runtime_test
