#pragma once
// Where the app's network services send their requests: the account server,
// the analytics server and the server of the interactive lessons' files. A
// deployment sets them in "settings.json" in the data folder, or in
// environment variables, which take precedence:
//
//   {"API": {"DOMAIN": "https://accounts.example.org", "PID": "AB12CD34"},
//    "analytics": {"URL": "https://stats.example.org", "SITE_ID": "7"},
//    "lessons": {"SERVER": "https://lessons.example.org"}}
//
//   STORYSTAGE_API_DOMAIN, STORYSTAGE_API_PID,
//   STORYSTAGE_ANALYTICS_URL, STORYSTAGE_ANALYTICS_SITE_ID,
//   STORYSTAGE_LESSON_SERVER
//
// With none set, every address is empty: no request can leave the machine,
// and the callers receive their failure answers.
#include <filesystem>
#include <functional>
#include <string>

struct DeploymentSettings {
    std::string apiDomain;  // scheme and host, no trailing "/"
    std::string apiPid;
    std::string analyticsUrl;  // scheme and host, no trailing "/"
    std::string analyticsSiteId;
    std::string lessonServer;  // scheme and host, no trailing "/"

    // Reads dataDir/"settings.json" (a missing file is no error; a damaged one
    // is logged and ignored), then the variables that getVariable finds.
    using VariableReader = std::function<const char*(const char*)>;
    static DeploymentSettings Load(const std::filesystem::path& dataDir,
                                   const VariableReader& getVariable);
    static DeploymentSettings Load(const std::filesystem::path& dataDir);

    // The running engine's settings in force, empty until the start-up installs
    // them. Main thread.
    static const DeploymentSettings& Current();
    static void Install(DeploymentSettings settings);
};
