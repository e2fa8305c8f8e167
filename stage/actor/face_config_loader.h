#pragma once
// The key-frame sequences of every face and mouth, read once per process from
// "Configs/FaceConfig" and "Configs/MouthConfig": JSON arrays of
//   {"keyFrames": [{"position": {"x": 0, "y": 0}, "duration": 3}, ...],
//    "loop": true, "name": "TALK", "spriteIndex": 0}
// where position is the column and row of an 8 x 8 atlas cell and duration
// counts frames.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "stage/actor/emotion.h"

struct KeyFrame {
    glm::vec2 position{0.0f};  // column, row
    int duration = 0;          // frames
};

struct FaceAnimationConfig {
    std::vector<KeyFrame> keyFrames;
    bool loop = false;
    std::string name;
    int16_t spriteIndex = 0;
};

class FaceConfigLoader : public SingletonDontDestroy<FaceConfigLoader> {
  public:
    static constexpr const char* FACE_CONFIG_PATH = "Configs/FaceConfig";
    static constexpr const char* MOUTH_CONFIG_PATH = "Configs/MouthConfig";

    std::map<FaceType::Face, FaceAnimationConfig> faceConfigDict;
    std::map<FaceType::Mouth, FaceAnimationConfig> mouthConfigDict;

    // Reads the face table, then the mouth table. A missing asset, malformed
    // JSON, an unknown or repeated name, or a duration or sprite index that is
    // no whole number of its range stops the load with a std::runtime_error
    // naming the table and the entry; entries read before it stay.
    void Init();

    // Reads one table's text into table, throwing as Init does at the first fault.
    static void ReadFaceTable(const std::string& text, const std::string& source,
                              std::map<FaceType::Face, FaceAnimationConfig>& table);
    static void ReadMouthTable(const std::string& text, const std::string& source,
                               std::map<FaceType::Mouth, FaceAnimationConfig>& table);

    const std::map<FaceType::Face, FaceAnimationConfig>& GetFaceConfigDict() const {
        return faceConfigDict;
    }
    const std::map<FaceType::Mouth, FaceAnimationConfig>& GetMouthConfigDict() const {
        return mouthConfigDict;
    }
};
