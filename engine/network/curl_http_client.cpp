/*
 * Runs one blocking HTTP exchange per Perform call on libcurl's multi interface, so that the
 * waiting loop can look at the stop request and two time-outs between short polls. Perform sets
 * the options, then libcurl calls Exchange::Header and Exchange::Body from inside
 * curl_multi_perform, on the same thread. Both callbacks fill one Exchange on Perform's stack, and
 * its headersDone and lastActivity tell the loop which time-out applies. At the end a failure
 * found by the loop goes before libcurl's own result code, which is otherwise mapped to an
 * HttpFailure.
 */
#include "engine/network/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting exchange looks at its stop request and its time-outs.
constexpr int kPollMilliseconds = 20;
// The most of an error answer's body kept when a receiver takes the bodies of
// successful ones: enough for a message, not a way to fill the memory.
constexpr size_t kErrorBodyLimit = 1 << 20;

// prefix is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char seen) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the cast. Only text is lowered, so a capital in prefix could not match.
               return std::tolower(static_cast<unsigned char>(seen)) == wanted;
           });
}

bool IsHttpAddress(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

// The result points into the caller's text and must not outlive it; blank text gives an empty
// view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Other 3xx codes, such as 304, count as final answers.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One exchange's state, seen by libcurl's callbacks on the performing thread.
struct Exchange {
    const HttpRequest& request;
    const HttpBodyReceiver& receiver;
    HttpResponse response;
    // A redirect status without this field leads nowhere, so it is taken as the final answer.
    bool hasLocation = false;
    bool headersDone = false;  // the final answer's headers are in
    bool stoppedAfterHeaders = false;
    bool receiverRefused = false;
    // The read time-out counts from here.
    Clock::time_point lastActivity = Clock::now();

    void OnStatusLine(std::string_view line) {
        // "HTTP/1.1 404 Not Found": every answer of a redirect chain starts anew.
        response.status = 0;
        response.reason.clear();
        response.contentLength = -1;
        response.contentType.clear();
        response.body.clear();
        hasLocation = false;
        const size_t codeStart = line.find(' ');
        if (codeStart == line.npos) return;
        std::string_view rest = line.substr(codeStart + 1);
        // For "HTTP/1.1 404 Not Found" rest is "404 Not Found": parsing stops at the space with
        // 404, and the reason becomes "Not Found". "HTTP/2 200" has no second space, so its reason
        // stays empty. Without a number the status stays 0.
        std::from_chars(rest.data(), rest.data() + rest.size(), response.status);
        const size_t reasonStart = rest.find(' ');
        if (reasonStart != rest.npos) response.reason = Trim(rest.substr(reasonStart + 1));
    }

    void OnField(std::string_view line) {
        const size_t colon = line.find(':');
        if (colon == line.npos) return;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        auto is = [&](std::string_view wanted) {
            // Equal lengths turn the prefix test into a test of the whole name; wanted must be in
            // lower case.
            return name.size() == wanted.size() && StartsWithNoCase(name, wanted);
        };
        if (is("content-length")) {
            int64_t length = -1;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // A length that is negative, not a number or too large for int64_t reads as -1, as if
            // none had been announced.
            response.contentLength = (error == std::errc() && length >= 0) ? length : -1;
        } else if (is("content-type")) {
            response.contentType = value;
        } else if (is("location")) {
            hasLocation = true;
        }
    }

    // False ends the exchange (headers only wanted).
    bool OnHeadersEnd() {
        // The early returns leave headersDone false, so the response time-out goes on running
        // across interim answers and redirects instead of starting afresh for each.
        const int status = response.status;
        if (status >= 100 && status < 200) return true;      // an interim answer
        if (IsRedirect(status) && hasLocation) return true;  // followed to the next one
        headersDone = true;
        // Without this, the time spent waiting for the headers would count against the body's read
        // time-out.
        lastActivity = Clock::now();
        if (!request.headersOnly) return true;
        stoppedAfterHeaders = true;
        return false;
    }

    // libcurl passes one whole header line per call, without a terminating null. Returning
    // anything but length makes it abort the transfer, which is how a false from OnHeadersEnd ends
    // the exchange.
    static size_t Header(char* data, size_t size, size_t count, void* self) {
        auto& x = *static_cast<Exchange*>(self);
        const size_t length = size * count;
        const std::string_view line(data, length);
        if (line.starts_with("HTTP/"))
            x.OnStatusLine(Trim(line));
        else if (Trim(line).empty())
            return x.OnHeadersEnd() ? length : 0;
        else
            x.OnField(line);
        return length;
    }

    static size_t Body(char* data, size_t size, size_t count, void* self) {
        auto& x = *static_cast<Exchange*>(self);
        const size_t length = size * count;
        // failure is still None while the transfer runs, so succeeded() depends on the status
        // alone here.
        if (x.receiver && x.response.succeeded()) {
            if (!x.receiver(std::string_view(data, length))) {
                x.receiverRefused = true;
                return 0;
            }
        } else if (!x.receiver || x.response.body.size() < kErrorBodyLimit) {
            // The limit is tested before appending, so an error body may pass it by up to one
            // piece. With no receiver there is no limit.
            x.response.body.append(data, length);
        }
        // Counted after the receiver returns: a receiver that holds the body
        // back (a paused download) is not a silent server.
        x.lastActivity = Clock::now();
        return length;
    }
};

// Codes not listed, such as CURLE_TOO_MANY_REDIRECTS, become Transfer.
HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpFailure::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpFailure::BadAddress;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpFailure::Tls;
        default:
            return HttpFailure::Transfer;
    }
}

// With these deleters every return from Perform frees its libcurl objects, the early ones
// included.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

HttpResponse Failed(HttpFailure failure, std::string error) {
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) {
    // Once per process, before any handle; never undone (handles may live
    // until the process ends).
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::Perform(const HttpRequest& request, std::stop_token stop,
                                     const HttpBodyReceiver& receiver) {
    // libcurl guesses a scheme when an address has none, so the check has to come before it sees
    // the address.
    if (!IsHttpAddress(request.url))
        return Failed(HttpFailure::BadAddress, "not an http or https address: " + request.url);

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return Failed(HttpFailure::Transfer, "cannot set up the HTTP exchange");
    CURL* h = easy.get();

    Exchange x{request, receiver, {}};
    // Starts empty, so that the end of Perform can tell whether libcurl wrote a detailed message.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check above sees only the first address; this holds redirect targets to the same
    // schemes.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its time-outs, which would not suit Perform running on
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // CURL_BLOB_COPY has libcurl copy the text, so this local struct is needed only for the call
    // below.
    curl_blob authorities{options_.certificateAuthorities.data(),
                          options_.certificateAuthorities.size(), CURL_BLOB_COPY};
    if (!options_.certificateAuthorities.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &authorities);
    // libcurl reads proxies from environment variables such as https_proxy by itself, so the first
    // branch only names the hosts that go direct.
    if (request.useProxy)
        curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    else
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    if (request.http10) curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    // Limits connecting alone; the loop applies the same limit to connecting, sending and headers
    // together.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.responseTimeout.count()));

    if (request.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // This option replaces only the method's name; the POST options below still send the body.
        if (request.method != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        // libcurl keeps this pointer without copying, so request.body must stay unchanged until
        // the exchange ends. The explicit size lets a body contain null bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    }

    // No "100 continue" handshake before a body: the server answers the whole request.
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    // Appending to a list that exists keeps its head, so the owner stays valid.
    for (auto& [name, value] : request.headers)
        if (!headers || !curl_slist_append(headers.get(), (name + ": " + value).c_str()))
            return Failed(HttpFailure::Transfer, "cannot set up the HTTP exchange");
    // The list is not copied either; headers has to live through the loop.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Exchange::Header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Exchange::Body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &x);

    curl_multi_add_handle(multi.get(), h);
    HttpFailure own = HttpFailure::None;  // a failure found by this loop, not by libcurl
    std::string ownError;
    const auto started = Clock::now();
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            own = HttpFailure::Transfer;
            ownError = "the HTTP exchange failed";
            break;
        }
        // Tested before the stop request and the time-outs, so a transfer that ended in this pass
        // keeps its own result.
        if (running == 0) break;
        const auto now = Clock::now();
        if (stop.stop_requested()) {
            own = HttpFailure::Stopped;
            ownError = "stopped before the exchange ended";
            break;
        }
        // Measured from the start, so headers that trickle in do not extend it.
        if (!x.headersDone && now - started > request.responseTimeout) {
            own = HttpFailure::Timeout;
            ownError =
                "no answer within " + std::to_string(request.responseTimeout.count()) + " ms";
            break;
        }
        // With a readTimeout of 300000 ms and the last piece 10 s in, the exchange ends about 310
        // s in.
        if (x.headersDone && now - x.lastActivity > request.readTimeout) {
            own = HttpFailure::Timeout;
            ownError = "the body stalled for more than " +
                       std::to_string(request.readTimeout.count()) + " ms";
            break;
        }
        // Returns early when a socket is ready, otherwise after 20 ms, which bounds how late a
        // stop request is noticed unless a receiver blocks.
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }

    // Stays CURLE_OK when the loop abandoned a running transfer, so own must be tested first.
    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;
    // multi is declared after easy and so destroyed before it; the two are detached first.
    curl_multi_remove_handle(multi.get(), h);

    // Whatever arrived before a failure, such as the status or part of the body, stays in the
    // response.
    HttpResponse response = std::move(x.response);
    if (own != HttpFailure::None) {
        response.failure = own;
        response.error = ownError;
    } else if (code == CURLE_WRITE_ERROR && x.stoppedAfterHeaders) {
        // Both callbacks abort in a way libcurl reports as CURLE_WRITE_ERROR; only the flags tell
        // this planned end from a refusal.
        response.failure = HttpFailure::None;
    } else if (code == CURLE_WRITE_ERROR && x.receiverRefused) {
        response.failure = HttpFailure::Stopped;
        response.error = "the receiver refused the rest of the body";
    } else {
        // A 404 still gives CURLE_OK and thus None, as libcurl is not told to fail on error
        // statuses.
        response.failure = FailureOf(code);
        if (code != CURLE_OK) response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace engine
