// How the configuration tables are built from registration rows: the order of
// the block list, types without a row, a type registered twice, and the
// lookups the editor relies on.
#include <gmock/gmock.h>

#include <stdexcept>

#include "blocks/toolbox/block_config_manager.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// A configuration whose click sound and icon tell the row it came from.
class TaggedConfig : public BlockConfigTemplate {
  public:
    TaggedConfig(std::string type, int32_t sound, std::string icon)
        : BlockConfigTemplate(std::move(type)), icon_(std::move(icon)) {
        clickEffectId = sound;
    }
    BlockConfig GetBlockConfig() const override { return CommonBlock(icon_, ""); }

  private:
    std::string icon_;
};

BlockConfigAttribute Row(std::string type, int32_t sound) {
    return {type, [sound](const std::string& t) {
                return std::make_unique<TaggedConfig>(t, sound, t + "_icon");
            }};
}

std::vector<std::string> Types(const BlockConfigMap& map) {
    std::vector<std::string> types;
    for (const auto& [type, config] : map) types.push_back(type);
    return types;
}

TEST(BlockConfigTablesTest, FollowTheBlockListAndLeaveOutTypesWithoutARow) {
    const std::vector<BlockConfigAttribute> rows{Row("wait", 12), Row("emoji", 1),
                                                 Row("unlisted", 99)};
    BlockConfigTables tables = BuildBlockConfigTables(rows, {"emoji", "goTo", "wait"});

    EXPECT_THAT(Types(*tables.configs), ElementsAre("emoji", "wait"));
    EXPECT_THAT(tables.effectConfigs, ElementsAre(Pair("emoji", 1), Pair("wait", 12)));
    // Each configuration is made for its own type and keeps it in its record.
    EXPECT_EQ(tables.configs->At("wait").type, "wait");
    EXPECT_EQ(tables.configs->At("wait").iconSpritePath, "wait_icon");
    EXPECT_EQ(tables.configs->Find("goTo"), nullptr);
}

TEST(BlockConfigTablesTest, ATypeRegisteredTwiceIsRefusedByName) {
    const std::vector<BlockConfigAttribute> rows{Row("emoji", 1), Row("goTo", 2), Row("emoji", 3)};
    try {
        BuildBlockConfigTables(rows, {"goTo"});
        FAIL() << "a second row for one type was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"emoji\""));
    }
}

TEST(BlockConfigTablesTest, TheShippedRowsNameEachToolboxTypeOnce) {
    std::vector<std::string> types;
    for (const auto& row : ToolboxBlockConfigs()) types.push_back(row.blockType);
    EXPECT_THAT(types, ::testing::UnorderedElementsAre(
                           "emoji", "goTo", "lookAt", "visibility", "scale", "record", "switchBGM",
                           "jumpOnto", "pickUp", "putDown", "throw", "wait", "loop"));
}

TEST(BlockTypeMapTest, KeepsItsFirstValueAndNamesWhatIsMissing) {
    BlockTypeMap<int> map;
    map.Add("loop", 13);
    map.Add("emoji", 1);
    EXPECT_THROW(map.Add("loop", 99), std::invalid_argument);
    EXPECT_THAT(map, ElementsAre(Pair("loop", 13), Pair("emoji", 1)));

    try {
        map.At("goTo");
        FAIL() << "an absent type was found";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"goTo\""));
    }
}

}  // namespace
}  // namespace blocks_test
