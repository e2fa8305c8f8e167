#pragma once
// The records saved in a project file and in the project list. Characters and
// actors are shared records (one record may sit in several lists, so they are
// held by shared pointer); the rest are plain values.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Zorvat::Def {

// One actor of a scene, as the stage saves it.
struct ActorInfo {
    std::string name;  // the actor id, also the name of its object on the stage
    std::string type;  // never set: saved as ""
    std::string resName;
    std::string dressName;  // the material-library character it wears, or ""
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // local Euler angles in degrees
    glm::vec3 scale{0.0f};
    std::string blockEvents;  // the XML text of the actor's programs
    std::string parent;       // the carrier's id, or ""
    std::string parentPoint;  // the carrier's attachment point, or ""
    glm::vec3 originScale{0.0f};
    glm::vec3 grabbingScale{0.0f};  // never set: saved as zeros
    bool isBeingPlace = false;
    std::string faceType;
    std::string mouthType;

    bool operator==(const ActorInfo&) const = default;
};

struct SceneInfo {
    std::string name;            // the scene id
    std::string defaultActorID;  // the selected actor, or ""
    std::vector<std::shared_ptr<ActorInfo>> actors;
    std::string skyboxName;
    std::string terianName;

    bool operator==(const SceneInfo& other) const;
};

// One dressed character of the material library.
struct ActorBaseInfo {
    int id = 0;        // never set
    std::string name;  // a GUID text: the key actors wear it by, and its icon's name
    std::string face;
    std::string mouth;
    std::string hair;
    std::string body;  // never set
    std::string shirt;
    std::string pant;
    std::string shoes;
    std::string headJewelry;
    std::string faceJewelry;
    std::string backJewelry;
    bool isNewCreate = false;

    bool operator==(const ActorBaseInfo&) const = default;
};

struct MaterialLibInfo {
    std::vector<std::shared_ptr<ActorBaseInfo>> actors;
    std::vector<std::string> terians;   // kept as read
    std::vector<std::string> skyboxes;  // kept as read

    bool operator==(const MaterialLibInfo& other) const;
};

// One voice clip: its file is id + ".wav" in the project's audio folder.
struct QupAudioInfo {
    std::string id;

    QupAudioInfo() = default;
    explicit QupAudioInfo(std::string id) : id(std::move(id)) {}
    bool operator==(const QupAudioInfo&) const = default;
};

struct QupAssetInfo {
    std::vector<QupAudioInfo> audios;  // in the order they were recorded

    bool operator==(const QupAssetInfo&) const = default;
};

// The whole project file.
struct QupProjectInfo {
    std::string id;
    std::string defaultSceneID;
    std::string version;  // carried along unchanged
    std::vector<SceneInfo> scenesInfo;
    MaterialLibInfo materialLib;
    QupAssetInfo assetInfo;

    bool operator==(const QupProjectInfo&) const = default;
};

// One entry of the project list.
struct QupPreviewInfo {
    std::string id;
    std::string name;
    std::string version;
    std::string icon;  // project id + "/ProjectsIcon/" + scene id + ".png"
    std::string createTime;
    std::string lastEditedTime;

    bool operator==(const QupPreviewInfo&) const = default;
};

// A list saved as a JSON object: {"target": [...]}.
template <class T>
struct ListSerialization {
    std::vector<T> target;

    ListSerialization() = default;
    explicit ListSerialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }
};

}  // namespace Zorvat::Def
