#pragma once
// Consent to the user agreements. The versions and page addresses of the
// user-service and privacy agreements come from the account server; consent
// and what the server last said are kept in the player preferences.
//
// The addresses come from the server's answer, so they are outside input:
// only https addresses on the configured account server's host are stored or
// opened. Without an account server (no deployment settings) nothing is asked,
// and the answer is a failure.
#include <functional>
#include <string>

#include "framework/core/singleton.h"

class ProtocolManager : public Singleton<ProtocolManager> {
  public:
    static constexpr const char* AGREE_KEY = "AgreeWithProtocol";
    static constexpr const char* USER_SERVICE_VERSION_KEY = "UserServiceProtocolVersion";
    static constexpr const char* USER_SERVICE_URL_KEY = "UserServiceProtocolURL";
    static constexpr const char* PRIVACY_VERSION_KEY = "PrivacyProtocolVersion";
    static constexpr const char* PRIVACY_URL_KEY = "PrivacyProtocolURL";
    // The default pages, on the account server's host.
    static constexpr const char* userServiceProtocolURL = "/agreements/user_agreement.html";
    static constexpr const char* privacyProtocolURL = "/agreements/user_privacy_agreement.html";
    static constexpr const char* childrenPrivacyProtocolURL = "/agreements/privacy-children.html";

    using Success = std::function<void(const std::string& text)>;
    using Failure = std::function<void(const std::string& text, const std::string& message)>;

    // Asks the server for the agreements' versions; answered on a later frame.
    void GetRemoteProtocolData(Success successCB, Failure failureCB);

    bool IsUserAgreed() const;
    void SetUsersAgreement(bool agree);
    int GetUserServiceProtocolVersion() const;
    int GetUserPrivacyProtocolVersion() const;
    // An address that is not allowed (see above) is logged and not stored; the version is.
    void UpdateUserServiceProtocol(const std::string& url, int version);
    void UpdatePrivacyProtocol(const std::string& url, int version);
    std::string GetUserServiceProtocolURL() const;
    std::string GetPrivacyProtocolURL() const;
    std::string GetChildrenPrivacyProtocolURL() const;

    // Reads the server's answer, stores the versions and addresses that
    // differ, and tells whether the consent dialog must show: when consent was
    // never given or a version changed. An answer that does not read changes
    // nothing and is logged; then the dialog shows only without consent.
    bool UpdateProtocol(const std::string& answer);

    // Whether url may be opened: https on the account server's host.
    static bool IsAllowedAddress(const std::string& url);
    // "https://" + the account server's host + path; empty without a server.
    static std::string OnAccountHost(const std::string& path);
};
