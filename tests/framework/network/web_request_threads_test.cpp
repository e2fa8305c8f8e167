/*
 * Runs WebRequest, and the DataBury tracker that reports through it, against a loopback server and
 * checks callbacks, the registry, log lines and what the server received. DoGet and DoPost
 * register a request, and Start runs it on a worker, where its callback runs too. Results
 * therefore reach the test through promises, atomics or a locked list. DisposeAll stops the
 * workers and waits for them, which makes it the point after which plain values written by a
 * callback can be read. Tracker reports give the test no callback, so it waits for their arrival
 * at the server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/services.h"
#include "engine/network/curl_http_client.h"
#include "engine/testing/harness.h"
#include "framework/network/data_bury.h"
#include "framework/network/url_text.h"
#include "framework/network/web_request.h"
#include "tests/fixtures/loopback_server.h"
#include "tests/fixtures/scoped_env.h"

namespace {

using namespace std::chrono_literals;

// What a finished request looked like to its callback, on the worker.
struct Seen {
    bool hasError = true;
    std::optional<std::string> text;
    int64_t maxLength = 0;
    std::string contentType;
    // Compared with the test's own id to show that the callback ran on another thread.
    std::thread::id thread;
};

class WebRequestTest : public ::testing::Test {
  protected:
    WebRequestTest() {
        auto& s = server.server();
        s.Get("/ok", [this](const httplib::Request&, httplib::Response& r) {
            ++hits;
            r.set_content("tracked", "text/plain");
        });
        s.Get("/broken", [this](const httplib::Request&, httplib::Response& r) {
            ++hits;
            r.status = 500;
        });
        s.Get("/late", [this](const httplib::Request&, httplib::Response& r) {
            ++hits;
            // Much longer than the time-out and the stopping limit tested below, so neither can be
            // met by the answer simply arriving.
            server.Sleep(2s);
            r.set_content("too late", "text/plain");
        });
        s.Post("/form", [this](const httplib::Request& q, httplib::Response& r) {
            ++hits;
            r.set_content(q.get_header_value("Content-Type") + " " + q.body, "text/plain");
        });
        s.Get("/piwik.php", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard guard(reportsLock);
            // The whole request is copied, as the reference ends with the handler.
            reports.push_back(q);
            r.set_content("", "image/gif");
        });
        server.Start();
        h.engine().services().http() = std::make_shared<engine::CurlHttpClient>();
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.LoadScene("Lobby");
    }
    // Workers are stopped here, before the members are destroyed, so they cannot outlive the
    // server or the harness.
    ~WebRequestTest() override { WebRequest::DisposeAll(); }

    // Waits (five seconds at most) until the server has this many reports.
    bool WaitForReports(size_t count) {
        for (int i = 0; i < 1000; ++i) {
            {
                // Locked for the check alone; held during the sleep, it would keep the handler
                // from adding the report being waited for.
                std::lock_guard guard(reportsLock);
                if (reports.size() >= count) return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // The callback keeps a reference, so the promise must live until the request is finished or
    // disposed. The values are copied on the worker, and a second call would throw, as a promise
    // takes one value.
    WebRequest::Callback Record(std::promise<Seen>& seen) {
        return [&seen](WebRequest& r) {
            seen.set_value({r.hasError, r.GetResponseText(), r.maxLength, r.resContentType,
                            std::this_thread::get_id()});
        };
    }

    std::atomic<int> hits{0};
    std::mutex reportsLock;
    std::vector<httplib::Request> reports;
    engine::test::Harness h;
    // Last, so it stops (and its handlers end) before what they use goes.
    fixtures::LoopbackServer server;
};

TEST_F(WebRequestTest, AGetCallsBackOnItsWorkerWithTheBodyAndLeavesTheRegistry) {
    std::promise<Seen> seen;
    auto request = WebRequest::DoGet(server.Url("/ok"), Record(seen));
    ASSERT_TRUE(request);
    // Registration happens at creation, so the count is already 1 before the start and does not
    // depend on timing.
    EXPECT_EQ(WebRequest::RegisteredCount(), 1u);
    request->Start();
    auto future = seen.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    Seen s = future.get();
    EXPECT_FALSE(s.hasError);
    EXPECT_EQ(s.text, "tracked");
    // The length of "tracked".
    EXPECT_EQ(s.maxLength, 7);
    EXPECT_EQ(s.contentType, "text/plain");
    EXPECT_NE(s.thread, std::this_thread::get_id());
    // The promise is fulfilled inside the callback, when the worker may still have steps to do, so
    // the count and the log are checked after this.
    WebRequest::DisposeAll();  // waits for the worker
    EXPECT_EQ(WebRequest::RegisteredCount(), 0u);
    EXPECT_TRUE(h.LogContains("Request: " + server.Url("/ok")));
    EXPECT_TRUE(h.LogContains("Success: " + server.Url("/ok")));
}

TEST_F(WebRequestTest, ATimeOutIsTriedOnceMoreAndAnErrorStatusIsNot) {
    struct Case {
        const char* path;
        bool retried;
        int timeOutMs;  // the error's answer gets room to arrive even on a loaded machine
        const char* logged;
    };
    const Case cases[] = {
        {"/late", true, 200, "Request: "},
        {"/broken", false, 5000,
         "response.StatusCode=InternalServerError,response.StatusDescription=Internal Server "
         "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Otherwise the first row's lines, among them its retry message, would still be there for
        // the second row's checks.
        h.ClearLog();
        std::promise<Seen> seen;
        // Written on the worker without a lock; it is read after DisposeAll has waited for that
        // worker.
        int calls = 0;
        auto request = WebRequest::DoGet(server.Url(c.path), [&](WebRequest& r) {
            ++calls;
            seen.set_value({r.hasError, r.GetResponseText(), 0, "", {}});
        });
        request->timeOutReq = c.timeOutMs;
        const auto start = std::chrono::steady_clock::now();
        request->Start();
        auto future = seen.get_future();
        ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
        EXPECT_TRUE(future.get().hasError);
        if (c.retried) {
            // Two attempts of 200 ms each; giving up after the first would take about half as
            // long.
            EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);  // two time-outs
        }
        WebRequest::DisposeAll();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(h.LogContains(c.logged));
        // The log numbers the attempts: the first repeat appears for the time-out alone, and a
        // second repeat for neither row.
        EXPECT_EQ(h.LogContains("第1次重新请求"), c.retried);
        EXPECT_FALSE(h.LogContains("第2次重新请求"));
    }
    EXPECT_GE(hits, 2);  // the late answer's address was asked for at least once, the error's once
}

// None of these requests is started: the refusal comes at creation. It covers a POST to the
// address of a registered GET as well, with a log text of its own.
TEST_F(WebRequestTest, AnAddressRegisteredWithoutATagIsRefusedUntilTagged) {
    auto first = WebRequest::DoGet(server.Url("/ok"), nullptr);
    ASSERT_TRUE(first);
    EXPECT_FALSE(WebRequest::DoGet(server.Url("/ok"), nullptr));
    EXPECT_TRUE(h.LogContains(server.Url("/ok") + "正在下载中，请不要重复载！检测是否有设置Tag"));
    EXPECT_FALSE(WebRequest::DoPost(server.Url("/ok"), nullptr));
    EXPECT_TRUE(h.LogContains(server.Url("/ok") + "重复请求,如果有必要可以设置不同Tag"));

    // The tag sets the first request apart from untagged ones, so the bare address is free again
    // and both stay registered.
    first->SetTag("first");
    auto second = WebRequest::DoGet(server.Url("/ok"), nullptr);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(WebRequest::RegisteredCount(), 2u);
}

TEST_F(WebRequestTest, APostSendsItsFormAndTheLogNeverShowsTheToken) {
    std::promise<Seen> seen;
    // The token is put in the address and in the form, because both are logged.
    const std::string url = server.Url("/form?token_auth=s3cret&x=1");
    auto request = WebRequest::DoPost(url, Record(seen));
    request->AddPostParam("token_auth", "s3cret");
    request->AddPostParam("name", "a b&c");
    // A repeated name throws and leaves the first value in place, as the next line shows.
    EXPECT_THROW(request->AddPostParam("name", "again"), std::invalid_argument);
    // The escapes keep the value whole: an unescaped "a b&c" would end at the & and begin another
    // field.
    EXPECT_EQ(request->GetPostParamAsString(), "token_auth=s3cret&name=a%20b%26c");
    request->Start();
    request->Start();  // a second start does nothing
    auto future = seen.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    // The server echoes what it received, so the token is blanked in the log but sent in full.
    EXPECT_EQ(future.get().text,
              "application/x-www-form-urlencoded token_auth=s3cret&name=a%20b%26c");
    WebRequest::DisposeAll();
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(h.LogContains("post参数:token_auth=&name=a%20b%26c"));
    EXPECT_TRUE(h.LogContains("Request: " + server.Url("/form?token_auth=&x=1")));
    for (auto& line : h.log()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

TEST_F(WebRequestTest, ADisposedRequestStopsAndNeverCallsBack) {
    std::atomic<bool> called{false};
    auto request = WebRequest::DoGet(server.Url("/late"), [&](WebRequest&) { called = true; });
    request->Start();
    // Time for the request to reach the handler, so that an exchange already under way is what
    // gets stopped.
    std::this_thread::sleep_for(100ms);
    const auto start = std::chrono::steady_clock::now();
    WebRequest::DisposeAll();  // stops the exchange and waits for the worker
    // The handler still has almost two seconds to sleep, so a return within one second means that
    // the answer was not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(called);
    EXPECT_EQ(WebRequest::RegisteredCount(), 0u);
    // The tag is empty in this line because none was set.
    EXPECT_TRUE(h.LogContains("线程被终止 tag: url:" + server.Url("/late")));
    EXPECT_TRUE(h.LogContains("销毁下载线程个数：1"));
}

TEST_F(WebRequestTest, AttachedObjectsAreKeptInOrder) {
    auto request = WebRequest::DoGet(server.Url("/ok"), nullptr);
    request->AddExtParam({std::any(1), std::any(std::string("two"))});
    // An empty list adds nothing, so the size stays at 2.
    request->AddExtParam({});
    ASSERT_EQ(request->ExtParam().size(), 2u);
    EXPECT_EQ(std::any_cast<int>(request->GetExtParam(0)), 1);
    EXPECT_EQ(std::any_cast<std::string>(request->GetExtParam(1)), "two");
    // An index past the end gives an empty std::any and does not throw.
    EXPECT_FALSE(request->GetExtParam(2).has_value());
}

TEST(UrlTextTest, TokenValuesAreLeftOutAndTextIsPercentEncoded) {
    // The value is blanked at the start, in the middle and at the end of the parameters, with or
    // without an address before them. A longer name that merely ends in token_auth keeps its
    // value.
    const std::pair<const char*, const char*> hidden[] = {
        {"https://s.test/piwik.php?idsite=1&token_auth=abc&r=1",
         "https://s.test/piwik.php?idsite=1&token_auth=&r=1"},
        {"https://s.test/?token_auth=abc", "https://s.test/?token_auth="},
        {"token_auth=abc&x=1", "token_auth=&x=1"},
        {"a=1&my_token_auth=kept", "a=1&my_token_auth=kept"},
        {"no token here", "no token here"},
    };
    for (auto [text, shown] : hidden) EXPECT_EQ(framework::WithoutTokenAuth(text), shown) << text;
    // Encoding works byte by byte: the Chinese character is three bytes in UTF-8 and becomes three
    // escapes, while letters and -_.~ pass unchanged.
    EXPECT_EQ(framework::PercentEncode("A z-_.~&=/中"), "A%20z-_.~%26%3D%2F%E4%B8%AD");
}

TEST_F(WebRequestTest, TheTrackerSendsEveryParameterOnceWithAFreshRandomNumber) {
    DataBury tracker(server.Url(""), "7");
    tracker.SetTokenAuth("s3cret");
    tracker.TrackEvent("Music", "click", "", "  ");
    // Also fixes the order: sent together, the two reports could overtake each other, and the
    // checks by index below would mix them up.
    ASSERT_TRUE(WaitForReports(1));  // a report is fire-and-forget: the server tells
    tracker.TrackPageView("页面 & more");
    ASSERT_TRUE(WaitForReports(2));
    WebRequest::DisposeAll();
    // Taken after the waiting is over, since the handler needs the same lock to store a report.
    std::lock_guard guard(reportsLock);
    ASSERT_EQ(reports.size(), 2u);
    for (auto& report : reports) {
        // Parameters arrive in a multimap, so a count of 1 rules out a name that was sent twice as
        // well as one left out.
        for (const char* key : {"idsite", "_idts", "rec", "apiv", "r", "e_c", "e_a", "token_auth"})
            EXPECT_EQ(report.params.count(key), 1u) << key;
        EXPECT_EQ(report.get_param_value("idsite"), "7");
        // Holds for the page view too: the event's category stays set in the tracker and goes out
        // again with the next report.
        EXPECT_EQ(report.get_param_value("e_c"), "Music");
        EXPECT_EQ(report.get_param_value("r").size(), 6u);
        EXPECT_EQ(report.params.count("e_v"), 0u);  // blank: not set
    }
    // Arrives whole only if the & was escaped; as a bare character it would cut the title short.
    EXPECT_EQ(reports[1].get_param_value("action_name"), "页面 & more");
    EXPECT_EQ(reports[0].get_param_value("_idts"), reports[1].get_param_value("_idts"));
    EXPECT_EQ(reports[1].get_param_value("token_auth"), "s3cret");
    for (auto& line : h.log()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

// The machine's time zone, for one test.
class ScopedZone {
  public:
    explicit ScopedZone(const char* zone) {
        env_.emplace().Set("TZ", zone);
        // The C library takes up a changed TZ when tzset is called.
        tzset();
    }
    ~ScopedZone() {
        // Ends the change before tzset reads the variable again. Left to member destruction, it
        // would end after this body, too late for that call.
        env_.reset();
        tzset();
    }

  private:
    std::optional<fixtures::ScopedEnv> env_;
};

TEST_F(WebRequestTest, TheTrackersSettersShapeTheNextReport) {
    // In a TZ value the sign is reversed, so -8 means eight hours ahead of UTC. A report in local
    // time would show 13:06:07 where 05:06:07 is expected.
    ScopedZone eightHoursEast("XYZ-8");  // the report's time stays UTC
    DataBury tracker(server.Url(""), "7");
    tracker.SetUserId("abc");
    tracker.SetForcedVisitorId("visitor-9");
    tracker.SetForcedVisitorId("");  // back to the hashed user id
    tracker.SetForcedDatetime(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 5h + 6min +
                              7s);
    tracker.SetForcedNewVisit(true);
    tracker.AddPageCharset("gbk");
    // Takes back the "gbk" set just before, so the report carries no cs at all.
    tracker.AddPageCharset("utf-8");  // the default: not sent
    tracker.AddPageURL("app://lobby");
    // Removing a name that was not set must pass without an error.
    tracker.RemoveParam("never-set");
    tracker.TrackPageView("Lobby");
    ASSERT_TRUE(WaitForReports(1));
    WebRequest::DisposeAll();
    std::lock_guard guard(reportsLock);
    ASSERT_EQ(reports.size(), 1u);
    const httplib::Request& report = reports[0];
    // The first 16 hex digits of the SHA-1 of "abc", the user id set above.
    EXPECT_EQ(report.get_param_value("_id"), "a9993e364706816a");
    // Setting the empty visitor id removed the forced one and did not send a blank.
    EXPECT_EQ(report.params.count("cid"), 0u);
    EXPECT_EQ(report.get_param_value("cdt"), "2026-03-04 05:06:07");
    EXPECT_EQ(report.get_param_value("new_visit"), "1");
    EXPECT_EQ(report.params.count("cs"), 0u);
    EXPECT_EQ(report.get_param_value("url"), "app://lobby");
    EXPECT_EQ(report.get_param_value("uid"), "abc");
}

// Spaces alone count as blank. Both calls throw before a request is registered or logged, so
// nothing goes to the address given here.
TEST(DataBuryTest, BlankCategoryOrActionFailsBeforeAnythingChanges) {
    engine::test::Harness h;
    DataBury tracker("http://127.0.0.1:1", "1");
    EXPECT_THROW(tracker.TrackEvent("   ", "click"), std::invalid_argument);
    EXPECT_THROW(tracker.TrackEvent("Music", ""), std::invalid_argument);
    EXPECT_EQ(WebRequest::RegisteredCount(), 0u);
    EXPECT_FALSE(h.LogContains("Request: "));
}

TEST(DataBuryTest, TheHashedUserIdIsTheStartOfTheSha1OfTheUserId) {
    DataBury tracker("http://127.0.0.1:1", "1");
    EXPECT_EQ(tracker.GetUserIdHashed(), "da39a3ee5e6b4b0d");  // of the empty text
    tracker.SetUserId("child-1");
    // 16 hex digits stand for the first 8 of the hash's 20 bytes.
    EXPECT_EQ(tracker.GetUserIdHashed().size(), 16u);
    EXPECT_NE(tracker.GetUserIdHashed(), "da39a3ee5e6b4b0d");
    tracker.SetUserId("abc");
    EXPECT_EQ(tracker.GetUserIdHashed(), "a9993e364706816a");
}

}  // namespace

namespace {

TEST(WebRequestEngineTest, TheEndOfAnEngineStopsItsRequestsWhichNeverCallBack) {
    std::atomic<bool> calledBack{false};
    // Held by pointer so that the engine can be ended in the middle of the test.
    auto harness = std::make_unique<engine::test::Harness>();
    fixtures::LoopbackServer server;
    server.server().Get("/late", [&server](const httplib::Request&, httplib::Response& r) {
        server.Sleep(2s);
        r.set_content("too late", "text/plain");
    });
    server.Start();
    harness->engine().services().http() = std::make_shared<engine::CurlHttpClient>();
    auto request = WebRequest::DoGet(server.Url("/late"), [&](WebRequest&) { calledBack = true; });
    ASSERT_TRUE(request);
    request->Start();
    request.reset();  // the worker keeps it
    // Done while the server is still running and holding back its answer, so it is the engine's
    // end, and not a closed connection, that stops the request.
    harness.reset();  // returns once the worker has ended
    EXPECT_FALSE(calledBack);

    engine::test::Harness next;
    EXPECT_EQ(WebRequest::RegisteredCount(), 0u);  // a new engine registers its own
}

}  // namespace
