/*
 * Asks the account server for the agreement versions, stores what changed in the player
 * preferences and decides whether consent must be asked for. GetRemoteProtocolData hands the
 * answer to the caller's callback and stores nothing itself; UpdateProtocol is the method that
 * reads such an answer. Both the check before an address is stored and the building of the default
 * pages rest on the host that HostOf cuts out of the configured domain.
 */
#include "screens/lobby/protocol_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/network/deployment_settings.h"
#include "framework/network/http_helper.h"

namespace {

// The host of a "scheme://host[:port][/...]" address, or nothing.
std::string HostOf(const std::string& url, const std::string& scheme) {
    const std::string prefix = scheme + "://";
    if (url.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string rest = url.substr(prefix.size());
    // From "host:8443/a?b" this keeps "host:8443", and the return below cuts it to "host"; without
    // any of the three marks the whole rest is the authority.
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // In "user:pw@host" the cut at the colon would give "user" as the host, so such an address
    // yields nothing.
    if (authority.find('@') != std::string::npos) return {};  // no user part
    return authority.substr(0, authority.find(':'));
}

std::string AccountHost() {
    const std::string& domain = DeploymentSettings::Current().apiDomain;
    std::string host = HostOf(domain, "https");
    return host.empty() ? HostOf(domain, "http") : host;
}

}  // namespace

bool ProtocolManager::IsAllowedAddress(const std::string& url) {
    const std::string host = AccountHost();
    // Without the empty test, an unset server and an unreadable url would both give an empty host
    // and compare equal. Ports play no part, as HostOf drops them.
    return !host.empty() && HostOf(url, "https") == host;
}

std::string ProtocolManager::OnAccountHost(const std::string& path) {
    const std::string host = AccountHost();
    return host.empty() ? std::string() : "https://" + host + path;
}

void ProtocolManager::GetRemoteProtocolData(Success successCB, Failure failureCB) {
    const nlohmann::json body = {{"pid", API::PID()},
                                 {"codeList", {"userserviceProtocol", "privacyProtocol"}}};
    HttpHelper::GetInstance()->POST(API::PROTOCOL_LIST_URL, body, false, std::move(successCB),
                                    std::move(failureCB));
}

bool ProtocolManager::IsUserAgreed() const { return PlayerPrefsTool::GetBool(AGREE_KEY); }

void ProtocolManager::SetUsersAgreement(bool agree) { PlayerPrefsTool::SetBool(AGREE_KEY, agree); }

int ProtocolManager::GetUserServiceProtocolVersion() const {
    return PlayerPrefsTool::GetInt(USER_SERVICE_VERSION_KEY, 0);
}

int ProtocolManager::GetUserPrivacyProtocolVersion() const {
    return PlayerPrefsTool::GetInt(PRIVACY_VERSION_KEY, 0);
}

namespace {
void StoreProtocol(const char* urlKey, const char* versionKey, const std::string& url,
                   int version) {
    // The version is stored even when the address is refused, so the same version does not prompt
    // again at the next answer. A refused or empty address leaves the earlier stored one, or else
    // the default page, in use.
    PlayerPrefsTool::SetInt(versionKey, version);
    if (ProtocolManager::IsAllowedAddress(url))
        PlayerPrefsTool::SetString(urlKey, url);
    else
        engine::Log::Warning("The agreement address \"{}\" is not on the account server; not kept",
                             url);
}
}  // namespace

void ProtocolManager::UpdateUserServiceProtocol(const std::string& url, int version) {
    StoreProtocol(USER_SERVICE_URL_KEY, USER_SERVICE_VERSION_KEY, url, version);
}

void ProtocolManager::UpdatePrivacyProtocol(const std::string& url, int version) {
    StoreProtocol(PRIVACY_URL_KEY, PRIVACY_VERSION_KEY, url, version);
}

std::string ProtocolManager::GetUserServiceProtocolURL() const {
    return PlayerPrefsTool::GetString(USER_SERVICE_URL_KEY, OnAccountHost(userServiceProtocolURL));
}

std::string ProtocolManager::GetPrivacyProtocolURL() const {
    return PlayerPrefsTool::GetString(PRIVACY_URL_KEY, OnAccountHost(privacyProtocolURL));
}

std::string ProtocolManager::GetChildrenPrivacyProtocolURL() const {
    return OnAccountHost(childrenPrivacyProtocolURL);
}

bool ProtocolManager::UpdateProtocol(const std::string& answer) {
    bool show = !IsUserAgreed();
    // With exceptions turned off, unreadable text gives a discarded value, which fails the
    // is_object test below instead of throwing.
    const nlohmann::json data = nlohmann::json::parse(answer, nullptr, false);
    const nlohmann::json* list = nullptr;
    if (data.is_object() && data.contains("protocolList") && data["protocolList"].is_array())
        list = &data["protocolList"];
    if (!list) {
        engine::Log::Error("The account server's agreement answer does not read: {}",
                           answer.substr(0, 200));
        return show;
    }
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) continue;
        const auto code = item.find("protocolCode");
        const auto address = item.find("protocolAddress");
        const auto latest = item.find("latestProtocol");
        if (code == item.end() || !code->is_string() || latest == item.end() ||
            !latest->is_number_integer())
            continue;
        const std::string url =
            address != item.end() && address->is_string() ? address->get<std::string>() : "";
        const int version = latest->get<int>();
        // Any difference counts, a lower number too. With version 3 stored, an answer of 3 changes
        // nothing, even with a new address, while 4 is stored and shows the dialog. Nothing stored
        // reads as 0.
        if (*code == "userserviceProtocol" && GetUserServiceProtocolVersion() != version) {
            UpdateUserServiceProtocol(url, version);
            show = true;
        } else if (*code == "privacyProtocol" && GetUserPrivacyProtocolVersion() != version) {
            UpdatePrivacyProtocol(url, version);
            show = true;
        }
    }
    return show;
}
