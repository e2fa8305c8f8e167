#pragma once
// One engine's preferences as read from "prefs.json" of its data folder (see
// player_prefs.h, whose static calls work on the current engine's store).
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {

struct PreferenceStore {
    std::mutex mutex;
    std::filesystem::path file;  // the file the values below came from; empty until first use
    nlohmann::json values = nlohmann::json::object();
};

}  // namespace engine
