// Task ids: GUID texts counted up from a random start.
#include "runtime/task_ids.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace runtime_test {
namespace {

using HeartMember::NewTaskId;
using HeartMember::StepHexCounter;

struct StepCase {
    std::string before;
    std::string after;
    bool counted;  // false when the digits wrapped round
};

class StepHexCounterTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepHexCounterTest, CountsUpWithCarry) {
    std::string digits = GetParam().before;
    EXPECT_EQ(StepHexCounter(digits.data(), digits.size()), GetParam().counted);
    EXPECT_EQ(digits, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Digits, StepHexCounterTest,
    ::testing::Values(StepCase{"000", "001", true}, StepCase{"009", "00a", true},
                      StepCase{"00e", "00f", true}, StepCase{"00f", "010", true},
                      StepCase{"09f", "0a0", true}, StepCase{"aff", "b00", true},
                      StepCase{"fff", "000", false}));

TEST(TaskIdTest, FreshIdsAreDistinctGuidTexts) {
    // Every other id is handed back, so later ones are written in its room.
    std::set<std::string> seen;
    for (int i = 0; i < 5000; ++i) {
        std::string id = NewTaskId();
        EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                                "[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        seen.insert(id);
        if (i % 2) HeartMember::RecycleTaskId(std::move(id));
    }
    EXPECT_EQ(seen.size(), 5000u);
}

}  // namespace
}  // namespace runtime_test
