/*
 * Sends requests to the account server and answers them by polling. POST and GET build a request,
 * Send starts it and stores it with its handlers, and Update passes finished ones to Answer, which
 * picks the handler. Handlers run only inside Update, so without regular calls to it no request is
 * ever answered.
 */
#include "framework/network/http_helper.h"

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "framework/network/deployment_settings.h"

const std::string& API::PID() { return DeploymentSettings::Current().apiPid; }
const std::string& API::DOMAIN() { return DeploymentSettings::Current().apiDomain; }

void HttpHelper::POST(const std::string& url, const nlohmann::json& formData, bool, Success success,
                      Failure failure) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = API::DOMAIN() + url;
    request.body = formData.dump();  // UTF-8, sent as it is
    request.headers = {{"Content-Type", "application/json"}};
    Send(std::move(request), std::move(success), std::move(failure));
}

void HttpHelper::GET(const std::string& url, bool, Success success, Failure failure) {
    engine::HttpRequest request;
    request.url = API::DOMAIN() + url;
    Send(std::move(request), std::move(success), std::move(failure));
}

void HttpHelper::Send(engine::HttpRequest request, Success success, Failure failure) {
    // Read at sending time: a changed timeout applies to later requests, not to those under way.
    request.responseTimeout = timeout;
    request.readTimeout = timeout;
    auto operation = engine::Services::Current().http()->Start(std::move(request));
    pending_.push_back({std::move(operation), std::move(success), std::move(failure)});
}

void HttpHelper::Update() {
    // Finished requests leave the list before any handler runs: a handler may
    // send again, or throw.
    std::vector<Pending> finished;
    std::erase_if(pending_, [&](Pending& p) {
        if (!p.operation->isDone()) return false;
        // Moving the entry out keeps its operation, and so the response, alive until the handlers
        // have run.
        finished.push_back(std::move(p));
        return true;
    });
    for (const Pending& p : finished) Answer(p.operation->response(), p.success, p.failure);
}

void HttpHelper::Answer(const engine::HttpResponse& response, const Success& success,
                        const Failure& failure) {
    const std::string& text = response.body;
    // A status below 400 is enough, so 302 counts as success and 404 as failure; an exchange
    // without an answer fails whatever its status.
    if (response.answered() && response.status < 400) {
        if (success) success(text);
        return;
    }
    if (!failure) return;
    std::string message = "请求失败";
    // Parsing without exceptions lets an empty or non-JSON body pass through as a non-object, and
    // the default message stands.
    const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_object()) {
        const auto code = body.find("error_code");
        if (code != body.end())
            engine::Log::Info(code->is_string() ? code->get<std::string>() : code->dump());
        // A body of {"message": "busy"} gives busy; a value that is not text is passed on as JSON,
        // so 42 gives "42".
        const auto found = body.find("message");
        if (found != body.end())
            message = found->is_string() ? found->get<std::string>() : found->dump();
    }
    failure(text, message);
}
