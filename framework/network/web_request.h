#pragma once
// One blocking HTTP request run on a worker thread of its own, with one more
// attempt after a time-out. Requests are registered from creation until they
// finish or are disposed; a second request for an address registered without
// a tag is refused, so the same report is not sent twice at once.
//
// The callback runs on the worker thread; a caller that needs the main thread
// posts onward itself. A disposed request ends without calling back. Workers
// keep their request alive while they run and end by themselves; DisposeAll
// (at the app's end) stops them all and waits until every one has ended, as
// the end of the engine whose requests they are does.
//
// Log lines, the thread's name and error texts never show the value of a
// "token_auth" parameter.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/http_client.h"

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    using Callback = std::function<void(WebRequest&)>;

    // A new registered request with the engine's HTTP client, not started;
    // nothing (and a line in the log) when the address is registered without a tag.
    static std::shared_ptr<WebRequest> DoGet(const std::string& url, Callback callback);
    static std::shared_ptr<WebRequest> DoPost(const std::string& url, Callback callback);
    // Disposes every registered request, then waits for every worker to end.
    static void DisposeAll();
    static size_t RegisteredCount();

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& tag() const { return tag_; }
    // Tells apart two requests for one address; set before Start.
    void SetTag(const std::string& tag);
    bool isGet() const { return isGet_; }

    // Settings; change them before Start.
    std::string contentType = "application/x-www-form-urlencoded";
    int timeOutReq = 10000;  // ms for the answer to arrive
    int timeOutRes = 1000;   // ms each read of the body may wait
    int maxReConnTimes = 2;  // attempts in all

    // Form fields of a POST; a key already present is refused (std::invalid_argument).
    void AddPostParam(const std::string& key, const std::string& value);
    std::string GetPostParamAsString() const;
    std::vector<uint8_t> GetPostParamAsByte() const;

    // Objects the caller attaches for its own use.
    void AddExtParam(const std::vector<std::any>& objects);
    std::any GetExtParam(size_t index) const;  // empty outside the list
    std::vector<std::any> ExtParam() const { return extParam_; }

    // Runs the request on a new worker thread; a request starts at most once.
    void Start();
    // Once done: the body as text, nothing on an error or without a body.
    std::optional<std::string> GetResponseText() const;
    // Stops a running exchange; the worker then ends without calling back.
    void Dispose();

    // Results, written by the worker before the callback.
    bool hasError = false;
    std::vector<uint8_t> data;
    int64_t maxLength = -1;
    std::string resContentType;

  private:
    enum class Outcome { Done, Retry, Stopped };
    // The engine's registered requests and running workers; shared with the
    // workers, which may end after it.
    struct Registry;
    friend struct EngineRequests;

    WebRequest(std::string url, bool isGet, Callback callback,
               std::shared_ptr<engine::HttpClient> client, std::shared_ptr<Registry> registry);
    static std::shared_ptr<WebRequest> Create(const std::string& url, bool isGet,
                                              Callback callback);
    void Run(std::stop_token stop);
    Outcome Attempt(const std::stop_token& stop);
    void Unregister();

    mutable std::mutex lock_;  // the request's own state: Dispose against the worker
    std::string url_;
    std::string tag_;
    bool isGet_ = true;
    std::vector<std::pair<std::string, std::string>> postParameters_;
    std::vector<std::any> extParam_;
    Callback callback_;
    std::shared_ptr<engine::HttpClient> client_;
    std::shared_ptr<Registry> registry_;
    std::stop_source stop_;
    bool started_ = false;
    bool hasDisposed_ = false;
};
