#include "framework/network/web_request.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "framework/network/url_text.h"

// The registered requests, and the count of workers still running.
struct WebRequest::Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<WebRequest>> requests;

    std::mutex workersLock;
    std::condition_variable workersEnded;
    int workers = 0;

    // Disposes every registered request and waits for the workers.
    void DisposeAll() {
        std::vector<std::shared_ptr<WebRequest>> disposed;
        {
            std::lock_guard guard(lock);
            disposed.swap(requests);
        }
        engine::Log::Info("销毁下载线程个数：{}", disposed.size());
        for (auto& request : disposed) request->Dispose();
        // A stopped exchange ends within tens of milliseconds; only a callback
        // that is running can keep a worker longer.
        std::unique_lock workersGuard(workersLock);
        if (!workersEnded.wait_for(workersGuard, std::chrono::seconds(10),
                                   [&] { return workers == 0; }))
            engine::Log::Warning("{} web request workers still run", workers);
    }
    bool Idle() {
        std::scoped_lock guard(lock, workersLock);
        return requests.empty() && workers == 0;
    }
};

// The running engine's requests; none calls back once the engine has gone.
struct EngineRequests {
    std::shared_ptr<WebRequest::Registry> registry = std::make_shared<WebRequest::Registry>();
    ~EngineRequests() {
        if (!registry->Idle()) registry->DisposeAll();
    }
    static const std::shared_ptr<WebRequest::Registry>& Current() {
        return engine::Services::Current().objects().Get<EngineRequests>().registry;
    }
};

namespace {

// How a well-known status is named in the error line; others by their number.
std::string StatusName(int status) {
    switch (status) {
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 408:
            return "RequestTimeout";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 501:
            return "NotImplemented";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            return std::to_string(status);
    }
}

bool IsHttps(const std::string& url) {
    static constexpr std::string_view kScheme = "https";
    return url.size() >= kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char wanted, char seen) {
               return std::tolower((unsigned char)seen) == wanted;
           });
}

// The lowest priority, and a name that shows no secret (the system keeps 15 bytes).
void NameThisWorker(const std::string& name) {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
    ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace

WebRequest::WebRequest(std::string url, bool isGet, Callback callback,
                       std::shared_ptr<engine::HttpClient> client,
                       std::shared_ptr<Registry> registry)
    : url_(std::move(url)),
      isGet_(isGet),
      callback_(std::move(callback)),
      client_(std::move(client)),
      registry_(std::move(registry)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Create(const std::string& url, bool isGet,
                                               Callback callback) {
    std::shared_ptr<Registry> shared = EngineRequests::Current();
    Registry& r = *shared;
    std::lock_guard guard(r.lock);
    for (auto& other : r.requests) {
        if (other->url_ == url && other->tag_.empty()) {
            engine::Log::Info(framework::WithoutTokenAuth(url) +
                              (isGet ? "正在下载中，请不要重复载！检测是否有设置Tag"
                                     : "重复请求,如果有必要可以设置不同Tag"));
            return nullptr;
        }
    }
    std::shared_ptr<WebRequest> request(new WebRequest(
        url, isGet, std::move(callback), engine::Services::Current().http(), std::move(shared)));
    r.requests.push_back(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::DoGet(const std::string& url, Callback callback) {
    return Create(url, true, std::move(callback));
}

std::shared_ptr<WebRequest> WebRequest::DoPost(const std::string& url, Callback callback) {
    return Create(url, false, std::move(callback));
}

size_t WebRequest::RegisteredCount() {
    Registry& r = *EngineRequests::Current();
    std::lock_guard guard(r.lock);
    return r.requests.size();
}

void WebRequest::DisposeAll() { EngineRequests::Current()->DisposeAll(); }

void WebRequest::SetTag(const std::string& tag) {
    std::lock_guard guard(registry_->lock);  // the duplicate test reads tags under it
    tag_ = tag;
}

void WebRequest::AddPostParam(const std::string& key, const std::string& value) {
    std::lock_guard guard(lock_);
    for (auto& [name, _] : postParameters_)
        if (name == key) throw std::invalid_argument("post parameter already added: " + key);
    postParameters_.emplace_back(key, value);
}

std::string WebRequest::GetPostParamAsString() const {
    std::lock_guard guard(lock_);
    std::string body;
    for (auto& [name, value] : postParameters_) {
        if (!body.empty()) body += '&';
        body += framework::PercentEncode(name) + "=" + framework::PercentEncode(value);
    }
    return body;
}

std::vector<uint8_t> WebRequest::GetPostParamAsByte() const {
    const std::string body = GetPostParamAsString();
    return std::vector<uint8_t>(body.begin(), body.end());
}

void WebRequest::AddExtParam(const std::vector<std::any>& objects) {
    std::lock_guard guard(lock_);
    extParam_.insert(extParam_.end(), objects.begin(), objects.end());
}

std::any WebRequest::GetExtParam(size_t index) const {
    std::lock_guard guard(lock_);
    return index < extParam_.size() ? extParam_[index] : std::any();
}

std::optional<std::string> WebRequest::GetResponseText() const {
    std::lock_guard guard(lock_);
    if (hasError || data.empty()) return std::nullopt;
    return std::string(data.begin(), data.end());
}

void WebRequest::Start() {
    {
        std::lock_guard guard(lock_);
        if (started_ || hasDisposed_) return;
        started_ = true;
    }
    {
        std::lock_guard guard(registry_->workersLock);
        ++registry_->workers;
    }
    // Detached on purpose: the worker holds its request until it ends, and
    // DisposeAll waits for the count of workers to reach zero.
    std::thread([self = shared_from_this(), stop = stop_.get_token()]() mutable {
        NameThisWorker("TvHttpDwon-" + framework::WithoutTokenAuth(self->url_) + "-" + self->tag_);
        self->Run(stop);
        std::shared_ptr<Registry> r = self->registry_;
        self.reset();
        std::lock_guard guard(r->workersLock);
        --r->workers;
        r->workersEnded.notify_all();
    }).detach();
}

void WebRequest::Run(std::stop_token stop) {
    const std::string shownUrl = framework::WithoutTokenAuth(url_);
    engine::Log::Info("Request: " + shownUrl);
    if (!isGet_)
        engine::Log::Info("post参数:" + framework::WithoutTokenAuth(GetPostParamAsString()));

    Outcome outcome = Attempt(stop);
    for (int attempts = 1; outcome == Outcome::Retry && attempts < maxReConnTimes; ++attempts) {
        engine::Log::Info("第{}次重新请求", attempts);
        outcome = Attempt(stop);
    }
    if (outcome == Outcome::Stopped) {
        engine::Log::Info("线程被终止 tag:" + tag_ + " url:" + shownUrl);
        return;
    }
    Unregister();
    Callback callback;
    {
        std::lock_guard guard(lock_);
        if (hasDisposed_) return;
        callback = callback_;
    }
    if (callback) callback(*this);
}

WebRequest::Outcome WebRequest::Attempt(const std::stop_token& stop) {
    engine::HttpRequest request;
    request.url = url_;
    request.method = isGet_ ? "GET" : "POST";
    request.headers = {{"Content-Type", isGet_ ? contentType : "application/x-www-form-urlencoded"},
                       {"Cache-Control", "no-cache"},
                       {"Pragma", "no-cache"},
                       {"Connection", "close"}};
    if (!isGet_) request.body = GetPostParamAsString();
    request.responseTimeout = std::chrono::milliseconds(timeOutReq);
    request.readTimeout = std::chrono::milliseconds(timeOutRes);
    request.useProxy = false;
    request.http10 = IsHttps(url_);
    {
        std::lock_guard guard(lock_);
        hasError = false;
    }

    const engine::HttpResponse response = client_->Perform(request, stop);
    if (stop.stop_requested()) return Outcome::Stopped;

    std::lock_guard guard(lock_);
    maxLength = response.contentLength;
    resContentType = response.contentType;
    if (response.answered() && response.status < 400) {
        data.assign(response.body.begin(), response.body.end());
        engine::Log::Info("Success: " + framework::WithoutTokenAuth(url_));
        return Outcome::Done;
    }
    hasError = true;
    if (response.answered()) {
        engine::Log::Error("response.StatusCode=" + StatusName(response.status) +
                           ",response.StatusDescription=" + response.reason);
        return Outcome::Done;
    }
    if (response.status != 0) {
        // The answer came and its body broke off or stalled: a failure of input.
        engine::Log::Error(framework::WithoutTokenAuth(response.error));
        return Outcome::Done;
    }
    return response.failure == engine::HttpFailure::Timeout ? Outcome::Retry : Outcome::Done;
}

void WebRequest::Dispose() {
    engine::Log::Info("Dispose tag:" + tag_ + " url:" + framework::WithoutTokenAuth(url_));
    {
        std::lock_guard guard(lock_);
        if (hasDisposed_) return;
        hasDisposed_ = true;
        postParameters_.clear();
        extParam_.clear();
        callback_ = nullptr;
        data.clear();
    }
    stop_.request_stop();
    Unregister();
}

void WebRequest::Unregister() {
    std::lock_guard guard(registry_->lock);
    std::erase_if(registry_->requests,
                  [this](const auto& request) { return request.get() == this; });
}
