/*
 * Fills the face and mouth animation dictionaries from two JSON text assets. Init empties both
 * dictionaries, then LoadTable fetches each asset and passes its text to ReadTable, which parses
 * the array and files each entry under the enum value its name stands for. Bad data ends the
 * reading of that table with a logged error, so one faulty table does not stop the other from
 * loading.
 */
#include "stage/face_config_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/assets_loader.h"

namespace {

using nlohmann::json;

// Every lookup uses at(), so a missing key or a value of the wrong type throws and reaches the
// handler in ReadTable.
FaceAnimationConfig ReadEntry(const json& entry) {
    FaceAnimationConfig config;
    for (const json& frame : entry.at("keyFrames")) {
        KeyFrame keyFrame;
        const json& position = frame.at("position");
        keyFrame.position = {position.at("x").get<float>(), position.at("y").get<float>()};
        keyFrame.duration = frame.at("duration").get<int>();
        config.keyFrames.push_back(keyFrame);
    }
    config.loop = entry.at("loop").get<bool>();
    config.name = entry.at("name").get<std::string>();
    config.spriteIndex = entry.at("spriteIndex").get<int16_t>();
    return config;
}

template <class Kind>
bool ReadTable(const std::string& text, const std::string& source,
               std::map<Kind, FaceAnimationConfig>& table) {
    // The same handler takes parser errors and the checks below. Entries stored before the failure
    // stay in the table, so a false result can come with a partly filled one.
    try {
        json entries = json::parse(text);
        if (!entries.is_array()) throw std::runtime_error("the table is not a JSON array");
        for (const json& entry : entries) {
            FaceAnimationConfig config = ReadEntry(entry);
            auto kind = FindEnumByName<Kind>(config.name);
            if (!kind) throw std::runtime_error("'" + config.name + "' is not a face name");
            // The message takes the name from the enum value because config may already have been
            // moved from when emplace refuses a duplicate.
            if (!table.emplace(*kind, std::move(config)).second)
                throw std::runtime_error("'" + std::string(EnumName(*kind)) + "' appears twice");
        }
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("{}: {}", source, error.what());
        return false;
    }
}

template <class Kind>
void LoadTable(const char* path, std::map<Kind, FaceAnimationConfig>& table) {
    auto asset = AssetsLoader::Load<engine::TextAsset>(path);
    if (!asset) {
        engine::Log::Error("{}: the table is missing", path);
        return;
    }
    ReadTable(asset->text, path, table);
}

}  // namespace

bool FaceConfigLoader::ReadFaceTable(const std::string& text, const std::string& source,
                                     std::map<FaceType::Face, FaceAnimationConfig>& table) {
    return ReadTable(text, source, table);
}

bool FaceConfigLoader::ReadMouthTable(const std::string& text, const std::string& source,
                                      std::map<FaceType::Mouth, FaceAnimationConfig>& table) {
    return ReadTable(text, source, table);
}

void FaceConfigLoader::Init() {
    faceConfigDict.clear();
    mouthConfigDict.clear();
    LoadTable(FACE_CONFIG_PATH, faceConfigDict);
    LoadTable(MOUTH_CONFIG_PATH, mouthConfigDict);
}
