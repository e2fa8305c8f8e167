#pragma once
// The account server's client: JSON over HTTPS, one asynchronous request per
// call, answered on a later frame on the main thread. Scene-bound: requests
// still in flight when the scene ends are dropped and call nobody.
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/network/http_client.h"
#include "framework/core/singleton.h"

// The account server's address and the product's identifier (deployment
// settings, empty when none is installed), and the one path the app uses.
class API {
  public:
    static const std::string& PID();
    static const std::string& DOMAIN();
    static inline const std::string PROTOCOL_LIST_URL = "/wespa/v3/app/accounts/protocol/list";
};

class HttpHelper : public Singleton<HttpHelper> {
  public:
    using Success = std::function<void(const std::string& text)>;
    using Failure = std::function<void(const std::string& text, const std::string& message)>;

    // The time an answer may take, and its body may stall; 60 s unless changed.
    std::chrono::milliseconds timeout{60000};

    // Sends formData's JSON text to API::DOMAIN() + url. On success, success
    // gets the answer's text as it came; on a network failure or an error
    // status, failure gets the text and the answer's "message" (or "请求失败").
    // Either handler may be empty; needLoading is not read.
    void POST(const std::string& url, const nlohmann::json& formData, bool needLoading,
              Success success, Failure failure);
    void GET(const std::string& url, bool needLoading, Success success, Failure failure);

    size_t PendingRequests() const { return pending_.size(); }

  protected:
    // Hands each finished request's answer to its handlers.
    void Update() override;

  private:
    struct Pending {
        std::shared_ptr<engine::HttpOperation> operation;
        Success success;
        Failure failure;
    };
    void Send(engine::HttpRequest request, Success success, Failure failure);
    static void Answer(const engine::HttpResponse& response, const Success& success,
                       const Failure& failure);

    std::vector<Pending> pending_;
};
