#pragma once
// User choices kept between runs: keys with an int, float or string value, in
// "prefs.json" of the data folder. Loaded on first use (and again when the data
// folder changes); Save() writes the file whole. Each engine has its own
// store; the static calls work on the current engine's. A value is read back only as
// the type it was stored as; any other type reads as the default.
#include <string>

namespace engine {

class PlayerPrefs {
  public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the preferences to disk; false (logged) when the file cannot be written.
    static bool Save();
};

}  // namespace engine
