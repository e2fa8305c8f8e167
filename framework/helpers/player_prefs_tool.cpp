/*
 * Reads and writes typed values in the engine's preference store. The setters go through Replace,
 * which deletes any old entry, writes the new one and saves; the getters read directly, with a
 * default. Booleans are stored as the integers 1 and 0.
 */
#include "framework/helpers/player_prefs_tool.h"

#include "engine/files/player_prefs.h"

using engine::PlayerPrefs;

namespace {

// The old value goes first, so a key never holds two types at once.
template <class Write>
void Replace(const std::string& key, Write write) {
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    write();
    // Saves after every single write, so setting ten values saves ten times.
    PlayerPrefs::Save();
}

}  // namespace

void PlayerPrefsTool::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

// Only a stored 1 reads as true; a 2, for example, reads as false.
bool PlayerPrefsTool::GetBool(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }

bool PlayerPrefsTool::GetBool(const std::string& key, bool value) {
    // The default is turned into 1 or 0 first, so it passes through the same test as a stored
    // value.
    return PlayerPrefs::GetInt(key, value ? 1 : 0) == 1;
}

void PlayerPrefsTool::SetInt(const std::string& key, int value) {
    Replace(key, [&] { PlayerPrefs::SetInt(key, value); });
}

void PlayerPrefsTool::SetFloat(const std::string& key, float value) {
    Replace(key, [&] { PlayerPrefs::SetFloat(key, value); });
}

void PlayerPrefsTool::SetString(const std::string& key, const std::string& value) {
    Replace(key, [&] { PlayerPrefs::SetString(key, value); });
}

int PlayerPrefsTool::GetInt(const std::string& key, int value) {
    return PlayerPrefs::GetInt(key, value);
}

float PlayerPrefsTool::GetFloat(const std::string& key, float value) {
    return PlayerPrefs::GetFloat(key, value);
}

std::string PlayerPrefsTool::GetString(const std::string& key, const std::string& value) {
    return PlayerPrefs::GetString(key, value);
}
