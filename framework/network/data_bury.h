#pragma once
// The analytics tracker: page views and events reported to an analytics
// server over its HTTP tracking protocol, each report a fire-and-forget GET
// on a WebRequest. The parameters set stay in the table and go with every
// later report until replaced or removed. Used from one thread at a time.
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/singleton.h"

class DataBury : public Zorvat::Common::SingletonWithoutMono<DataBury> {
  public:
    static inline const std::string DEFAULT_CHARSET = "utf-8";

    // A tracker reporting to url (scheme and host) under siteId; the process's
    // one (Instance) takes the installed deployment settings.
    DataBury(std::string url, std::string siteId);

    // category and action must hold more than white space (std::invalid_argument
    // otherwise, and nothing is sent); name and value go along when not blank.
    void TrackEvent(std::string_view category, std::string_view action, std::string_view name = {},
                    std::string_view value = {});
    void TrackPageView(std::string_view page);

    // Setters of the parameters; none of them sends.
    void SetIp(std::string_view ip);
    void SetUserId(std::string_view userId);
    void SetForcedDatetime(std::chrono::system_clock::time_point dateTime);
    void SetForcedNewVisit(bool forcedNewVisit);
    void SetTokenAuth(std::string_view tokenAuth);
    // Empty: the visitor is named by GetUserIdHashed() instead.
    void SetForcedVisitorId(std::string_view forcedVisitorId);
    void AddPageURL(std::string_view url);
    void AddReferrerUrl(std::string_view url);
    // Empty or "utf-8" removes the parameter.
    void AddPageCharset(std::string_view pageCharset);
    void AddOrUpdateParam(std::string_view key, std::string_view value);
    void RemoveParam(std::string_view key);

    // The first 16 hexadecimal digits of the SHA-1 of "uid" (the empty text without one).
    std::string GetUserIdHashed() const;

  private:
    friend class Zorvat::Common::SingletonWithoutMono<DataBury>;
    DataBury();

    const std::string* Find(std::string_view key) const;
    void Send();

    std::string prefix_;
    std::vector<std::pair<std::string, std::string>> paramDic;  // in the order first set
    std::mt19937 random_{std::random_device{}()};
};
