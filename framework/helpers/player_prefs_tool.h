#pragma once
// Typed access to the player preferences. Every write replaces the key and
// saves at once, so a choice survives the app being killed; booleans are
// stored as the integers 1 and 0.
#include <string>

class PlayerPrefsTool {
  public:
    static constexpr const char* PROJECT_ID = "PROJECT_ID";
    static constexpr const char* PROJECT_IS_NEW_CREATE = "PROJECT_IS_NEW_CREATE";

    static void SetBool(const std::string& key, bool value);
    // True only when the stored integer is 1; an absent key reads false.
    static bool GetBool(const std::string& key);
    // As above, with value standing in for an absent key.
    static bool GetBool(const std::string& key, bool value);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& value);
};
