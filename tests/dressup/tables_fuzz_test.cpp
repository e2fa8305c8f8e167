// A short, seeded fuzz run of the dress-up readers: mutated packaged tables and
// unlock files read or fail with the readers' own errors, never crash.
#include <gtest/gtest.h>

#include <functional>

#include "dressup/dress_item_state_manager.h"
#include "dressup/dress_up_config.h"
#include "dressup/dress_up_tables.h"
#include "engine/files/file_util.h"
#include "model/projects/json_fields.h"
#include "tests/fixtures/mutator.h"

namespace {

// Rounds for each reader, so the test makes four times as many reads.
constexpr int kRounds = 3000;

// Each round mutates the good text afresh, so changes don't pile up. Only the two readers' error
// types are caught; any other exception leaves this function and fails the test.
void Fuzz(uint32_t seed, const std::string& good,
          const std::function<void(const std::string&)>& read) {
    fixtures::Mutator mutator(seed);
    for (int i = 0; i < kRounds; ++i) {
        try {
            read(mutator.Mutate(good));
        } catch (const dressup::TableError&) {
        } catch (const projects::FormatError&) {
        }
    }
}

std::string Packaged(const char* name) {
    return *engine::ReadTextFile(std::filesystem::path(STORYSTAGE_ASSETS_DIR) /
                                 "Resources/Configs/DressUp" / name);
}

TEST(DressUpReadersFuzz, TablesAndUnlockFile) {
    // Every reader gets a seed of its own, which keeps its run independent of the others.
    Fuzz(11, Packaged("dressUpItemConfig.csv"),
         [](const std::string& t) { dressup::ParseItemTable(t); });
    Fuzz(12, Packaged("dressUpSuitConfig.csv"),
         [](const std::string& t) { dressup::ParseSuitTable(t); });
    Fuzz(13, Packaged("UICategoryConfig.json"),
         [](const std::string& t) { dressup::ParseCategoryTable(t); });
    // The unlock file starts from a short valid text written here, since it is a saved state and
    // not one of the configuration tables read above.
    Fuzz(14, R"([{"id":"HAIR_DEFAULT"},{"id":"FACE_01"}])",
         [](const std::string& t) { dressup::ParseItemStates(t); });
}

}  // namespace
