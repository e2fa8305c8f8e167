#pragma once
// Models read from glTF 2.0 files (resources "Models/..." as .glb or .gltf,
// every buffer and picture inside the file: a model never reads another
// file). A model is a tree of named nodes; a node may show a mesh with a
// material (a colour and maybe a picture), deformed by the model's skin; the
// clips move nodes by key frames.
//
// Instantiate builds the tree as objects named as the nodes, under a parent;
// each mesh becomes a SkinnedMeshRenderer (or a MeshRenderer when unskinned)
// whose bones are the objects of the skin's joints. A clip then poses such a
// tree: SampleClip sets the local place, turn and size of each node it moves.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

class GameObject;
class Material;
class Texture2D;

class Model {
  public:
    struct Node {
        std::string name;
        int parent = -1;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int mesh = -1;  // into meshes
    };
    struct Part {  // a mesh and what it is drawn with
        std::shared_ptr<const Mesh> mesh;
        glm::vec4 colour{1.0f};
        std::shared_ptr<Texture2D> texture;
    };
    struct Channel {
        enum class Path { Position, Rotation, Scale };
        int node = -1;
        Path path = Path::Position;
        std::vector<float> times;
        std::vector<glm::vec4> values;  // xyz, or a rotation's xyzw
    };
    struct Clip {
        std::string name;
        float length = 0.0f;  // seconds: the last key's time
        std::vector<Channel> channels;
    };

    std::string name;
    std::vector<Node> nodes;  // parents before their children
    std::vector<Part> parts;
    std::vector<int> joints;  // the skin: nodes, in the meshes' joint order
    std::vector<Clip> clips;
    std::vector<int> animatedNodes;  // the nodes some clip moves, each once

    // The model at a resource path; null (logged) when missing or unusable.
    static std::shared_ptr<const Model> Load(const std::string& path);
    // Null with *error set when the bytes are not a usable model.
    static std::shared_ptr<Model> Parse(const std::vector<unsigned char>& bytes,
                                        const std::string& name, std::string* error);

    const Clip* FindClip(const std::string& clipName) const;
    int FindNode(const std::string& nodeName) const;

    // The nodes as objects under parent (whose child is the model's root
    // objects), the materials made by makeMaterial; returns each node's object.
    std::vector<GameObject*> Instantiate(
        GameObject* parent,
        const std::function<std::shared_ptr<Material>(const Part&)>& makeMaterial) const;
    // Poses the objects of Instantiate by the clip at time (seconds, held at its ends).
    static void SampleClip(const Clip& clip, float time, const std::vector<GameObject*>& objects);
    // Puts the nodes some clip moves back as they rest, so that a clip that
    // leaves a node alone does not keep the last clip's pose of it.
    void RestPose(const std::vector<GameObject*>& objects) const;
};

}  // namespace engine
