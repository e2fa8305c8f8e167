#include "engine/files/player_prefs.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/files/preference_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";

PreferenceStore& TheStore() { return Services::Current().preferences(); }

// Keeps a damaged file for inspection and starts afresh, so one bad write
// never costs the app its start-up.
void SetAside(const fs::path& file, const std::string& why) {
    Log::Error("Preferences file {} is damaged and is ignored ({}); kept as {}.bad", file.string(),
               why, kFileName);
    std::error_code ec;
    fs::rename(file, fs::path(file).concat(".bad"), ec);
}

nlohmann::json ReadValues(const fs::path& file) {
    auto text = ReadTextFile(file);
    if (!text) return nlohmann::json::object();
    try {
        auto json = nlohmann::json::parse(*text);
        if (json.is_object()) return json;
        SetAside(file, "not a JSON object");
    } catch (const nlohmann::json::exception& e) {
        SetAside(file, e.what());
    }
    return nlohmann::json::object();
}

// The values of the current data folder; the caller holds the store's lock.
nlohmann::json& Values(PreferenceStore& store) {
    fs::path file = Paths::DataDir() / kFileName;
    if (file != store.file) {
        store.values = ReadValues(file);
        store.file = file;
    }
    return store.values;
}

template <class Check, class Get, class T>
T Read(const std::string& key, Check check, Get get, T defaultValue) {
    PreferenceStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto& values = Values(store);
    auto it = values.find(key);
    return it != values.end() && check(*it) ? get(*it) : defaultValue;
}

template <class T>
void Write(const std::string& key, T value) {
    PreferenceStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    Values(store)[key] = std::move(value);
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, static_cast<double>(value));
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read(
        key, [](const nlohmann::json& j) { return j.is_number_integer(); },
        [](const nlohmann::json& j) { return j.get<int>(); }, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(
        key, [](const nlohmann::json& j) { return j.is_number_float(); },
        [](const nlohmann::json& j) { return static_cast<float>(j.get<double>()); }, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(
        key, [](const nlohmann::json& j) { return j.is_string(); },
        [](const nlohmann::json& j) { return j.get<std::string>(); }, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PreferenceStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Values(store).contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PreferenceStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    Values(store).erase(key);
}

void PlayerPrefs::DeleteAll() {
    PreferenceStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    Values(store) = nlohmann::json::object();
}

bool PlayerPrefs::Save() {
    PreferenceStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Replace rather than throw on text that is not UTF-8.
    const std::string text =
        Values(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return WriteFileAtomically(store.file, text);
}

}  // namespace engine
