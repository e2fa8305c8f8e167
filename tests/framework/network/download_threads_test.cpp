/*
 * Downloads over HTTP from a server on the loopback address, with the curl client, and checks the
 * error code, the progress and the files left in a temporary data folder. Some tests build a
 * DownloadThread directly and wait on a promise that its callback fulfils. The others go through
 * the DownloadTool singleton, whose reports arrive while the harness runs frames. The fixture's
 * constructor sets the data folder, adds the routes, starts the server and loads a scene before a
 * test body runs. Its destructor undoes what would outlive the fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "engine/core/services.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/network/curl_http_client.h"
#include "engine/testing/harness.h"
#include "framework/core/thread_tool.h"
#include "framework/network/download_tool.h"
#include "tests/fixtures/loopback_server.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Varied content
// also lets a lost or repeated piece show up, which a constant filler would hide.
std::string RandomBytes(size_t size) {
    std::mt19937 random(12345);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
}

// Files in a folder and below it, by path relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    // is_directory follows links and the iterator by default does not descend into them, so a
    // linked folder adds nothing to the list. Empty folders left behind do not count either.
    for (auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order; sorting lets callers compare with a literal list.
    std::sort(files.begin(), files.end());
    return files;
}

// Built anew for each test, so the call counter, both folders and the server start fresh, while
// the singletons used here carry over.
class DownloadTest : public ::testing::Test {
  protected:
    DownloadTest() {
        engine::Paths::SetDataDir(data.path());
        auto& s = server.server();
        s.Get("/small", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "application/octet-stream");
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("", "application/octet-stream");
        });
        // A chunked answer carries no Content-Length, so the client cannot learn the size
        // beforehand.
        s.Get("/unsized", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                sink.write("unsized", 7);
                sink.done();
                return true;
            });
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        // Promises 1000 bytes, sends 500 and then returns false, which makes the server drop the
        // connection in the middle of the body.
        s.Get("/short", [](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(1000, "application/octet-stream",
                                   [](size_t, size_t, httplib::DataSink& sink) {
                                       sink.write(std::string(500, 'x').data(), 500);
                                       return false;
                                   });
        });
        // Announces 5 bytes to the size request and sends 10 to the body request.
        s.Get("/growing", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(growingCalls++ == 0 ? "12345" : "1234567890", "text/plain");
        });
        // A few megabytes in pieces, slowly enough to be paused or cancelled half way.
        s.Get("/big", [this](const httplib::Request&, httplib::Response& r) {
            // The provider is called again with a growing offset until the whole size is covered.
            // 4 MiB in pieces of 64 KiB makes 64 calls, so with 4 ms each the transfer takes at
            // least about a quarter of a second.
            r.set_content_provider(big.size(), "application/octet-stream",
                                   [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                       const size_t piece = std::min<size_t>(length, 64 * 1024);
                                       sink.write(big.data() + offset, piece);
                                       server.Sleep(4ms);
                                       // False ends the answer early, so a stopping server need
                                       // not send the rest of the file.
                                       return !server.stopping();
                                   });
        });
        // Started after the last route is added, so no request can meet a half-filled table.
        server.Start();
        h.engine().services().http() = client;
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.LoadScene("Lobby");
        ThreadTool::GetInstance()->Init();
    }
    // The body runs before the members are destroyed, so downloads are cancelled while the server,
    // the client and the harness still exist.
    ~DownloadTest() override {
        DownloadTool::Instance().CancelAll();
        DownloadTool::Instance().timeouts = {};
        engine::Paths::SetDataDir({});
    }

    // Copied out in the callback, because the DownloadThread is a local of Download and is gone
    // when the caller looks.
    struct Outcome {
        DownloadErrorCode code;
        float progress;
    };
    // One download on its own thread, waited for.
    Outcome Download(const std::string& url, const std::string& savePath,
                     DownloadTimeouts timeouts = {}) {
        // Declared before the thread object and so destroyed after it: the callback holds a
        // reference to this promise even when the wait below gives up.
        std::promise<Outcome> outcome;
        DownloadThread download(
            savePath, url,
            [&](DownloadThread& d) {
                // A promise takes one value; a second call of the callback would throw here.
                outcome.set_value({d.errorCode, d.progress});
            },
            client, timeouts);
        auto future = outcome.get_future();
        // When time runs out, the caller gets ABORT, a code that none of the tests here expects,
        // so the comparison fails instead of the test hanging.
        if (future.wait_for(10s) != std::future_status::ready)
            return {DownloadErrorCode::ABORT, -9};
        return future.get();
    }

    // Waits, without frames, until the download's progress reaches at least
    // this much; false after five seconds.
    bool WaitForProgress(const std::string& id, float atLeast) {
        for (int i = 0; i < 5000; ++i) {
            // An id the tool no longer knows gives -1, which is below the thresholds used here, so
            // the wait then runs its full length.
            if (DownloadTool::Instance().GetProgress(id) >= atLeast) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Frames until the download reports or frames run out.
    bool RunUntilReported(const std::optional<bool>& reported, int frames = 600) {
        // 600 rounds of 5 ms give a download about three seconds. The callback runs inside a frame
        // on this thread, so the optional needs no lock.
        for (int i = 0; i < frames && !reported; ++i) {
            h.Frame();
            std::this_thread::sleep_for(5ms);
        }
        return reported.has_value();
    }

    fixtures::TempDir run;  // the data folder's parent too, so that escapes land in this run's own
    fixtures::TempDir data{run.path()};
    // Constant, so the server's threads can read it without a lock.
    const std::string big = RandomBytes(4 << 20);
    std::atomic<int> growingCalls{0};
    std::shared_ptr<engine::HttpClient> client = std::make_shared<engine::CurlHttpClient>();
    engine::test::Harness h;
    // Last, so it stops (and its handlers end) before what they use goes.
    fixtures::LoopbackServer server;
};

// Each row runs one download over an old file of the same name. For /growing, the first request
// announces 5 bytes and the second delivers 10, so the sizes differ and the file is not kept.
TEST_F(DownloadTest, OnlyExactlyTheAnnouncedBytesMakeAFinishedFile) {
    struct Case {
        const char* path;
        DownloadErrorCode code;
        bool negativeProgress;
    };
    const Case cases[] = {
        {"/small", DownloadErrorCode::NONE, false},
        {"/unsized", DownloadErrorCode::SIZE_EQUAL, true},  // no length: progress below 0
        {"/empty", DownloadErrorCode::SIZE_EQUAL, false},
        {"/growing", DownloadErrorCode::SIZE_EQUAL, false},  // more than announced
        {"/missing", DownloadErrorCode::NOT_FOUND, false},
        {"/broken", DownloadErrorCode::WEB_EXCEPTION, false},
        {"/short", DownloadErrorCode::IO_EXCEPTION, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A file from an earlier run is never taken for this download's.
        data.Write("lessons/pack.bin", "old content");
        Outcome outcome = Download(server.Url(c.path), "lessons/pack.bin");
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.progress < 0, c.negativeProgress);
        const bool finished = c.code == DownloadErrorCode::NONE;
        EXPECT_EQ(engine::ReadTextFile(data.path() / "lessons/pack.bin"),
                  finished ? std::optional<std::string>("hello") : std::nullopt);
        // Lists the whole folder, so a partial file left under another name would fail the row
        // too.
        EXPECT_EQ(FilesBelow(data.path()), finished ? std::vector<std::string>{"lessons/pack.bin"}
                                                    : std::vector<std::string>{});
    }
    // One request for the size and one for the body, with no further attempt after the mismatch.
    EXPECT_EQ(growingCalls, 2);
}

// The refused paths are paired with an address that works, so the error must come from the path.
// "a/../../x.bin" comes down to "../x.bin", while "" and "." name the data folder itself.
TEST_F(DownloadTest, TargetsStayInsideTheDataFolderAndAddressesAreHttp) {
    fixtures::TempDir outside;
    const std::string absoluteOutside = (outside.path() / "x.bin").string();
    const std::string absoluteInside = (data.path() / "a/b/c.bin").string();
    // "link/x.bin" has no dots and looks as if it were inside; resolving the link shows that it is
    // not.
    fs::create_directory_symlink(outside.path(), data.path() / "link");
    struct Case {
        std::string url, savePath;
        DownloadErrorCode code;
    };
    const Case cases[] = {
        {server.Url("/small"), "../x.bin", DownloadErrorCode::IO_EXCEPTION},
        {server.Url("/small"), "a/../../x.bin", DownloadErrorCode::IO_EXCEPTION},
        {server.Url("/small"), absoluteOutside, DownloadErrorCode::IO_EXCEPTION},
        {server.Url("/small"), "", DownloadErrorCode::IO_EXCEPTION},
        {server.Url("/small"), ".", DownloadErrorCode::IO_EXCEPTION},
        {server.Url("/small"), "link/x.bin", DownloadErrorCode::IO_EXCEPTION},
        {"file:///etc/hostname", "x.bin", DownloadErrorCode::WEB_EXCEPTION},
        {"ftp://127.0.0.1/x", "x.bin", DownloadErrorCode::WEB_EXCEPTION},
        {server.Url("/small"), absoluteInside, DownloadErrorCode::NONE},  // folders made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " -> " + c.savePath);
        EXPECT_EQ(Download(c.url, c.savePath).code, c.code);
    }
    EXPECT_TRUE(fs::is_empty(outside.path()));
    // Where "../x.bin" would land, as the data folder lies directly in run.
    EXPECT_FALSE(fs::exists(run.path() / "x.bin"));
    EXPECT_EQ(FilesBelow(data.path()), std::vector<std::string>{"a/b/c.bin"});
}

TEST_F(DownloadTest, AServerThatNeverAnswersTimesOut) {
    fixtures::SilentServer silent;
    DownloadTimeouts quick;
    // Far below the ten seconds that Download waits; a limit that had no effect would come back as
    // ABORT.
    quick.size = 300ms;
    EXPECT_EQ(Download(silent.Url("/pack"), "pack.bin", quick).code,
              DownloadErrorCode::WEB_EXCEPTION);
    EXPECT_EQ(FilesBelow(data.path()), std::vector<std::string>{});
}

TEST_F(DownloadTest, TheOutcomeReachesTheCallerOnTheMainThreadAndTheIdGoes) {
    auto& tool = DownloadTool::Instance();
    std::optional<bool> reported;
    std::thread::id reportedOn;
    const std::string id = tool.StartDownload(server.Url("/small"), "pack.bin", [&](bool ok) {
        reported = ok;
        reportedOn = std::this_thread::get_id();
    });
    EXPECT_EQ(id.size(), 36u);
    // No frame has run since the start, so the id must still be known, however quickly the thread
    // finishes.
    EXPECT_GE(tool.GetProgress(id), 0.0f);
    ASSERT_TRUE(RunUntilReported(reported));
    EXPECT_TRUE(*reported);
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    EXPECT_EQ(tool.GetProgress(id), -1.0f);
    EXPECT_EQ(tool.Count(), 0u);

    // Without this, the next wait would return at once on the first download's report.
    reported.reset();
    tool.StartDownload(server.Url("/missing"), "other.bin", [&](bool ok) { reported = ok; });
    ASSERT_TRUE(RunUntilReported(reported));
    EXPECT_FALSE(*reported);
}

TEST_F(DownloadTest, APausedDownloadResumesWhereItStoppedIntoAnIdenticalFile) {
    auto& tool = DownloadTool::Instance();
    std::optional<bool> reported;
    const std::string id =
        tool.StartDownload(server.Url("/big"), "lessons/big.bin", [&](bool ok) { reported = ok; });
    // A tenth of 4 MiB is between six and seven of the server's pieces, so the pause falls well
    // inside the body.
    ASSERT_TRUE(WaitForProgress(id, 0.1f));
    tool.Pause(id);
    std::this_thread::sleep_for(100ms);  // a piece under way when paused may still land
    const float paused = tool.GetProgress(id);
    std::this_thread::sleep_for(700ms);  // more than one of the pause's polls
    // Gives a report queued in spite of the pause the chance to arrive before the check below.
    h.Frames(3);
    EXPECT_EQ(tool.GetProgress(id), paused);
    EXPECT_LT(paused, 1.0f);
    EXPECT_FALSE(reported);

    tool.UnPause(id);
    ASSERT_TRUE(RunUntilReported(reported));
    EXPECT_TRUE(*reported);
    auto file = engine::ReadTextFile(data.path() / "lessons/big.bin");
    ASSERT_TRUE(file);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of random bytes.
    EXPECT_TRUE(*file == big) << "a byte was lost or duplicated";
}

TEST_F(DownloadTest, ACancelledDownloadLeavesNoFileAndNeverReports) {
    auto& tool = DownloadTool::Instance();
    bool reported = false;
    const std::string id =
        tool.StartDownload(server.Url("/big"), "lessons/big.bin", [&](bool) { reported = true; });
    ASSERT_TRUE(WaitForProgress(id, 0.1f));
    tool.Cancel(id);
    EXPECT_EQ(tool.GetProgress(id), -1.0f);
    // About 600 ms of frames, longer than the server's own pauses add up to for the whole file, so
    // a download that ran on would have time to report.
    for (int i = 0; i < 60; ++i) {
        h.Frame();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(reported);
    // Must come before the folder is listed: Cancel drops the id at once, but the thread may still
    // be at work on its file.
    tool.CancelAll();  // waits for the cancelled thread
    EXPECT_EQ(FilesBelow(data.path()), std::vector<std::string>{});
}

TEST_F(DownloadTest, ACancelAfterTheThreadFinishedStillNeverReports) {
    auto& tool = DownloadTool::Instance();
    bool reported = false;
    const std::string id =
        tool.StartDownload(server.Url("/small"), "pack.bin", [&](bool) { reported = true; });
    // No frame runs: the completion waits in the dispatcher's queue.
    for (int i = 0; i < 1000 && !fs::exists(data.path() / "pack.bin"); ++i)
        std::this_thread::sleep_for(5ms);
    // The file can appear shortly before the completion is queued; the pause lets the thread get
    // that far, so that Cancel meets a waiting report.
    std::this_thread::sleep_for(50ms);
    tool.Cancel(id);
    h.Frames(3);
    EXPECT_FALSE(reported);
}

TEST_F(DownloadTest, CancelAllStopsEveryDownloadAndNoneReports) {
    auto& tool = DownloadTool::Instance();
    // A plain int will do, as reports are made in frames on this thread.
    int reports = 0;
    std::vector<std::string> ids;
    for (const char* path : {"one.bin", "two.bin", "three.bin"})
        ids.push_back(tool.StartDownload(server.Url("/big"), path, [&](bool) { ++reports; }));
    // Waits for the first download alone, so the other two may be at any stage when they are
    // cancelled.
    ASSERT_TRUE(WaitForProgress(ids[0], 0.01f));
    tool.CancelAll();
    EXPECT_EQ(tool.Count(), 0u);
    h.Frames(5);
    EXPECT_EQ(reports, 0);
    for (auto& id : ids) EXPECT_EQ(tool.GetProgress(id), -1.0f);
    EXPECT_EQ(FilesBelow(data.path()), std::vector<std::string>{});
}

}  // namespace
