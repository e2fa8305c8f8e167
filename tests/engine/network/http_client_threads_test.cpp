/*
 * Runs the HTTP clients against servers inside the test process and checks what each exchange
 * reports. The fixture registers its routes and then starts a loopback server. A test builds a
 * request, passes it to Perform or Start and reads failure, status, length and body from the
 * response. Failure tells whether the exchange itself worked and status what the server said, so a
 * 500 that arrives whole is not a failure. Further tests cover time limits, stopping from another
 * thread, certificate checks and the offline client.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/curl_http_client.h"
#include "engine/network/http_client.h"
#include "tests/fixtures/loopback_server.h"
#include "tests/fixtures/test_authority.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpResponse;

// A request with every field but the address at its default.
HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

// Uses the steady clock, so a change of the system time during a test cannot bend the measured
// span.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The server is declared before the client, so the client is destroyed first and no exchange of
// its own outlives the server it talks to.
class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest() {
        auto& s = server.server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        s.Get("/bad", [](const httplib::Request&, httplib::Response& r) {
            r.status = 400;
            r.set_content(R"({"error_code":17,"message":"no"})", "application/json");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("down", "text/plain");
        });
        // Sent in chunks, which means no Content-Length header. The client has to report -1 and
        // join the pieces.
        s.Get("/unsized", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                sink.write("un", 2);
                sink.write("sized", 5);
                sink.done();
                return true;
            });
        });
        // Announces 1000 bytes and sends 500, so the client can tell from the length that the body
        // was cut off.
        s.Get("/short", [](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(1000, "application/octet-stream",
                                   [](size_t, size_t, httplib::DataSink& sink) {
                                       sink.write(std::string(500, 'x').data(), 500);
                                       return false;  // hangs up half way
                                   });
        });
        // Sends its headers and a first piece, then pauses for 800 ms. A read limit of 200 ms
        // expires within the pause and one of 5 s outlasts it.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("first ", 6);
                server.Sleep(800ms);
                sink.write("second", 6);
                sink.done();
                return true;
            });
        });
        s.Get("/moved",
              [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
        // Points the client away from http, which it must refuse to follow. The 302 stays visible
        // as the status.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/passwd");
        });
        // Puts everything the client sent into one line separated by bars, so a single comparison
        // covers method, headers and body. The fourth field is empty when no Expect header came.
        s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.method + "|" + q.get_header_value("Content-Type") + "|" +
                              q.get_header_value("X-Test") + "|" +
                              (q.has_header("Expect") ? "expect" : "") + "|" + q.body,
                          "text/plain");
        });
        server.Start();
    }

    fixtures::LoopbackServer server;
    std::shared_ptr<engine::CurlHttpClient> client = std::make_shared<engine::CurlHttpClient>();
};

TEST_F(HttpClientTest, AnswersArriveWithStatusLengthTypeAndBody) {
    // A length of -2 or a null body means not checked, while a length of -1 is a real expectation:
    // the server named none.
    struct Case {
        const char* path;
        HttpFailure failure;
        int status;
        int64_t length;
        const char* body;
    };
    // The /bad body is 32 characters long, and its status of 400 still goes with no failure. For
    // /short it is the other way round: status 200 and length 1000 come from the headers, and the
    // failure comes from the body that broke off.
    const Case cases[] = {
        {"/ok", HttpFailure::None, 200, 5, "hello"},
        {"/bad", HttpFailure::None, 400, 32, R"({"error_code":17,"message":"no"})"},
        {"/missing", HttpFailure::None, 404, -2, nullptr},
        {"/broken", HttpFailure::None, 500, 4, "down"},
        {"/unsized", HttpFailure::None, 200, -1, "unsized"},
        {"/moved", HttpFailure::None, 200, 5, "hello"},  // the redirect is followed
        {"/short", HttpFailure::Transfer, 200, 1000, nullptr},
        {"/to-file", HttpFailure::BadAddress, 302, -2, nullptr},  // not followed off http
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse response = client->Perform(Get(server.Url(c.path)));
        EXPECT_EQ(response.failure, c.failure) << response.error;
        EXPECT_EQ(response.status, c.status);
        if (c.length != -2) {
            EXPECT_EQ(response.contentLength, c.length);
        }
        if (c.body) {
            EXPECT_EQ(response.body, c.body);
        }
        // An error text is present exactly when there is a failure. A 404 or 500 alone does not
        // produce one.
        EXPECT_EQ(response.error.empty(), c.failure == HttpFailure::None);
    }
    HttpResponse notFound = client->Perform(Get(server.Url("/missing")));
    EXPECT_EQ(notFound.reason, "Not Found");
    EXPECT_EQ(client->Perform(Get(server.Url("/ok"))).contentType, "text/plain");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreServed) {
    // In turn: nothing at all, a path without a host, an address without a scheme, two other
    // schemes, and a scheme without a host. The third matters because curl by itself would guess
    // http for it.
    for (const std::string url : {"", "/wespa/v3/app/accounts/protocol/list", "127.0.0.1/ok",
                                  "ftp://127.0.0.1/ok", "file:///etc/passwd", "http://"}) {
        SCOPED_TRACE(url);
        HttpResponse response = client->Perform(Get(url));
        EXPECT_EQ(response.failure, HttpFailure::BadAddress);
        EXPECT_FALSE(response.error.empty());
    }
    auto upper = Get(server.Url("/ok"));
    // Schemes are case-insensitive, so the address check must accept HTTP as well.
    upper.url.replace(0, 4, "HTTP");
    EXPECT_TRUE(client->Perform(upper).succeeded());
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeadersWithoutAContinueHandshake) {
    HttpRequest request = Get(server.Url("/echo"));
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}, {"X-Test", "yes"}};
    request.body = std::string(4000, 'b');  // large enough that curl would ask to continue
    HttpResponse response = client->Perform(request);
    ASSERT_TRUE(response.succeeded()) << response.error;
    // The two bars in a row show that no Expect header was sent. With one, curl would hold the
    // body back while waiting for the server's go-ahead.
    EXPECT_EQ(response.body, "POST|application/json|yes||" + request.body);
}

TEST_F(HttpClientTest, TimeOutsEndAStalledExchangeInAboutTheirTime) {
    fixtures::SilentServer silent;
    HttpRequest noAnswer = Get(silent.Url("/never"));
    // Limits the wait for an answer to begin. The 2 seconds allowed below leave room for a busy
    // machine.
    noAnswer.responseTimeout = 300ms;
    auto start = std::chrono::steady_clock::now();
    HttpResponse response = client->Perform(noAnswer);
    EXPECT_EQ(response.failure, HttpFailure::Timeout);
    EXPECT_LT(SecondsSince(start), 2.0);

    HttpRequest slow = Get(server.Url("/slow"));
    // Limits the wait between pieces once the answer has begun. The status is therefore already
    // 200 when the time-out is reported.
    slow.readTimeout = 200ms;
    response = client->Perform(slow);
    EXPECT_EQ(response.failure, HttpFailure::Timeout);
    EXPECT_EQ(response.status, 200);

    slow.readTimeout = 5s;
    response = client->Perform(slow);
    EXPECT_TRUE(response.succeeded()) << response.error;
    EXPECT_EQ(response.body, "first second");
}

TEST_F(HttpClientTest, HeadersOnlyEndsBeforeTheBody) {
    // The body is 5 << 20 = 5242880 bytes, far more than is likely to come along with the headers
    // in one read.
    server.server().Get("/big", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(5 << 20, 'z'), "application/octet-stream");
    });
    HttpRequest request = Get(server.Url("/big"));
    request.headersOnly = true;
    HttpResponse response = client->Perform(request);
    EXPECT_TRUE(response.succeeded()) << response.error;
    EXPECT_EQ(response.contentLength, 5 << 20);
    // Part of the body may have arrived with the headers, so the test asks only that it is not the
    // whole.
    EXPECT_LT(response.body.size(), size_t(5 << 20));
}

TEST_F(HttpClientTest, AReceiverTakesOnlySuccessfulBodiesAndCanStopThem) {
    std::string received;
    // Appends each piece at once, so nothing depends on the view staying valid after the call.
    // Returning true asks for more.
    auto take = [&](std::string_view piece) {
        received += piece;
        return true;
    };
    HttpResponse ok = client->Perform(Get(server.Url("/unsized")), {}, take);
    EXPECT_TRUE(ok.succeeded());
    EXPECT_EQ(received, "unsized");
    // What went to the receiver is not also kept in the response.
    EXPECT_TRUE(ok.body.empty());

    received.clear();
    HttpResponse error = client->Perform(Get(server.Url("/broken")), {}, take);
    EXPECT_EQ(error.status, 500);
    // An error's body lands in the response instead, so a receiver that writes to a file never
    // gets an error page in place of the content.
    EXPECT_EQ(error.body, "down");
    EXPECT_TRUE(received.empty());

    HttpResponse refused =
        client->Perform(Get(server.Url("/ok")), {}, [](std::string_view) { return false; });
    // A receiver that returns false ends the exchange with the same failure as a stop request.
    EXPECT_EQ(refused.failure, HttpFailure::Stopped);
}

TEST_F(HttpClientTest, AStopRequestEndsAWaitingExchangeAtOnce) {
    fixtures::SilentServer silent;
    std::stop_source stop;
    HttpResponse response;
    // The worker writes the response and this thread reads it only after join, so it needs no
    // lock.
    std::thread worker(
        [&] { response = client->Perform(Get(silent.Url("/never")), stop.get_token()); });
    // Gives the request time to get under way, so that the stop meets an exchange that is already
    // waiting.
    std::this_thread::sleep_for(100ms);
    const auto start = std::chrono::steady_clock::now();
    stop.request_stop();
    worker.join();
    EXPECT_EQ(response.failure, HttpFailure::Stopped);
    EXPECT_LT(SecondsSince(start), 1.0);
}

TEST_F(HttpClientTest, AnAsynchronousExchangeIsPolledUntilDoneAndDroppingItStopsIt) {
    auto operation = client->Start(Get(server.Url("/ok")));
    // Polls for five seconds at most, so an exchange that never ends fails the test instead of
    // hanging it.
    for (int i = 0; i < 500 && !operation->isDone(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(operation->isDone());
    EXPECT_EQ(operation->response().body, "hello");

    fixtures::SilentServer silent;
    auto waiting = client->Start(Get(silent.Url("/never")));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(waiting->isDone());
    const auto start = std::chrono::steady_clock::now();
    waiting.reset();  // joins its thread
    // Dropping the operation must stop the exchange before joining. A plain join would wait for an
    // answer that does not come.
    EXPECT_LT(SecondsSince(start), 1.0);
}

TEST(HttpsTest, TheServersCertificateIsCheckedAgainstTheTrustedAuthorities) {
    fixtures::TestAuthority authority;
    fixtures::LoopbackServer server(authority.MakeServer(), "https");
    server.server().Get("/ok", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("secret", "text/plain");
    });
    server.Start();

    // Without options the client trusts the system's authorities, which do not include the one
    // made for this test.
    auto systemTrust = std::make_shared<engine::CurlHttpClient>();
    HttpResponse refused = systemTrust->Perform(Get(server.Url("/ok")));
    EXPECT_EQ(refused.failure, HttpFailure::Tls) << refused.error;
    // The handshake fails before any HTTP is exchanged, so nothing of the answer may show up.
    EXPECT_TRUE(refused.body.empty());

    // The same server is accepted once its authority is passed in, so trust is what made the
    // difference.
    auto ownTrust = std::make_shared<engine::CurlHttpClient>(
        engine::CurlHttpClient::Options{authority.AuthorityPem()});
    HttpResponse accepted = ownTrust->Perform(Get(server.Url("/ok")));
    EXPECT_TRUE(accepted.succeeded()) << accepted.error;
    EXPECT_EQ(accepted.body, "secret");

    HttpRequest http10 = Get(server.Url("/ok"));
    // Asking for the older protocol version must change neither the trust nor the body.
    http10.http10 = true;
    EXPECT_EQ(ownTrust->Perform(http10).body, "secret");
}

TEST(HttpsTest, ACertificateForAnotherHostIsRefusedEvenFromATrustedAuthority) {
    // The certificate names only other.test, which is not the host being called. The client trusts
    // the authority this time, so the mismatched name is the one reason left to refuse.
    fixtures::TestAuthority authority("DNS:other.test");
    fixtures::LoopbackServer server(authority.MakeServer(), "https");
    server.server().Get("/ok", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("secret", "text/plain");
    });
    server.Start();
    auto client = std::make_shared<engine::CurlHttpClient>(
        engine::CurlHttpClient::Options{authority.AuthorityPem()});
    HttpResponse response = client->Perform(Get(server.Url("/ok")));
    EXPECT_EQ(response.failure, HttpFailure::Tls) << response.error;
}

TEST(OfflineHttpClientTest, EveryExchangeFailsToConnect) {
    auto client = std::make_shared<engine::OfflineHttpClient>();
    HttpResponse response = client->Perform(Get("http://127.0.0.1:1/ok"), {}, {});
    EXPECT_EQ(response.failure, HttpFailure::Connect);
    // No server was reached, so there is no status to report and it stays 0.
    EXPECT_EQ(response.status, 0);
}

}  // namespace
