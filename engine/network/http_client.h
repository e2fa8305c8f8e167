#pragma once
// HTTP for the app's clients: one exchange at a time, blocking on a worker
// thread (Perform) or asynchronous and polled by frames (Start).
//
// Only http and https addresses are served; anything else fails at once with
// BadAddress and sends nothing. TLS always verifies the server's certificate
// chain and host name; a back end may be told which authorities it trusts,
// never to trust without checking.
//
// Time-outs are the request's own: how long the answer may take to arrive
// (its status line and headers), and how long the body may stay silent once
// it flows. Both are checked while waiting, so a short one ends a stalled
// exchange in about that time.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

enum class HttpFailure {
    None,        // an answer arrived (whatever its status)
    BadAddress,  // not an http or https address; nothing was sent
    Connect,     // no connection: refused, unreachable, name not resolved
    Tls,         // the server's certificate or the TLS handshake failed its checks
    Timeout,     // the answer, or the next bytes of its body, came too late
    Stopped,     // the caller stopped the exchange, or its body receiver refused more
    Transfer,    // the connection broke: a body cut short, a malformed answer
};

struct HttpRequest {
    std::string method = "GET";  // "GET", "POST" or "HEAD"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with a POST
    std::chrono::milliseconds responseTimeout{60000};
    std::chrono::milliseconds readTimeout{300000};
    // Ends the exchange as soon as the final answer's headers are in, without
    // reading its body (a success, not Stopped).
    bool headersOnly = false;
    bool http10 = false;   // HTTP/1.0 instead of the newest version both sides speak
    bool useProxy = true;  // the system's proxy settings; loopback addresses never use one
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    std::string error;           // why it failed, readable; empty on None
    int status = 0;              // 0 when no answer arrived
    std::string reason;          // the status line's text ("Not Found")
    int64_t contentLength = -1;  // as announced; -1 when the answer gave none
    std::string contentType;
    std::string body;  // the body, unless a receiver took it

    bool answered() const { return failure == HttpFailure::None; }
    bool succeeded() const { return answered() && status >= 200 && status < 300; }
};

const char* ToString(HttpFailure failure);

// Takes the body of a successful (2xx) answer piece by piece as it arrives, on
// the thread performing the exchange; returns false to stop it (Stopped). The
// body of an error status goes to the response instead.
using HttpBodyReceiver = std::function<bool(std::string_view)>;

class HttpOperation;

class HttpClient : public std::enable_shared_from_this<HttpClient> {
  public:
    virtual ~HttpClient() = default;

    // Runs the exchange on the calling thread until it ends; a stop request
    // ends it within a few tens of milliseconds. Callable from any thread.
    virtual HttpResponse Perform(const HttpRequest& request, std::stop_token stop = {},
                                 const HttpBodyReceiver& receiver = {}) = 0;

    // Starts the exchange on a worker thread of its own and returns at once.
    // The client must be owned by a shared_ptr; the operation keeps it alive.
    std::shared_ptr<HttpOperation> Start(HttpRequest request);
};

// One asynchronous exchange. Dropping it stops the exchange and waits for its
// thread (a few tens of milliseconds at most), so nothing of it outlives its
// owner and its answer is never delivered to anyone.
class HttpOperation {
  public:
    ~HttpOperation();
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    bool isDone() const { return state_->done.load(std::memory_order_acquire); }
    // Valid once done.
    const HttpResponse& response() const { return state_->response; }

  private:
    friend class HttpClient;
    struct State {
        std::atomic<bool> done{false};
        HttpResponse response;
    };
    HttpOperation() = default;

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::jthread worker_;
};

// The client that has no network: every exchange fails with Connect and sends
// nothing. For tests and for a process that must stay off the network.
class OfflineHttpClient : public HttpClient {
  public:
    HttpResponse Perform(const HttpRequest& request, std::stop_token stop,
                         const HttpBodyReceiver& receiver) override;
};

}  // namespace engine
