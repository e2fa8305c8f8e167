/*
 * Sends requests through HttpHelper to a loopback server, checks which of the two handlers runs
 * and with what text, and then loads DeploymentSettings from temporary folders. In the helper
 * tests both handlers store their arguments in one optional Answer, and the test runs frames until
 * it is filled. The constructor installs empty settings and loads a scene before a test asks for
 * the helper, because a scene change brings a fresh instance. The settings tests need no server
 * and pass in their own lookup for environment variables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/services.h"
#include "engine/files/file_util.h"
#include "engine/network/curl_http_client.h"
#include "engine/testing/harness.h"
#include "framework/network/deployment_settings.h"
#include "framework/network/http_helper.h"
#include "tests/fixtures/loopback_server.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// The arguments of the handler that ran. The message stays empty after a success, as that handler
// is given the text alone.
struct Answer {
    bool success = false;
    std::string text, message;
};

class HttpHelperTest : public ::testing::Test {
  protected:
    HttpHelperTest() {
        auto& s = server.server();
        s.Post("/ok", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard guard(receivedLock);
            // Content type and body are joined so that one comparison covers both.
            received = q.get_header_value("Content-Type") + " " + q.body;
            r.set_content("not json", "text/plain");
        });
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("fetched", "text/plain");
        });
        // The route's handler outlives this constructor, so it copies the status and the body
        // pointer; the bodies are literals and stay valid.
        auto fail = [&](const char* path, int status, const char* body) {
            s.Post(path, [=](const httplib::Request&, httplib::Response& r) {
                r.status = status;
                r.set_content(body, "application/json");
            });
        };
        fail("/bad", 400, R"({"error_code":17,"message":"该协议不存在"})");
        fail("/array", 400, "[1,2]");
        fail("/broken", 500, "down");
        fail("/empty", 503, "");
        server.Start();
        // The servers here are reached by full address: the installed domain is empty.
        DeploymentSettings::Install({});
        h.engine().services().http() = std::make_shared<engine::CurlHttpClient>();
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        // The second scene exists for the test that leaves "Lobby" with requests under way.
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("Lobby");
    }

    HttpHelper::Success OnSuccess() {
        // A later call overwrites an earlier one, so a test that sends several requests in turn
        // has to reset the answer between them.
        return [this](const std::string& text) { answer = Answer{true, text, ""}; };
    }
    HttpHelper::Failure OnFailure() {
        return [this](const std::string& text, const std::string& message) {
            answer = Answer{false, text, message};
        };
    }
    // Frames, a few milliseconds apart, until cond holds or two seconds are gone.
    template <class Cond>
    bool RunUntil(Cond cond) {
        // The condition is tested before the first frame and once more after the last, so one that
        // comes true in the final round still counts.
        for (int i = 0; i < 400 && !cond(); ++i) {
            h.Frame();
            std::this_thread::sleep_for(5ms);
        }
        return cond();
    }
    bool RunUntilAnswered() {
        return RunUntil([&] { return answer.has_value(); });
    }

    engine::test::Harness h;
    std::optional<Answer> answer;
    // Written on the server's thread; the answer's travel over the socket is no
    // ordering that a race detector sees, so it is locked.
    std::mutex receivedLock;
    std::string received;
    // Last, so it stops (and its handlers end) before what they use goes.
    fixtures::LoopbackServer server;
};

// The failing rows hand over the body unchanged. The message is taken from a JSON object that has
// one; an array, plain text and an empty body get the same fixed fallback text.
TEST_F(HttpHelperTest, AnswersGoToSuccessOrToFailureWithTheServersMessage) {
    struct Case {
        const char* path;
        bool success;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"/ok", true, "not json", ""},  // a success is not read as JSON
        {"/bad", false, R"({"error_code":17,"message":"该协议不存在"})", "该协议不存在"},
        {"/array", false, "[1,2]", "请求失败"},
        {"/broken", false, "down", "请求失败"},
        {"/empty", false, "", "请求失败"},
        {"/missing", false, "", "请求失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clears the previous row's answer, which would otherwise end the wait before this request
        // is answered.
        answer.reset();
        HttpHelper::GetInstance()->POST(server.Url(c.path), {{"pid", "AB12CD34"}}, c.success,
                                        OnSuccess(), OnFailure());
        EXPECT_FALSE(answer);  // never within the call
        ASSERT_TRUE(RunUntilAnswered());
        EXPECT_EQ(answer->success, c.success);
        EXPECT_EQ(answer->text, c.text);
        EXPECT_EQ(answer->message, c.message);
    }
    std::lock_guard guard(receivedLock);
    // Written by the first row: the other routes do not store what they receive.
    EXPECT_EQ(received, R"(application/json {"pid":"AB12CD34"})");
    // The error_code from the /bad answer goes to the log, as the failure handler gets no separate
    // argument for it.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "17"));
}

// The constructor installed an empty domain. The failure still arrives through a frame, with no
// text because there was no answer to take it from.
TEST_F(HttpHelperTest, WithoutADomainNothingIsSentAndTheFailureSaysSo) {
    HttpHelper::GetInstance()->POST(API::PROTOCOL_LIST_URL, {{"pid", API::PID()}}, false,
                                    OnSuccess(), OnFailure());
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->text, "");
    EXPECT_EQ(answer->message, "请求失败");
}

TEST_F(HttpHelperTest, AnAnswerThatNeverComesFailsAfterTheTimeOut) {
    fixtures::SilentServer silent;
    // Has to stay below the two seconds that RunUntil allows, and be set before the request is
    // sent.
    HttpHelper::GetInstance()->timeout = 300ms;
    HttpHelper::GetInstance()->GET(silent.Url("/list"), false, OnSuccess(), OnFailure());
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->message, "请求失败");
}

TEST_F(HttpHelperTest, MissingHandlersAreSkippedAndGetFetchesWithoutABody) {
    auto* helper = HttpHelper::GetInstance();
    helper->GET(server.Url("/ok"), true, nullptr, OnFailure());
    helper->POST(server.Url("/broken"), {}, false, OnSuccess(), nullptr);
    helper->GET(server.Url("/ok"), false, OnSuccess(), nullptr);
    // Waits for the count and not for an answer, since the first two requests end in the handler
    // they were not given. A filled answer would say nothing about them.
    EXPECT_TRUE(RunUntil([&] { return helper->PendingRequests() == 0; }));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->success);
    EXPECT_EQ(answer->text, "fetched");
}

// One request gets no answer and the other gets one quickly, so both an open exchange and a late
// result meet the scene change.
TEST_F(HttpHelperTest, ARequestInFlightWhenTheSceneEndsCallsNobody) {
    fixtures::SilentServer silent;
    HttpHelper::GetInstance()->GET(silent.Url("/list"), false, OnSuccess(), OnFailure());
    HttpHelper::GetInstance()->POST(server.Url("/ok"), {}, false, OnSuccess(), OnFailure());
    h.LoadScene("IDE");
    // About 100 ms of frames, time for the answer from /ok to arrive and reach a handler if the
    // old request were still connected to it.
    for (int i = 0; i < 20; ++i) {
        h.Frame();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(answer);
    EXPECT_EQ(HttpHelper::GetInstance()->PendingRequests(), 0u);  // a fresh one
}

TEST(DeploymentSettingsTest, TheFileIsReadAndEnvironmentVariablesWin) {
    fixtures::TempDir data;
    std::map<std::string, std::string> variables;
    // Looks in the map at each call, so variables assigned later take effect. The returned pointer
    // belongs to the map's entry and is valid until that entry changes.
    auto read = [&](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
    // With neither a file nor variables the domain is empty.
    EXPECT_EQ(DeploymentSettings::Load(data.path(), read).apiDomain, "");

    data.Write("settings.json", R"({"API": {"DOMAIN": "https://a.test", "PID": "AB12CD34"},
                                    "analytics": {"URL": "https://s.test", "SITE_ID": "7"},
                                    "lessons": {"SERVER": "https://l.test"}})");
    DeploymentSettings s = DeploymentSettings::Load(data.path(), read);
    EXPECT_EQ(s.apiDomain, "https://a.test");
    EXPECT_EQ(s.apiPid, "AB12CD34");
    EXPECT_EQ(s.analyticsUrl, "https://s.test");
    EXPECT_EQ(s.analyticsSiteId, "7");
    EXPECT_EQ(s.lessonServer, "https://l.test");

    // Variables win field by field: PID has none here, so it keeps the file's value while the
    // domain next to it is replaced.
    variables = {{"STORYSTAGE_API_DOMAIN", "http://127.0.0.1:9"},
                 {"STORYSTAGE_ANALYTICS_SITE_ID", "8"},
                 {"STORYSTAGE_LESSON_SERVER", "http://127.0.0.1:10"}};
    s = DeploymentSettings::Load(data.path(), read);
    EXPECT_EQ(s.apiDomain, "http://127.0.0.1:9");
    EXPECT_EQ(s.apiPid, "AB12CD34");
    EXPECT_EQ(s.analyticsSiteId, "8");
    EXPECT_EQ(s.lessonServer, "http://127.0.0.1:10");
}

TEST(DeploymentSettingsTest, ADamagedFileIsLoggedAndIgnored) {
    // Text that does not parse, a list at the top, a number in place of a string and a number in
    // place of a section.
    for (const char* text : {"{not json", "[1]", R"({"API": {"DOMAIN": 5}})", R"({"API": 3})"}) {
        SCOPED_TRACE(text);
        fixtures::TempDir data;
        data.Write("settings.json", text);
        // Created before the load, as it collects the log line that is checked below.
        engine::test::Harness h;
        // A lookup that finds nothing, so variables set on the machine cannot fill in the domain.
        DeploymentSettings s = DeploymentSettings::Load(
            data.path(), [](const char*) { return static_cast<const char*>(nullptr); });
        EXPECT_EQ(s.apiDomain, "");
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "settings.json"));
        EXPECT_EQ(engine::ReadTextFile(data.path() / "settings.json"), text);  // left as it was
    }
}

}  // namespace
