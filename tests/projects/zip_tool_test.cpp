/*
 * Builds archives with libzip and unpacks them into a folder one level below a temporary one.
 * Because the test owns the target's parent, a file written beside the target shows when the whole
 * outer tree is listed. The cases cover plain replacement, entries that point outside, a symbolic
 * link already in place, output above the size limit and damaged bytes. An archive with refused
 * entries still delivers its good ones, whereas an oversized or damaged one leaves nothing new.
 */
#include "projects/zip_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;

struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;  // a symbolic link whose target is the content
};

// An archive as libzip writes it, with the entries in order.
std::vector<uint8_t> MakeZip(const std::vector<ZipEntry>& entries) {
    fixtures::TempDir dir;
    const std::string file = (dir.path() / "made.zip").string();
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& e : entries) {
        // The final 0 tells libzip not to free the bytes. It does not copy them either, so entries
        // must stay alive until zip_close has written them out.
        zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
        // The name is stored as given, which lets tests add names such as "../escaped.txt". A name
        // already in the archive would give -1, as no overwrite flag is passed.
        zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << e.name;
        const zip_uint32_t mode = (e.link ? S_IFLNK | 0777 : S_IFREG | 0644);
        // The Unix mode belongs in the upper 16 bits of the external attributes, hence the shift.
        // The file type bits in it are what make an entry a link: S_IFLNK | 0777 is octal 120777.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    // Closing is what writes the archive, so the file can be read back only after this.
    EXPECT_EQ(zip_close(archive), 0);
    return *engine::ReadFile(file);
}

class ZipToolTest : public ::testing::Test {
  protected:
    // Only the path: the folder does not exist until a test or Unpack creates it.
    fs::path Target() const { return outer.path() / "target"; }
    // Every path below the outer folder, so that anything written beside the
    // target shows.
    std::set<std::string> Everything() const {
        std::set<std::string> names;
        for (auto& e : fs::recursive_directory_iterator(outer.path()))
            names.insert(e.path().lexically_relative(outer.path()).string());
        return names;
    }

    engine::test::Harness h;
    fixtures::TempDir outer;
};

TEST_F(ZipToolTest, UnpacksFoldersAndFilesReplacingFilesOfTheSameName) {
    outer.Write("target/Projects/p/p.qup", "old");
    outer.Write("target/keep.txt", "kept");
    // A name ending in a slash is a folder entry, so Projects/p/Audio/ has to come out as an empty
    // directory.
    ASSERT_TRUE(ZipTool::Unpack(MakeZip({{"project_list.json", "{}"},
                                         {"Projects/", ""},
                                         {"Projects/p/p.qup", "new"},
                                         {"Projects/p/Audio/", ""}}),
                                Target()));
    EXPECT_EQ(engine::ReadTextFile(Target() / "project_list.json"), "{}");
    EXPECT_EQ(engine::ReadTextFile(Target() / "Projects/p/p.qup"), "new");
    EXPECT_EQ(engine::ReadTextFile(Target() / "keep.txt"), "kept");
    EXPECT_TRUE(fs::is_directory(Target() / "Projects/p/Audio"));
    EXPECT_EQ(Everything(),
              (std::set<std::string>{"target", "target/project_list.json", "target/keep.txt",
                                     "target/Projects", "target/Projects/p",
                                     "target/Projects/p/p.qup", "target/Projects/p/Audio"}));
}

TEST_F(ZipToolTest, EntriesThatLeadOutAreRefusedAndTheRestLandsInside) {
    fixtures::TempDir elsewhere;  // of this run alone: nothing else writes there
    const fs::path absolute = elsewhere.path() / "absolute-entry.txt";
    // Four of the six entries lead out. "a/../../escaped2.txt" begins inside, but goes into a,
    // back to the target and then one level above it. The two relative escapes would land in the
    // outer folder and the absolute one in elsewhere, so both places are checked.
    const auto zip = MakeZip({
        {"good.txt", "fine"},
        {"../escaped.txt", "out"},
        {"a/../../escaped2.txt", "out"},
        {absolute.string(), "out"},
        {"link", outer.path().string(), true},
        {"sub/also-good.txt", "fine too"},
    });
    EXPECT_FALSE(ZipTool::Unpack(zip, Target()));
    // Neither target/a nor target/link is listed: a refused entry leaves no folder and no link.
    // The last good entry follows the refused ones, so refusal does not end the unpacking.
    EXPECT_EQ(Everything(), (std::set<std::string>{"target", "target/good.txt", "target/sub",
                                                   "target/sub/also-good.txt"}));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "refused"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "more"));
}

TEST_F(ZipToolTest, ALinkAlreadyInTheTargetDoesNotLeadEntriesOut) {
    fixtures::TempDir elsewhere;
    fs::create_directories(Target());
    fs::create_symlink(elsewhere.path(), Target() / "Projects");
    // As text, Projects/p.qup stays inside the target. It is the link on disk that would carry it
    // to elsewhere, so looking at the entry name alone would not catch this.
    EXPECT_FALSE(ZipTool::Unpack(MakeZip({{"Projects/p.qup", "x"}}), Target()));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// An archive of one entry of `size` zeros, deflated: about 4 MB for a gigabyte.
std::vector<uint8_t> ZerosZip(zip_uint64_t size) {
    fixtures::TempDir dir;
    const std::string file = (dir.path() / "zeros.zip").string();
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The callback counts this down through a pointer while zip_close reads the source, so it has
    // to live until then.
    zip_uint64_t left = size;
    // Produces the content while libzip reads it, so no buffer of the full size is needed.
    auto zeros = [](void* state, void* data, zip_uint64_t length,
                    zip_source_cmd_t command) -> zip_int64_t {
        auto& remaining = *static_cast<zip_uint64_t*>(state);
        switch (command) {
            // Gives at most what is left. Once remaining is 0 the read returns 0, which libzip
            // takes as the end of the data.
            case ZIP_SOURCE_READ: {
                const zip_uint64_t n = std::min(length, remaining);
                std::memset(data, 0, n);
                remaining -= n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_STAT:
                // The initialised struct marks no field as valid, so the size is not announced and
                // libzip finds it by reading to the end.
                zip_stat_init(static_cast<zip_stat_t*>(data));
                return sizeof(zip_stat_t);
            case ZIP_SOURCE_SUPPORTS:
                // The list of commands must end with -1. Seeking is not offered, so the data is
                // read in one forward pass, which suits a count that is not reset on open.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            // Open, close and free have nothing to do, since the state belongs to the enclosing
            // function; 0 reports success.
            default:
                return 0;
        }
    };
    const zip_int64_t index =
        zip_file_add(archive, "zeros.bin", zip_source_function(archive, zeros, &left), 0);
    zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 1);
    EXPECT_EQ(zip_close(archive), 0);
    return *engine::ReadFile(file);
}

TEST_F(ZipToolTest, AnArchiveThatUnpacksPastTheLimitIsRefusedAndLeavesNothing) {
    // One byte past the limit, 1073741825 zeros, so the test sits right at the boundary.
    const auto zip = ZerosZip(ZipTool::MAX_UNPACKED_BYTES + 1);
    // The archive itself is under 8 MB (8388608 bytes), so the refusal has to come from the
    // unpacked size.
    EXPECT_LT(zip.size(), 8u << 20);
    EXPECT_FALSE(ZipTool::Unpack(zip, Target()));
    EXPECT_TRUE(!fs::exists(Target()) || fs::is_empty(Target()));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "more than the limit of 1073741824 bytes"));
}

// A good archive with a few bytes changed where it hurts.
std::vector<uint8_t> Damaged(std::vector<uint8_t> zip, const std::string& signature, size_t at) {
    // Works on its own copy of the archive, so the caller's good one can be damaged again in
    // another way. The offset counts from the first match of the signature, and four bytes from
    // there must lie within the archive. XOR with a non-zero value makes sure that all four really
    // change.
    const std::string bytes(zip.begin(), zip.end());
    const size_t found = bytes.find(signature);
    EXPECT_NE(found, std::string::npos);
    for (size_t i = 0; i < 4; ++i) zip[found + at + i] ^= 0x5a;
    return zip;
}

TEST_F(ZipToolTest, ADamagedArchiveIsAnErrorAndLeavesNothingBehind) {
    outer.Write("target/keep.txt", "kept");
    const std::string content(5000, 'q');
    const auto good = MakeZip({{"a.txt", content}, {"b/b.txt", content}, {"c.txt", content}});
    struct Case {
        const char* what;
        std::vector<uint8_t> zip;
    };
    const Case cases[] = {
        {"central directory", Damaged(good, "PK\x01\x02", 10)},
        {"end of central directory", Damaged(good, "PK\x05\x06", 12)},
        {"compressed data of the last entry", Damaged(good, "c.txt", 8)},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"no archive at all", std::vector<uint8_t>(100, 7)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the error of an earlier case would satisfy the log check of a later one.
        h.ClearLog();
        EXPECT_FALSE(ZipTool::Unpack(c.zip, Target()));
        // With the last entry damaged, a.txt and b/b.txt are still intact, yet neither they nor
        // the folder b may remain.
        EXPECT_EQ(Everything(), (std::set<std::string>{"target", "target/keep.txt"}));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Cannot unpack"));
    }
}

TEST(ZipToolFolderOf, TakesTheFolderPartOfThePathText) {
    // A path that ends in a slash is its own folder. Path equality goes element by element: a
    // doubled slash makes no difference, but a trailing one does, so "/d/Data/" is not equal to
    // "/d/Data".
    EXPECT_EQ(ZipTool::FolderOf("/d/Data/"), fs::path("/d/Data/"));
    EXPECT_EQ(ZipTool::FolderOf("/d/Data//TemplateProjects/t1"),
              fs::path("/d/Data//TemplateProjects"));
    EXPECT_EQ(ZipTool::FolderOf("/d/Data//NewbieLessonProjects/Lessons"),
              fs::path("/d/Data//NewbieLessonProjects"));
}

}  // namespace
