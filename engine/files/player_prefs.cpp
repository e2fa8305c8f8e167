#include "engine/files/player_prefs.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Preferences are a flat object of numbers and texts; a file nested deeper
// than this is damaged (writing it again would recurse once per level).
constexpr int kMaxDepth = 32;

// text fit for a log line: bytes outside printable ASCII as \xHH, since the
// reason a damaged file gives may quote its bytes.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The first of "<file>.bad", "<file>.bad-2", "<file>.bad-3" ... that does not
// exist: every damaged file is kept.
fs::path SetAsideName(const fs::path& file) {
    fs::path name = fs::path(file).concat(".bad");
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n)
        name = fs::path(file).concat(".bad-" + std::to_string(n));
    return name;
}

// Keeps a damaged file for inspection and starts afresh, so one bad write
// never costs the app its start-up.
void SetAside(const fs::path& file, const std::string& why) {
    const fs::path kept = SetAsideName(file);
    Log::Error("Preferences file {} is damaged and is ignored ({}); kept as {}", file.string(),
               Printable(why), kept.filename().string());
    std::error_code ec;
    fs::rename(file, kept, ec);
}

nlohmann::json ReadValues(const fs::path& file) {
    auto text = ReadTextFile(file);
    if (!text) return nlohmann::json::object();
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth)
            throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        auto json = nlohmann::json::parse(*text, limitDepth);
        if (json.is_object()) return json;
        SetAside(file, "not a JSON object");
    } catch (const std::exception& e) {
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
