/*
 * Names the failures, runs exchanges on worker threads and offers a client that refuses every
 * exchange. Start shares a State with its worker, which stores the response and then sets done; a
 * poller must see done before reading the response. Destroying the operation requests a stop and
 * joins the thread.
 */
#include "engine/network/http_client.h"

namespace engine {

const char* ToString(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "none";
        case HttpFailure::BadAddress:
            return "bad address";
        case HttpFailure::Connect:
            return "cannot connect";
        case HttpFailure::Tls:
            return "TLS failure";
        case HttpFailure::Timeout:
            return "timed out";
        case HttpFailure::Stopped:
            return "stopped";
        case HttpFailure::Transfer:
            return "transfer failed";
    }
    return "unknown";
}

std::shared_ptr<HttpOperation> HttpClient::Start(HttpRequest request) {
    // std::make_shared could not reach the private constructor.
    std::shared_ptr<HttpOperation> operation(new HttpOperation());
    // The worker holds the client and the state, never the operation, so the
    // operation's owner alone decides when it ends (and joins its thread).
    operation->worker_ = std::jthread([client = shared_from_this(), state = operation->state_,
                                       request = std::move(request)](std::stop_token stop) {
        state->response = client->Perform(request, stop);
        // Pairs with the acquire load in isDone: whoever sees true also sees the complete
        // response.
        state->done.store(true, std::memory_order_release);
    });
    return operation;
}

HttpOperation::~HttpOperation() {
    // Without the request, the join would wait for the exchange to run its full course.
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

HttpResponse OfflineHttpClient::Perform(const HttpRequest& request, std::stop_token,
                                        const HttpBodyReceiver&) {
    HttpResponse response;
    response.failure = HttpFailure::Connect;
    response.error = "no network: " + request.url + " was not requested";
    return response;
}

}  // namespace engine
