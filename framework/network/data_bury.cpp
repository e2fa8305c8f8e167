/*
 * Builds tracking addresses from a fixed prefix and an ordered table of parameters, and sends each
 * as a GET request. The setters and the Track methods write to that one table; Send then adds a
 * random number and joins the entries to the prefix. Values stay as plain text in the table and
 * are encoded only while the address is built. Order matters for the user id: it must be set
 * before SetForcedVisitorId gets an empty text, which hashes the id stored at that moment.
 */
#include "framework/network/data_bury.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/network/deployment_settings.h"
#include "framework/network/url_text.h"
#include "framework/network/web_request.h"

namespace {

// Empty text counts as blank too, because all_of is true over nothing. Taking unsigned char keeps
// isspace defined for bytes above 127, as in UTF-8 text.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

DataBury::DataBury()
    : DataBury(DeploymentSettings::Current().analyticsUrl,
               DeploymentSettings::Current().analyticsSiteId) {}

DataBury::DataBury(std::string url, std::string siteId)
    : prefix_(url + "/piwik.php?idsite=" + framework::PercentEncode(siteId)) {
    // Taken once, at construction: later reports repeat this same second unless "_idts" is
    // replaced.
    const auto now = std::chrono::system_clock::now();
    AddOrUpdateParam(
        "_idts",
        std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()));
    AddOrUpdateParam("rec", "1");
    AddOrUpdateParam("apiv", "1");
}

void DataBury::TrackEvent(std::string_view category, std::string_view action, std::string_view name,
                          std::string_view value) {
    // Both checks come before the first write, so a rejected event leaves the table as it was.
    if (IsBlank(category))
        throw std::invalid_argument(
            "category: You must specify an Event Category name (Music, Videos, Games...).");
    if (IsBlank(action))
        throw std::invalid_argument(
            "action: You must specify an Event action (click, view, add...).");
    AddOrUpdateParam("e_c", category);
    AddOrUpdateParam("e_a", action);
    if (!IsBlank(name)) AddOrUpdateParam("e_n", name);
    if (!IsBlank(value)) AddOrUpdateParam("e_v", value);
    Send();
}

void DataBury::TrackPageView(std::string_view page) {
    AddOrUpdateParam("action_name", page);
    Send();
}

void DataBury::SetIp(std::string_view ip) { AddOrUpdateParam("cip", ip); }
void DataBury::SetUserId(std::string_view userId) { AddOrUpdateParam("uid", userId); }

void DataBury::SetForcedDatetime(std::chrono::system_clock::time_point dateTime) {
    // UTC by hand: fmt writes a system_clock time in the machine's zone.
    using namespace std::chrono;
    // floor rounds towards the past even before 1970, which keeps the time of day from going
    // negative: one second before the epoch gives 1969-12-31 23:59:59.
    const auto second = floor<seconds>(dateTime);
    const auto day = floor<days>(second);
    const year_month_day date(day);
    const hh_mm_ss time(second - day);
    AddOrUpdateParam("cdt",
                     fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()),
                                 unsigned(date.month()), unsigned(date.day()), time.hours().count(),
                                 time.minutes().count(), time.seconds().count()));
}

void DataBury::SetForcedNewVisit(bool forcedNewVisit) {
    if (forcedNewVisit)
        AddOrUpdateParam("new_visit", "1");
    else
        RemoveParam("new_visit");
}

void DataBury::SetTokenAuth(std::string_view tokenAuth) {
    AddOrUpdateParam("token_auth", tokenAuth);
}

void DataBury::SetForcedVisitorId(std::string_view forcedVisitorId) {
    // "cid" and "_id" exclude each other, so each branch removes the other's key before setting
    // its own.
    if (forcedVisitorId.empty()) {
        RemoveParam("cid");
        AddOrUpdateParam("_id", GetUserIdHashed());
    } else {
        RemoveParam("_id");
        AddOrUpdateParam("cid", forcedVisitorId);
    }
}

void DataBury::AddPageURL(std::string_view url) { AddOrUpdateParam("url", url); }
void DataBury::AddReferrerUrl(std::string_view url) { AddOrUpdateParam("urlref", url); }

void DataBury::AddPageCharset(std::string_view pageCharset) {
    if (pageCharset.empty() || pageCharset == DEFAULT_CHARSET)
        RemoveParam("cs");
    else
        AddOrUpdateParam("cs", pageCharset);
}

// Keeps each key unique. A replaced value stays at its old place, so the order of the address does
// not change.
void DataBury::AddOrUpdateParam(std::string_view key, std::string_view value) {
    for (auto& [name, old] : paramDic) {
        if (name == key) {
            old = value;
            return;
        }
    }
    paramDic.emplace_back(key, value);
}

void DataBury::RemoveParam(std::string_view key) {
    std::erase_if(paramDic, [&](const auto& p) { return p.first == key; });
}

// The pointer leads into the table and holds only until an entry is added or removed.
const std::string* DataBury::Find(std::string_view key) const {
    for (auto& [name, value] : paramDic)
        if (name == key) return &value;
    return nullptr;
}

std::string DataBury::GetUserIdHashed() const {
    const std::string* uid = Find("uid");
    const std::string text = uid ? *uid : std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    // Two digits per byte: the 20 bytes of a SHA-1 give 40 digits, and the 16 kept are its first 8
    // bytes.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex.substr(0, 16);
}

void DataBury::Send() {
    // Replaced on each report and padded to six digits, so 42 is sent as "000042".
    AddOrUpdateParam("r",
                     fmt::format("{:06d}", std::uniform_int_distribution<int>(0, 999999)(random_)));
    std::string address = prefix_;
    // Only the values are encoded; a key goes into the address as it stands.
    for (auto& [name, value] : paramDic)
        address += "&" + name + "=" + framework::PercentEncode(value);
    if (auto request = WebRequest::DoGet(address, nullptr)) request->Start();
}
