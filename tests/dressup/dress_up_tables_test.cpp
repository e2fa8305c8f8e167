/*
 * Tests the dress-up tables from text to the lists shown on the tabs. Item and suit tables are
 * parsed from CSV text, the category table from JSON, and the unlocked ids live in a JSON file
 * kept by DressItemStateManager. The item and suit managers work on that one state object, so an
 * unlock made through either is seen by both and written to the file. ListedIds then filters a
 * tab's ids by lock state and visibility. The last tests run the same path on the packaged tables.
 */
#include "dressup/dress_up_tables.h"

#include <gtest/gtest.h>

#include "dressup/dress_up_config.h"
#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "projects/zip_tool.h"
#include "tests/fixtures/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using dressup::TableError;

// The rows mix what the parser has to accept: both line endings, spaces and any letter case around
// the visible flag, a surplus sixth column, a repeated id and a blank last line. Five item rows
// remain.
const char* kItems =
    "id,name,type,icon,visible\r\n"
    "HAIR_DEFAULT,Hair_None,hair,i0,true\r\n"
    "HAIR_01,Hair_Short,hair,i1, TRUE \n"
    "FACE_01,IDLE,Face,i2,False\n"
    "HAIR_01,Hair_Again,hair,i3,true,ignored\n"
    "SHIRT_01,Shirt,shirt,i4,true\n"
    "  \n";

// Item ids within a suit are split at slashes. The first row has an empty list and the second a
// surplus column, which is ignored.
const char* kSuits =
    "id,name,icon,itemIds\n"
    "CLOTH_DEFAULT,Nothing,c0,\n"
    "SUIT,Everyday,c1,HAIR_01/SHIRT_01,extra\n"
    "FACES,Calm,c2,FACE_01\n";

// The item, suit and unlock tables of one test, unlocks in a file of its own.
class DressUpTablesTest : public ::testing::Test {
  protected:
    fs::path StateFile() const { return dir.path() / "ItemState.json"; }

    engine::test::Harness h;
    fixtures::TempDir dir;
    // Members are built in the order they are declared: StateFile() needs dir, both managers need
    // states, and suits needs items as well. Reordering them would hand over objects that don't
    // exist yet.
    DressItemStateManager states{StateFile()};
    DressUpItemManager items{kItems, states};
    DressUpSuitManager suits{kSuits, items, states};
};

TEST_F(DressUpTablesTest, ItemRowsKeepRepeatsAndTheLaterRowAnswers) {
    ASSERT_EQ(items.items.size(), 5u);
    EXPECT_EQ(items.items[1].name, "Hair_Short");
    // HAIR_01 stands at index 1 and again at index 3. The list keeps both rows, while a lookup by
    // id answers with the later one.
    EXPECT_EQ(items.GetItemInfo("HAIR_01").name, "Hair_Again");
    EXPECT_EQ(items.GetIcon("HAIR_01"), "i3");
    EXPECT_TRUE(items.GetVisible("HAIR_01"));
    EXPECT_FALSE(items.GetVisible("FACE_01"));
    // Each type is listed once, in order of first appearance and with its letter case kept, so the
    // second hair row adds nothing.
    EXPECT_EQ(items.GetAllItemType(), (std::vector<std::string>{"hair", "Face", "shirt"}));
    EXPECT_THROW(items.GetItemInfo("NOPE"), std::out_of_range);
    items.SetVisible("FACE_01", true);
    EXPECT_TRUE(items.GetVisible("FACE_01"));
}

TEST_F(DressUpTablesTest, SuitRowsWithAndWithoutItems) {
    // An empty item column reads as no list at all, not as a list holding one empty id.
    EXPECT_EQ(suits.GetItems("CLOTH_DEFAULT"), std::nullopt);
    EXPECT_EQ(suits.GetItems("SUIT"), (std::vector<std::string>{"HAIR_01", "SHIRT_01"}));
    EXPECT_EQ(suits.GetIcon("FACES"), "c2");
    EXPECT_THROW(suits.GetInfo("NOPE"), std::out_of_range);
    // With no items that could be locked or hidden, a suit counts as unlocked and visible,
    // although nothing has been unlocked yet.
    EXPECT_FALSE(suits.IsLocked("CLOTH_DEFAULT"));
    EXPECT_TRUE(suits.GetVisible("CLOTH_DEFAULT"));
}

TEST(DressUpTableText, EmptyTablesAndRowsOutOfForm) {
    EXPECT_TRUE(dressup::ParseItemTable("").empty());
    EXPECT_TRUE(dressup::ParseItemTable(" \r\n ").empty());
    EXPECT_TRUE(dressup::ParseSuitTable("id,name,icon,itemIds\n").empty());
    struct Case {
        const char* items;
        const char* error;
    };
    // Rows are counted from 1 after the header, so B in the second text is row 2. The last text
    // ends in a comma, which gives it five columns with an empty flag; it fails on the flag and
    // not on the column count.
    const Case cases[] = {
        {"h\nA,a,hair,i", "row 1 has 4 columns, needs 5"},
        {"h\nA,a,hair,i,true\nB,b,hair,i,yes", "row 2: visible \"yes\""},
        {"h\nA,a,hair,i,", "neither true nor false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        try {
            dressup::ParseItemTable(c.items);
            // Reached only when the parser accepts the text, which would otherwise pass unnoticed.
            ADD_FAILURE();
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(dressup::ParseSuitTable("h\nS,n,i"), TableError);
}

TEST_F(DressUpTablesTest, UnlocksAreWrittenInOrderAndOnlyGrow) {
    items.SetLockState("HAIR_01");
    suits.Unlock("SUIT");  // HAIR_01 again, then SHIRT_01
    items.SetLockState("FACE_01");
    // The suit unlocks its items in their listed order. HAIR_01 is already there and isn't written
    // twice, so three calls covering four ids leave three entries.
    EXPECT_EQ(engine::ReadTextFile(StateFile()),
              R"([{"id":"HAIR_01"},{"id":"SHIRT_01"},{"id":"FACE_01"}])");
    EXPECT_FALSE(items.IsLocked("SHIRT_01"));
    EXPECT_TRUE(items.IsLocked("shirt_01"));  // ids compare exactly

    DressItemStateManager reread(StateFile());
    EXPECT_EQ(reread.itemDic, (std::vector<std::string>{"HAIR_01", "SHIRT_01", "FACE_01"}));
    // The check for repeats also covers ids loaded from the file, so the text stays the same.
    reread.AddUnlockItem("SHIRT_01");
    EXPECT_EQ(engine::ReadTextFile(StateFile()),
              R"([{"id":"HAIR_01"},{"id":"SHIRT_01"},{"id":"FACE_01"}])");
}

TEST_F(DressUpTablesTest, AnEmptyIdIsAnErrorAndWritesNothing) {
    states.AddUnlockItem("");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "id is null or empty !"));
    // The file first appears with an accepted unlock; building the managers and the refused id
    // leave the folder without one.
    EXPECT_FALSE(fs::exists(StateFile()));
}

TEST(DressItemState, ADamagedUnlockFileIsSetAsideAndUnlocksNothing) {
    engine::test::Harness h;
    fixtures::TempDir dir;
    // An object in place of the array, an id that is a number, a bare text in place of an object,
    // text that isn't JSON, and a number too large for a double. One bad entry discards the whole
    // file.
    for (const char* text : {"{\"id\":\"A\"}", "[{\"id\":3}]", "[\"A\"]", "not json",
                             "[{\"id\":\"A\",\"n\":-1e400}]"}) {
        SCOPED_TRACE(text);
        dir.Write("ItemState.json", text);
        DressItemStateManager states(dir.path() / "ItemState.json");
        EXPECT_TRUE(states.itemDic.empty());
        EXPECT_FALSE(fs::exists(dir.path() / "ItemState.json"));
    }
    int kept = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++kept;
    // One file remains for each of the five texts, so a damaged file set aside must not overwrite
    // an earlier one.
    EXPECT_EQ(kept, 5);
    DressItemStateManager missing(dir.path() / "none.json");
    EXPECT_TRUE(missing.itemDic.empty());
}

TEST_F(DressUpTablesTest, EachTabListsWhatIsUnlockedAndVisible) {
    // HAIR_01 and SHIRT_01 unlocked; FACE_01 unlocked but hidden.
    for (const char* id : {"HAIR_01", "SHIRT_01", "FACE_01"}) states.AddUnlockItem(id);
    using dressup::ListedIds;
    struct Case {
        UICategory category;
        std::vector<std::string> ids;
        std::vector<std::string> listed;
    };
    // HAIR and JEWELRY ids are looked up as items, FACE and CLOTH ids as suits. FACES drops out
    // because its only item, FACE_01, is hidden. CLOTH_DEFAULT has no items and stays, whereas
    // HAIR_DEFAULT is an item and needs its own unlock. The order of the input is kept.
    const Case cases[] = {
        {UICategory::HAIR, {"HAIR_DEFAULT", "HAIR_01"}, {"HAIR_01"}},  // default not unlocked
        {UICategory::JEWELRY, {"FACE_01", "SHIRT_01"}, {"SHIRT_01"}},  // unlocked, hidden
        {UICategory::FACE, {"FACES", "SUIT"}, {"SUIT"}},
        {UICategory::CLOTH, {"SUIT", "CLOTH_DEFAULT"}, {"SUIT", "CLOTH_DEFAULT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        EXPECT_EQ(ListedIds(c.category, c.ids, items, suits), c.listed);
    }
    // A locked entry is never asked for its visibility, so an unknown locked id passes by.
    EXPECT_TRUE(ListedIds(UICategory::HAIR, {"UNKNOWN"}, items, suits).empty());
}

TEST(DressUpCategoryTable, NeedsAllFourListsOfTexts) {
    // An empty list is allowed, and an extra key is ignored even though its list holds a number.
    const auto table = dressup::ParseCategoryTable(
        R"({"FACE":["F"],"HAIR":[],"CLOTH":["CLOTH_DEFAULT"],"JEWELRY":["J1","J2"],"X":[1]})");
    EXPECT_EQ(table.at("JEWELRY"), (std::vector<std::string>{"J1", "J2"}));
    // In turn: a list is missing, an entry isn't text, the root is an array, the text is cut off,
    // and a number overflows. The last one fails the whole table although its key is an extra one.
    for (const char* text : {R"({"FACE":[],"HAIR":[],"CLOTH":[]})",
                             R"({"FACE":[],"HAIR":[2],"CLOTH":[],"JEWELRY":[]})", "[]", "{",
                             R"({"FACE":[],"HAIR":[],"CLOTH":[],"JEWELRY":[],"n":1e400})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(dressup::ParseCategoryTable(text), TableError);
    }
}

// The packaged tables: every suit names items of the table, and from the seeded
// unlock file every tab has a first entry to select.
TEST(PackagedDressUpTables, EveryTabStartsWithAnEntry) {
    engine::test::Harness h;
    fixtures::TempDir dir;
    const auto seed = engine::ReadFile(std::filesystem::path(STORYSTAGE_ASSETS_DIR) /
                                       "StreamingAssets/DressUpConfig/Config.zip");
    ASSERT_TRUE(seed);
    ASSERT_TRUE(ZipTool::Unpack(*seed, dir.path()));
    DressItemStateManager states(dir.path() / "ItemState.json");
    DressUpItemManager items(dressup::TableText("dressUpItemConfig"), states);
    DressUpSuitManager suits(dressup::TableText("dressUpSuitConfig"), items, states);
    for (const auto& suit : suits.dressSuitItems)
        for (const auto& id : suit.itemIds.value_or(std::vector<std::string>{}))
            EXPECT_NO_THROW(items.GetItemInfo(id)) << suit.id;
    const auto categories = dressup::ParseCategoryTable(dressup::TableText("UICategoryConfig"));
    for (auto category :
         {UICategory::FACE, UICategory::HAIR, UICategory::CLOTH, UICategory::JEWELRY}) {
        const auto& ids = categories.at(dressup::NameOfCategory(category));
        EXPECT_FALSE(dressup::ListedIds(category, ids, items, suits).empty())
            << dressup::NameOfCategory(category);
    }
    // Any log line fails the test, so the packaged files must load without a single complaint.
    EXPECT_TRUE(h.log().empty());
}

TEST(PackagedDressUpTables, TheCategoryListsAreReadOnceByName) {
    engine::test::Harness h;
    const auto& face = DressUpConfig::GetIdsFromCategory(UICategory::FACE);
    ASSERT_FALSE(face.empty());
    // Equal addresses show that both calls return the same stored list; a fresh read into a new
    // list would differ.
    EXPECT_EQ(&face, &DressUpConfig::GetIdsFromCategory(UICategory::FACE));
    EXPECT_EQ(DressUpConfig::GetIdsFromCategory(UICategory::CLOTH).front(), "CLOTH_DEFAULT");
    EXPECT_THROW(DressUpConfig::GetIdsFromCategory(UICategory::NONE), std::out_of_range);
}

}  // namespace
