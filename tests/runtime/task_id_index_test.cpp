// The task id index against a standard map, through long runs of inserts,
// refused re-inserts and erases whose hashes collide on purpose, so that
// probes wrap and runs shift.
#include "runtime/task_id_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace runtime_test {
namespace {

using HeartMember::TaskIdIndex;

struct IndexCase {
    const char* name;
    std::size_t distinctHashes;  // few = long collision runs
};

class TaskIdIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(TaskIdIndexTest, AgreesWithAMapThroughInsertsAndErases) {
    TaskIdIndex index;
    std::map<uint32_t, std::size_t> live;  // place -> hash
    std::mt19937 random(7);
    uint32_t nextPlace = 0;
    for (int step = 0; step < 3000; ++step) {
        const bool insert = live.empty() || random() % 3 != 0;
        if (insert) {
            // High bits vary too, so hashes wrap past the end of the table.
            const std::size_t hash = (random() % GetParam().distinctHashes) * 0x9E3779B97F4A7C15ull;
            if (step % 2) {
                index.Insert(hash, nextPlace);
            } else {
                ASSERT_EQ(index.InsertUnlessFound(hash, nextPlace, [](uint32_t) { return false; }),
                          TaskIdIndex::none);
            }
            live[nextPlace++] = hash;
            // A live entry offered again is found, wherever its run has put it.
            auto again = live.begin();
            std::advance(again, random() % live.size());
            ASSERT_EQ(index.InsertUnlessFound(again->second, nextPlace,
                                              [&](uint32_t p) { return p == again->first; }),
                      again->first);
        } else {
            auto victim = live.begin();
            std::advance(victim, random() % live.size());
            index.Erase(victim->second, victim->first);
            live.erase(victim);
        }
        ASSERT_EQ(index.size(), live.size());
        if (step % 211 == 0) {
            for (const auto& [place, hash] : live) {
                ASSERT_EQ(index.Find(hash, [&](uint32_t p) { return p == place; }), place);
            }
            ASSERT_EQ(index.Find(12345, [](uint32_t) { return true; }), TaskIdIndex::none)
                << "no entry has that hash";
        }
    }
    for (const auto& [place, hash] : live) index.Erase(hash, place);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(0, [](uint32_t) { return true; }), TaskIdIndex::none);
}

INSTANTIATE_TEST_SUITE_P(Hashes, TaskIdIndexTest,
                         ::testing::Values(IndexCase{"AllAlike", 1}, IndexCase{"Few", 5},
                                           IndexCase{"Many", 1u << 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace runtime_test
