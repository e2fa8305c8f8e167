/*
 * Draws 2000 guids, matches each against the lower-case version 4 pattern and collects them in a
 * set to show that none repeats.
 */
#include "engine/core/guid.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

TEST(GuidTest, FreshGuidsAreDistinctVersionFourTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string guid = engine::NewGuid();
        EXPECT_THAT(guid, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                                  "[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        seen.insert(guid);
    }
    // A set drops duplicates, so one repeat would leave 1999.
    EXPECT_EQ(seen.size(), 2000u);
}

}  // namespace
