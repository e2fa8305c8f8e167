#pragma once
// The HTTP client on libcurl. Each exchange has a handle of its own, so one
// client serves any number of threads at once; a connection is never reused.
// Redirects are followed (at most 10, to http or https addresses only).
#include <string>

#include "engine/network/http_client.h"

namespace engine {

class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        // PEM text of the certificate authorities to trust in place of the
        // system's store; empty trusts the system's. Verification itself is
        // never switched off.
        std::string certificateAuthorities;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);

    HttpResponse Perform(const HttpRequest& request, std::stop_token stop = {},
                         const HttpBodyReceiver& receiver = {}) override;

  private:
    Options options_;
};

}  // namespace engine
