/*
 * Runs FileTool's copy, delete, rename and asynchronous text calls on real files in a temporary
 * folder that each test gets anew. Tests name files relative to that folder: dir.Write takes such
 * a name as it is, while At turns it into the full path FileTool needs. Results are checked with
 * std::filesystem and engine::ReadTextFile, so FileTool does not vouch for itself. Only the
 * asynchronous test builds a Harness, because it alone reads the log.
 */
#include "projects/file_tool.h"

#include <gtest/gtest.h>

#include <future>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "projects/path_helper.h"
#include "tests/fixtures/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FileToolTest : public ::testing::Test {
  protected:
    std::string At(const std::string& relative) const { return (dir.path() / relative).string(); }
    fixtures::TempDir dir;
};

TEST_F(FileToolTest, CopiesTheTreeLeavingOutMetaFilesAndTheGivenEndings) {
    // Each file holds its own path as text, so the read of c.wav below shows which source a copy
    // came from. META and .Tmp differ in case from the endings they have to match.
    for (const char* name : {"src/p.qup", "src/a.META", "src/ProjectsIcon/s.png",
                             "src/ProjectsIcon/s.png.meta", "src/Audio/deep/c.wav", "src/x.Tmp"})
        dir.Write(name, name);
    FileTool::CopyDirectory(At("src"), At("dst"), {".tmp"});
    std::set<std::string> copied;
    for (auto& e : fs::recursive_directory_iterator(At("dst")))
        copied.insert(e.path().lexically_relative(At("dst")).string());
    EXPECT_EQ(copied, (std::set<std::string>{"p.qup", "ProjectsIcon", "ProjectsIcon/s.png", "Audio",
                                             "Audio/deep", "Audio/deep/c.wav"}));
    EXPECT_EQ(engine::ReadTextFile(At("dst/Audio/deep/c.wav")), "src/Audio/deep/c.wav");
}

TEST_F(FileToolTest, ACopyOntoAnExistingFileStopsWithAnErrorAndKeepsBoth) {
    dir.Write("src/p.qup", "new");
    dir.Write("dst/p.qup", "old");
    EXPECT_THROW(FileTool::CopyDirectory(At("src"), At("dst"), {}), fs::filesystem_error);
    EXPECT_EQ(engine::ReadTextFile(At("dst/p.qup")), "old");
}

TEST_F(FileToolTest, DeleteFilesEmptiesTheFolderAndKeepsIt) {
    dir.Write("f/a.txt", "a");
    dir.Write("f/sub/deeper/b.txt", "b");
    FileTool::DeleteFiles(At("f"));
    EXPECT_TRUE(fs::is_directory(At("f")));
    EXPECT_TRUE(fs::is_empty(At("f")));
    EXPECT_NO_THROW(FileTool::DeleteFiles(At("missing")));
}

TEST_F(FileToolTest, DeleteFileAndFolderRemovesAllAndIgnoresAMissingFolder) {
    dir.Write("f/sub/b.txt", "b");
    FileTool::DeleteFileAndFolder(At("f"));
    EXPECT_FALSE(fs::exists(At("f")));
    EXPECT_NO_THROW(FileTool::DeleteFileAndFolder(At("f")));
}

TEST_F(FileToolTest, RenamesAnExistingFileOnlyAndRefusesNamesThatAreNotPlain) {
    dir.Write("p/old.qup", "x");
    // A missing source is passed over without an exception and creates nothing under the new name.
    FileTool::ReNameFile(At("p") + "/", "missing.qup", "other.qup");
    EXPECT_FALSE(fs::exists(At("p/other.qup")));
    FileTool::ReNameFile(At("p") + "/", "old.qup", "new.qup");
    EXPECT_EQ(engine::ReadTextFile(At("p/new.qup")), "x");
    EXPECT_THROW(FileTool::ReNameFile(At("p"), "new.qup", "../out.qup"), projects::UnsafePathError);
    EXPECT_TRUE(fs::exists(At("p/new.qup")));
}

TEST_F(FileToolTest, AsynchronousWriteAndReadCallBackOnTheirThread) {
    engine::test::Harness h;
    std::promise<void> written;
    FileTool::WriteFileAsync(At("a/file.txt"), "hello", [&] { written.set_value(); });
    // No frames run during this wait, so a callback queued for the main loop would hang the test.
    written.get_future().wait();
    std::promise<std::string> read;
    FileTool::ReadFileAsync(At("a/file.txt"), [&](const std::string& t) { read.set_value(t); });
    EXPECT_EQ(read.get_future().get(), "hello");
    // The log is checked straight after the call, so the error must be written before
    // ReadFileAsync returns.
    FileTool::ReadFileAsync(At("missing.txt"), [](const std::string&) { FAIL(); });
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "File is not exist: "));
}

}  // namespace
