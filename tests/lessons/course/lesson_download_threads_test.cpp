// Lesson packages fetched from a loopback lesson server: progress, network
// changes, unpacking, the lesson folder put in place, hostile packages.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/services.h"
#include "engine/files/file_util.h"
#include "engine/network/curl_http_client.h"
#include "framework/core/scene_manager.h"
#include "framework/native/native_tool.h"
#include "framework/network/deployment_settings.h"
#include "framework/network/download_tool.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "tests/fixtures/loopback_server.h"
#include "tests/fixtures/real_time.h"
#include "tests/lessons/course/course_fixture.h"
#include "tests/lessons/course/fake_native.h"
#include "tests/lessons/course/zip_maker.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using course_testing::MakeZip;
using lessons::InteractiveLessonController;
using lessons::InteractiveLessonDownloadController;
using nlohmann::json;

// Drives real transfers over HTTP from a test thread that also runs the frames, and ends each
// download with a single yes or no. A test first calls DescribeLesson, which fills the lesson
// description and the bodies to serve, then Download, whose callback acts on the running transfer
// before frames are run to the end. The request handler shares files and hits with the test thread
// under mutex. The network state is steered through the fake native object and the matching change
// event. Results are read from the disk, the alerts and the request count.
constexpr const char* kLesson = "lesson_a";
constexpr const char* kGuidedProject = "guided_a";

class LessonDownloadTest : public course_testing::CourseFixture {
  public:
    LessonDownloadTest() {
        // The captured part of the path is the key into files, so /interactive/guide.zip looks up
        // "guide.zip". The handler runs on a thread of the HTTP server, not on the one that runs
        // the frames.
        server.server().Get(R"(/interactive/(.*))", [this](const httplib::Request& request,
                                                           httplib::Response& response) {
            std::string body;
            {
                std::lock_guard lock(mutex);
                // Counted before the lookup, so a request answered with 404 counts too and a total
                // of 0 means that no request reached this route.
                ++hits;
                auto found = files.find(request.matches[1]);
                if (found == files.end()) {
                    response.status = 404;
                    return;
                }
                // Copied under the lock, so the answer can be sent after the lock is released even
                // if Serve replaces the entry meanwhile.
                body = found->second;
            }
            if (request.matches[1] != "slow.bin") {
                response.set_content(body, "application/octet-stream");
                return;
            }
            // In pieces, slowly enough to be paused half way.
            response.set_content_provider(
                body.size(), "application/octet-stream",
                [this, body](size_t offset, size_t length, httplib::DataSink& sink) {
                    // The provider is called again with a larger offset until the whole body is
                    // out. The 256 KiB of slow.bin go out as 16 pieces, with a 10 ms sleep after
                    // each, so the transfer lasts about 160 ms or longer.
                    sink.write(body.data() + offset, std::min<size_t>(length, 16 * 1024));
                    server.Sleep(10ms);
                    // Returning false makes the library abandon the response, so a stopping server
                    // need not send the rest.
                    return !server.stopping();
                });
        });
        server.Start();
        h.engine().services().http() = std::make_shared<engine::CurlHttpClient>();
        DeploymentSettings settings;
        // The port is read after Start, once the server is listening.
        settings.lessonServer = "http://127.0.0.1:" + std::to_string(server.port());
        DeploymentSettings::Install(settings);
        NativeTool::GetInstance()->native = native;
        // The lookup runs when a description is requested, so a test may call DescribeLesson long
        // after this constructor. An unknown id gives an empty optional.
        controller().descriptions = [this](const std::string& id) -> std::optional<std::string> {
            auto found = descriptions.find(id);
            if (found == descriptions.end()) return std::nullopt;
            return found->second;
        };
    }
    // The destructor body runs before any member is destroyed, so transfers are cancelled while
    // the server and its data still exist.
    ~LessonDownloadTest() override { DownloadTool::Instance().CancelAll(); }

    InteractiveLessonController& controller() { return InteractiveLessonController::Instance(); }
    InteractiveLessonDownloadController& downloads() { return controller().downLoadController(); }

    // A video, a guided step's archive and a slow second video, in that order.
    void DescribeLesson(const std::string& guideMaterial = "guide.zip",
                        const std::string& videoMaterial = "intro.json") {
        // Sizes are in kilobytes and come both as numbers and as text. They are only declared:
        // slow.bin claims 2048 but its body is 256 KiB, and the expected progress and alert texts
        // follow the declared figures.
        json resources = {
            {{"path", "v1"}, {"url", "/interactive/intro.json"}, {"size", 1024}},
            {{"path", "g"}, {"url", "/interactive/guide.zip"}, {"size", "1024"}},
            {{"path", "v2"}, {"url", "/interactive/slow.bin"}, {"size", 2048}},
        };
        // A step finds its resource through the shared path value, and materialName gives the name
        // on disk: the step with path v2 fetches slow.bin but stores outro.bin. The type, too,
        // appears both as a number and as text.
        json steps = {
            {{"type", 8},
             {"interactiveVideoDetail", {{"materialName", videoMaterial}, {"path", "v1"}}}},
            {{"type", "13"},
             {"id", kGuidedProject},
             {"kidsFFDetail", {{"materialName", guideMaterial}, {"path", "g"}}}},
            {{"type", 8},
             {"interactiveVideoDetail", {{"materialName", "outro.bin"}, {"path", "v2"}}}},
        };
        descriptions[kLesson] =
            json::array({{{"resourceList", resources},
                          {"linkList", {{{"normalDetail", {{"stepList", steps}}}}}}}})
                .dump();
        Serve("intro.json", R"({"video":"intro"})");
        Serve("guide.zip", Bytes(MakeZip({{"Guide/", ""}, {"Guide/Config.json", "{}"}})));
        Serve("slow.bin", std::string(256 * 1024, 'x'));
    }
    // Replaces an earlier body of the same name, so a test can call it after DescribeLesson to
    // swap the archive.
    void Serve(const std::string& name, const std::string& body) {
        std::lock_guard lock(mutex);
        files[name] = body;
    }
    static std::string Bytes(const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    }
    int Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }
    // Starts the download and runs frames until it has ended; the outcome.
    std::optional<bool> Download(const std::function<void()>& whileRunning = {}) {
        // Stays empty while the download has not ended, so a download that never reports fails a
        // comparison with false as well as one with true.
        std::optional<bool> outcome;
        downloads().StartLoad(kLesson, [&](bool ready) { outcome = ready; });
        // Called before the frame loop below, so the callback has to run any frames it needs
        // itself.
        if (whileRunning) whileRunning();
        fixtures::RunFramesUntil(h, [&] { return outcome.has_value(); });
        return outcome;
    }
    // Answers the alert with this text once it shows.
    void AnswerWhenShown(const std::string& text, bool confirm) {
        // On failure this returns from the helper only; the calling test goes on.
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return AlertSaying(text) != nullptr; }))
            << text;
        Answer(*AlertSaying(text), confirm);
    }
    fs::path LessonFolder() const {
        return fs::path(PathHelper::InteractiveLessonPath()) / kLesson;
    }
    // Everything below the test's own folder, outside the lesson folders.
    std::set<std::string> Outside() const {
        std::set<std::string> names;
        // rfind with position 0 tests for a prefix: "Data/InteractiveLessons/lesson_a" is left
        // out, while "Data/escaped.zip" is kept. "Data" itself is skipped so that its first
        // creation does not count as a change.
        for (const std::string& name : data.Tree())
            if (name != "Data" && name.rfind("Data/InteractiveLessons", 0) != 0) names.insert(name);
        return names;
    }

    fixtures::LoopbackServer server;
    // Guards files and hits, which the server's threads and the test thread both use.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    int hits = 0;
    std::map<std::string, std::string> descriptions;
    std::shared_ptr<course_testing::FakeNative> native =
        std::make_shared<course_testing::FakeNative>();
};

TEST_F(LessonDownloadTest, ALessonArrivesPausedOnMobileDataResumesAndItsGuidedStepOpens) {
    DescribeLesson();
    std::optional<bool> ready = Download([&] {
        ASSERT_TRUE(downloads().progressSpineAlert);
        // Wait for the slow third transfer, then move to mobile data.
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] {
            // One 16 KiB piece of 256 KiB is 0.0625, so the first piece is enough to pass 0.05 and
            // most of the body is still to come.
            return downloads().downloadIndex == 3 &&
                   DownloadTool::Instance().GetProgress(downloads().currentDownloadId) > 0.05f;
        }));
        // Finished files count by declared size, (1024 + 1024) / 4096. The running transfer adds
        // nothing yet, although it is past 5 percent.
        EXPECT_FLOAT_EQ(downloads().progress(), 0.5f);  // two of four megabytes
        // The archive is unpacked and deleted while the third transfer still runs, all in the
        // "_temp" folder beside the final one.
        EXPECT_TRUE(fs::is_directory(LessonFolder().string() + "_temp/Guide"));
        EXPECT_FALSE(fs::exists(LessonFolder().string() + "_temp/guide.zip"));
        // The state is set before the event is raised, so code that asks the native side during
        // the event gets the same answer.
        native->network = NetworkStatus::WWAN;
        NativeTool::GetInstance()->onNetworkChange.Invoke(NetworkStatus::WWAN);
        // Only what is left is named: 2048 of the 4096 declared kilobytes, hence 2m.
        const std::string question = "当前是移动网络,是否要继续下载2m大小的文件?";
        ASSERT_TRUE(AlertSaying(question));
        const float paused = DownloadTool::Instance().GetProgress(downloads().currentDownloadId);
        std::this_thread::sleep_for(150ms);
        h.Frames(5);
        // Unpaused, 150 ms would allow up to about 15 more pieces, nearly the whole body. The
        // tolerance of 0.07 leaves room for one piece (0.0625) already on its way.
        EXPECT_NEAR(DownloadTool::Instance().GetProgress(downloads().currentDownloadId), paused,
                    0.07f);
        // A transfer that had already finished would also stand still, so the check above means
        // something only below 1.
        EXPECT_LT(paused, 1.0f);
        AnswerWhenShown(question, true);
    });
    ASSERT_EQ(ready, true) << h.LogText();
    EXPECT_TRUE(downloads().hasWarn);
    EXPECT_FALSE(downloads().progressSpineAlert);
    EXPECT_EQ(engine::ReadTextFile(LessonFolder() / "intro.json"), R"({"video":"intro"})");
    EXPECT_TRUE(fs::exists(LessonFolder() / "Guide/Config.json"));
    EXPECT_EQ(fs::file_size(LessonFolder() / "outro.bin"), 256u * 1024u);
    EXPECT_FALSE(fs::exists(LessonFolder().string() + "_temp"));
    EXPECT_TRUE(InteractiveLessonController::LessonAssetExists(kLesson));

    // The lesson plays: the video, then the guided step on the creation screen.
    WriteLessonProject(kGuidedProject);
    std::vector<std::string> runners;
    // Replaces the real runner with one that records the project id, so the guided step opens its
    // screen but plays nothing.
    controller().startRunner = [&](const std::string& id, lessons::IInteractiveCourse&) {
        runners.push_back(id);
    };
    std::vector<int> stepsDone;
    int finished = 0;
    controller().Start(
        kLesson, 0,
        {[&] { ++finished; }, [&](int s) { stepsDone.push_back(s); }, nullptr, nullptr});
    ASSERT_EQ(native->sent.size(), 1u);
    // Ends step 0. Step 1 needs the creation screen, so its runner starts only after further
    // frames.
    controller().OnInteractiveMsg(lessons::StepFinishMsg());
    ASSERT_TRUE(h.WaitFor([&] { return !runners.empty(); }));
    EXPECT_EQ(runners, std::vector<std::string>{kGuidedProject});
    EXPECT_EQ(creationVisits, 1);
    // The guided step's runner ends: back to the lobby, then "step finished".
    Zorvat::Common::SceneManager::GetInstance()->LoadScene("Lobby");
    ASSERT_TRUE(h.WaitFor([&] { return lobbyVisits == 2; }));
    controller().OnInteractiveMsg(lessons::StepFinishMsg());
    // The two video steps send one message each; the guided step between them sends none.
    EXPECT_EQ(native->sent.size(), 2u);
    controller().OnInteractiveMsg(lessons::StepFinishMsg());
    // The last step is reported through the finish callback, not as step 2.
    EXPECT_EQ(stepsDone, (std::vector<int>{0, 1}));
    EXPECT_EQ(finished, 1);
}

TEST_F(LessonDownloadTest, HostilePackagesLeaveNothingOutsideAndTheCourseUsable) {
    fixtures::TempDir elsewhere;
    const std::string absolute = (elsewhere.path() / "absolute.txt").string();
    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
        std::string guideMaterial = "guide.zip";
        std::string videoMaterial = "intro.json";
    };
    std::vector<Case> cases = {
        {"climbing entry", MakeZip({{"ok.txt", "1"}, {"../../../escaped.txt", "out"}})},
        {"absolute entry", MakeZip({{absolute, "out"}})},
        {"link entry", MakeZip({{"link", "/etc"}, {"link/passwd", "x"}})},
        {"damaged archive", {'P', 'K', 3, 4, 1, 2, 3}},
        {"climbing material", MakeZip({{"ok.txt", "1"}}), "../../escaped.zip"},
        {"climbing video", MakeZip({{"ok.txt", "1"}}), "guide.zip", "../escaped.json"},
    };
    // Taken once, before the first case, so anything a case leaves behind also fails the cases
    // after it.
    const std::set<std::string> before = Outside();
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        DescribeLesson(c.guideMaterial, c.videoMaterial);
        // Must follow DescribeLesson, which serves its own valid guide.zip under the same name.
        Serve("guide.zip", Bytes(c.archive));
        std::optional<bool> ready = Download(
            [&] { AnswerWhenShown(InteractiveLessonDownloadController::DOWNLOAD_FAILED, true); });
        EXPECT_EQ(ready, false);
        EXPECT_FALSE(downloads().progressSpineAlert);
        EXPECT_FALSE(fs::exists(LessonFolder()));
        // From Data/InteractiveLessons/lesson_a_temp, "../../../escaped.txt" would land directly
        // in the test's folder and show up here as a new name.
        EXPECT_EQ(Outside(), before);
        EXPECT_TRUE(fs::is_empty(elsewhere.path()));
        // One level above the test's folder, which Outside does not list.
        EXPECT_FALSE(fs::exists(data.path().parent_path() / "escaped.txt"));
    }
    // The course still works: an honest package arrives.
    DescribeLesson();
    EXPECT_EQ(Download(), true);
    EXPECT_TRUE(fs::exists(LessonFolder() / "Guide/Config.json"));
}

TEST_F(LessonDownloadTest, WithoutALessonServerNothingLeavesTheMachine) {
    // Overrides the address installed by the constructor. The server keeps running, so a request
    // sent to it would still be counted.
    DeploymentSettings::Install({});
    DescribeLesson();
    std::optional<bool> ready = Download(
        [&] { AnswerWhenShown(InteractiveLessonDownloadController::NO_LESSON_SERVER, true); });
    EXPECT_EQ(ready, false);
    EXPECT_EQ(Hits(), 0);
}

TEST_F(LessonDownloadTest, MobileDataIsAskedFirstAndNoNetworkRefuses) {
    DescribeLesson();
    // Set before the download starts, so the question comes before the first transfer and names
    // the full size.
    native->network = NetworkStatus::WWAN;
    // 1024 + 1024 + 2048 kilobytes: 4 megabytes.
    EXPECT_EQ(
        Download([&] { AnswerWhenShown("当前是移动网络,是否要继续下载4m大小的文件?", false); }),
        false);
    native->network = NetworkStatus::NotReachable;
    EXPECT_EQ(
        Download([&] { AnswerWhenShown(InteractiveLessonDownloadController::NO_NETWORK, true); }),
        false);
    // Covers both attempts, the declined one and the one without a network.
    EXPECT_EQ(Hits(), 0);
}

TEST_F(LessonDownloadTest, ALostNetworkEndsTheTransferAndClosingTheProgressCancels) {
    DescribeLesson();
    auto slowStarted = [&] {
        return fixtures::RunFramesUntil(h, [&] { return downloads().downloadIndex == 3; });
    };
    EXPECT_EQ(Download([&] {
                  ASSERT_TRUE(slowStarted());
                  native->network = NetworkStatus::NotReachable;
                  NativeTool::GetInstance()->onNetworkChange.Invoke(NetworkStatus::NotReachable);
                  // Checked with no frame in between: the transfer is dropped inside the event
                  // call itself, before the alert is answered.
                  EXPECT_EQ(DownloadTool::Instance().Count(), 0u);
                  AnswerWhenShown(InteractiveLessonDownloadController::NO_NETWORK, true);
              }),
              false);
    EXPECT_FALSE(downloads().progressSpineAlert);

    // Without this the second download would be refused for lack of a network and never reach the
    // slow file.
    native->network = NetworkStatus::WIFI;
    NativeTool::GetInstance()->onNetworkChange.Invoke(NetworkStatus::WIFI);
    EXPECT_EQ(Download([&] {
                  ASSERT_TRUE(slowStarted());
                  ASSERT_TRUE(downloads().progressSpineAlert);
                  h.Frames(12);
                  // Closing the progress window ends the download as false with no alert to
                  // answer.
                  h.Tap(*downloads().progressSpineAlert->closeButton->gameObject());
              }),
              false);
    EXPECT_EQ(DownloadTool::Instance().Count(), 0u);
    EXPECT_FALSE(fs::exists(LessonFolder()));
}

}  // namespace
