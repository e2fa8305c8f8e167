/*
 * Requests files below StreamingAssets and steps frames until the answers arrive. Request returns
 * at once with an open request; a worker thread reads the file, and the result becomes visible on
 * a later frame. Success gives bytes and an empty error, failure an error and no bytes, so isDone
 * has to be checked before either is read.
 */
#include "engine/files/streaming_assets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using engine::StreamingAssets;

class StreamingAssetsTest : public ::testing::Test {
  protected:
    StreamingAssetsTest() {
        engine::Paths::SetAssetsDir(dir.path());
        dir.Write("StreamingAssets/Packages/sample.txt", "hello");
        dir.Write("outside.txt", "secret");
    }

    // Steps frames until the request is done. The read runs on a worker thread,
    // so frames are spaced out a little to give it real time (up to ~10 s).
    bool Finish(const engine::StreamingAssetRequest& request) {
        for (int i = 0; i < 10000 && !request.isDone(); ++i) {
            h.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // False when the frames ran out, so a read that never ends fails the test instead of
        // hanging it.
        return request.isDone();
    }

    fixtures::TempDir dir;
    engine::test::Harness h;
};

TEST_F(StreamingAssetsTest, CompletesOnALaterFrameWithTheFileContent) {
    EXPECT_EQ(StreamingAssets::Folder(), dir.path() / "StreamingAssets");
    auto request = StreamingAssets::Request("Packages/sample.txt");
    // No frame has run since the request, so it must still be open however fast the worker is.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->path(), "Packages/sample.txt");
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->bytes().size(), 5u);
}

TEST_F(StreamingAssetsTest, FailuresEndWithAnErrorAndNoBytes) {
    struct Case {
        const char* path;
        const char* error;
    };
    // outside.txt exists, so "leaves" there is a refusal and not a miss. The empty path names the
    // folder itself, which is no file to read, and gets the same error.
    const Case cases[] = {
        {"Packages/missing.zip", "not found"},
        {"../outside.txt", "leaves"},
        {"Packages/../../outside.txt", "leaves"},
        {"/etc/hostname", "leaves"},
        {"", "leaves"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = StreamingAssets::Request(c.path);
        // Even a path that can be refused at once reports it on a later frame, so callers have one
        // way to wait.
        EXPECT_FALSE(request->isDone());
        ASSERT_TRUE(Finish(*request));
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_TRUE(request->bytes().empty());
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "../outside.txt"));
}

TEST_F(StreamingAssetsTest, ALinkThatLeadsOutOfTheFolderIsRefused) {
    // The link has an ordinary name inside Packages and its target can be read; the refusal
    // depends on following it.
    std::filesystem::create_symlink(dir.path() / "outside.txt",
                                    dir.path() / "StreamingAssets/Packages/link.txt");
    auto request = StreamingAssets::Request("Packages/link.txt");
    ASSERT_TRUE(Finish(*request));
    EXPECT_NE(request->error().find("leaves"), std::string::npos) << request->error();
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(StreamingAssetsTest, APathThatStaysInsideAfterDotsIsRead) {
    // The dots cancel out below the folder, so a ".." alone is no reason to refuse a path.
    auto request = StreamingAssets::Request("Packages/../Packages/./sample.txt");
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->text(), "hello");
}

}  // namespace
