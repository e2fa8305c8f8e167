/*
 * Loads the settings in layers, first the file and then the environment, each writing straight
 * into the fields of one struct that starts out empty. An absent or unusable entry therefore
 * leaves what the layer before it set. Install puts a loaded struct in force, and Current reads it
 * back.
 */
#include "framework/network/deployment_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/files/file_util.h"

namespace {

// Current and Install both go through here, so they need the engine's current services to exist.
DeploymentSettings& Installed() {
    return engine::Services::Current().objects().Get<DeploymentSettings>();
}

// A value of the wrong type costs only its own key: the field keeps its content and the other keys
// are still read.
void ReadText(const nlohmann::json& section, const char* key, std::string& into) {
    auto found = section.find(key);
    if (found == section.end()) return;
    if (found->is_string())
        into = found->get<std::string>();
    else
        engine::Log::Error("settings.json: \"{}\" is not a text; ignored", key);
}

void ReadSection(const nlohmann::json& root, const char* name,
                 std::initializer_list<std::pair<const char*, std::string*>> keys) {
    auto section = root.find(name);
    if (section == root.end()) return;
    if (!section->is_object()) {
        engine::Log::Error("settings.json: \"{}\" is not an object; ignored", name);
        return;
    }
    for (auto [key, into] : keys) ReadText(*section, key, *into);
}

}  // namespace

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& dataDir,
                                            const VariableReader& getVariable) {
    DeploymentSettings s;
    const std::filesystem::path file = dataDir / "settings.json";
    if (std::optional<std::string> text = engine::ReadTextFile(file)) {
        // The last argument turns parse exceptions off. Broken text gives a discarded value, which
        // is not an object and so ends in the log branch below, as a JSON array would.
        nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_object()) {
            ReadSection(root, "API", {{"DOMAIN", &s.apiDomain}, {"PID", &s.apiPid}});
            ReadSection(root, "analytics",
                        {{"URL", &s.analyticsUrl}, {"SITE_ID", &s.analyticsSiteId}});
            ReadSection(root, "lessons", {{"SERVER", &s.lessonServer}});
        } else {
            engine::Log::Error("{} is not a JSON object; its settings are ignored", file.string());
        }
    }
    const std::pair<const char*, std::string*> variables[] = {
        {"STORYSTAGE_API_DOMAIN", &s.apiDomain},
        {"STORYSTAGE_API_PID", &s.apiPid},
        {"STORYSTAGE_ANALYTICS_URL", &s.analyticsUrl},
        {"STORYSTAGE_ANALYTICS_SITE_ID", &s.analyticsSiteId},
        {"STORYSTAGE_LESSON_SERVER", &s.lessonServer},
    };
    // Only null means unset. A variable that holds empty text still wins: an empty
    // STORYSTAGE_API_PID clears a "PID" of "AB12CD34" from the file.
    for (auto [name, into] : variables)
        if (const char* value = getVariable(name)) *into = value;
    return s;
}

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& dataDir) {
    return Load(dataDir, [](const char* name) { return std::getenv(name); });
}

const DeploymentSettings& DeploymentSettings::Current() { return Installed(); }

void DeploymentSettings::Install(DeploymentSettings settings) { Installed() = std::move(settings); }
