/*
 * Parses the JSON tables of face and mouth key frames into maps keyed by enum value. Init clears
 * both maps, then passes each asset's text to ReadTable, which converts one entry at a time
 * through ReadEntry and ReadInteger. The helpers throw a short reason, and ReadTable rethrows it
 * with the source and entry in front. ReadFaceTable and ReadMouthTable enter at ReadTable, so they
 * add to the given map without clearing it.
 */
#include "stage/actor/face_config_loader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/assets_loader.h"

namespace {

using nlohmann::json;

// A whole number that fits T; anything else (a fraction, a huge number, a
// text) is refused before it is converted.
template <class T>
T ReadInteger(const json& value, const char* field) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own 64-bit type. For an int16_t, 40000 fails against 32767 instead of
    // wrapping to a negative number; 3.0 fails too, because it is stored as a float.
    const bool fits =
        (value.is_number_unsigned() &&
         value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())) ||
        (value.is_number_integer() && !value.is_number_unsigned() &&
         value.get<int64_t>() >= std::numeric_limits<T>::min() &&
         value.get<int64_t>() <= std::numeric_limits<T>::max());
    if (!fits)
        throw std::runtime_error(std::string("\"") + field + "\" is " + value.dump() +
                                 ", not a whole number from " +
                                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max()));
    return value.get<T>();
}

FaceAnimationConfig ReadEntry(const json& entry) {
    FaceAnimationConfig config;
    for (const json& frame : entry.at("keyFrames")) {
        KeyFrame keyFrame;
        const json& position = frame.at("position");
        keyFrame.position = {position.at("x").get<float>(), position.at("y").get<float>()};
        keyFrame.duration = ReadInteger<int>(frame.at("duration"), "duration");
        config.keyFrames.push_back(keyFrame);
    }
    config.loop = entry.at("loop").get<bool>();
    config.name = entry.at("name").get<std::string>();
    config.spriteIndex = ReadInteger<int16_t>(entry.at("spriteIndex"), "spriteIndex");
    return config;
}

// The entry as an error names it: its place and, when it has one, its name.
std::string EntryLabel(const json& entry, size_t index) {
    std::string label = "entry " + std::to_string(index + 1);
    // The checks must come first: on a const object, operator[] with an absent key is undefined
    // behaviour.
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        label += " ('" + entry["name"].get<std::string>() + "')";
    return label;
}

template <class Kind>
void ReadTable(const std::string& text, const std::string& source,
               std::map<Kind, FaceAnimationConfig>& table) {
    json entries;
    try {
        entries = json::parse(text);
    } catch (const json::exception& error) {
        throw std::runtime_error(source + ": " + error.what());
    }
    if (!entries.is_array()) throw std::runtime_error(source + ": the table is not a JSON array");
    for (size_t i = 0; i < entries.size(); ++i) {
        const json& entry = entries[i];
        try {
            FaceAnimationConfig config = ReadEntry(entry);
            auto kind = FindEnumByName<Kind>(config.name);
            if (!kind) throw std::runtime_error("'" + config.name + "' is not a face name");
            // emplace keeps an existing entry and reports false, so a second "TALK" throws while
            // the first stays. The message takes its name from kind, since config may already have
            // been moved from.
            if (!table.emplace(*kind, std::move(config)).second)
                throw std::runtime_error("'" + std::string(EnumName(*kind)) + "' appears twice");
        } catch (const std::exception& error) {
            throw std::runtime_error(source + ", " + EntryLabel(entry, i) + ": " + error.what());
        }
    }
}

template <class Kind>
void LoadTable(const char* path, std::map<Kind, FaceAnimationConfig>& table) {
    auto asset = AssetsLoader::Load<engine::TextAsset>(path);
    if (!asset) throw std::runtime_error(std::string(path) + ": the table is missing");
    ReadTable(asset->text, path, table);
}

}  // namespace

void FaceConfigLoader::ReadFaceTable(const std::string& text, const std::string& source,
                                     std::map<FaceType::Face, FaceAnimationConfig>& table) {
    ReadTable(text, source, table);
}

void FaceConfigLoader::ReadMouthTable(const std::string& text, const std::string& source,
                                      std::map<FaceType::Mouth, FaceAnimationConfig>& table) {
    ReadTable(text, source, table);
}

void FaceConfigLoader::Init() {
    // Without the clearing, a second Init would report the names already loaded as appearing
    // twice.
    faceConfigDict.clear();
    mouthConfigDict.clear();
    LoadTable(FACE_CONFIG_PATH, faceConfigDict);
    LoadTable(MOUTH_CONFIG_PATH, mouthConfigDict);
}
