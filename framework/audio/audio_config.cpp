/*
 * Turns CSV text into a map from id to entry, plus a list of ids in file order. Read checks a
 * line's field count, id and type before it stores anything, so a bad line costs only itself.
 * Lookups by id go to the map; lookups by name walk the list, so the earliest line wins among
 * equal names.
 */
#include "framework/audio/audio_config.h"

#include <charconv>

#include "engine/core/log.h"
#include "framework/core/assets_loader.h"
#include "framework/helpers/string_helper.h"

namespace {

// Empty fields are kept: "7,BGM,a,,m/" gives five, the fourth empty. Quotes have no special
// meaning, so a field cannot contain a comma.
std::vector<std::string> SplitAtCommas(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<int> ParseId(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" yields 12 without an
    // error; only the end check rejects it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

std::optional<AudioConfig::AudioType> ParseType(const std::string& text) {
    if (text == "BGM") return AudioConfig::AudioType::BGM;
    if (text == "EFFECT") return AudioConfig::AudioType::EFFECT;
    return {};
}

}  // namespace

AudioConfig::AudioConfig() {
    auto asset = AssetsLoader::Load<engine::TextAsset>(kAsset);
    if (!asset) {
        engine::Log::Error("Audio table \"{}\" is missing: no sound will play", kAsset);
        return;
    }
    Read(asset->text);
}

AudioConfig::AudioConfig(const std::string& text) { Read(text); }

void AudioConfig::Read(const std::string& text) {
    auto lines = StringHelper::SplitByLine(text);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        auto fields = SplitAtCommas(line);
        auto id = fields.size() >= 5 ? ParseId(fields[0]) : std::nullopt;
        auto type = fields.size() >= 5 ? ParseType(fields[1]) : std::nullopt;
        if (!id || !type) {
            engine::Log::Error("Audio table line {} is malformed and skipped: \"{}\"", i + 1, line);
            continue;
        }
        if (audioDic.count(*id)) {
            engine::Log::Error("Audio table line {} repeats id {} and is skipped", i + 1, *id);
            continue;
        }
        // Nothing is put between folder and name: "m/" and "a" give "m/a", so the folder field
        // must bring its own slash.
        audioDic[*id] = Audio{*id, *type, fields[2], fields[3], fields[4] + fields[2]};
        order_.push_back(*id);
    }
}

const AudioConfig::Audio* AudioConfig::Find(int id) const {
    auto it = audioDic.find(id);
    return it == audioDic.end() ? nullptr : &it->second;
}

std::optional<AudioConfig::Audio> AudioConfig::GetAudio(const std::string& name) const {
    // at() throws for an id that is in order_ but not in the map, so the two must change together.
    for (int id : order_)
        if (const Audio& audio = audioDic.at(id); audio.name == name) return audio;
    return {};
}

std::optional<std::string> AudioConfig::GetAudioPath(const std::string& name) const {
    auto audio = GetAudio(name);
    if (!audio) return {};
    return audio->path;
}
