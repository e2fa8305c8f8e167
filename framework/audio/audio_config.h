#pragma once
// The audio table: sound ids to clip resources, read from "Configs/AudioConfig"
// (CSV: id,type,name,bundle,folder; the header line is skipped).
#include <map>
#include <optional>
#include <string>
#include <vector>

class AudioConfig {
  public:
    static constexpr const char* kAsset = "Configs/AudioConfig";

    enum class AudioType { BGM = 0, EFFECT = 1 };

    struct Audio {
        int id = 0;
        AudioType type = AudioType::EFFECT;
        std::string name;    // the clip's resource name
        std::string bundle;  // kept, never used for loading
        std::string path;    // folder followed directly by name
    };

    std::map<int, Audio> audioDic;

    // Reads the built-in table; a missing table leaves it empty (logged).
    AudioConfig();
    // Reads the table from text. Malformed lines and repeated ids are logged and skipped.
    explicit AudioConfig(const std::string& text);

    // The entry of that id, or null.
    const Audio* Find(int id) const;
    // The first entry, in table order, with that clip name.
    std::optional<std::string> GetAudioPath(const std::string& name) const;
    std::optional<Audio> GetAudio(const std::string& name) const;

  private:
    void Read(const std::string& text);
    std::vector<int> order_;  // ids in table order, for lookups by name
};
