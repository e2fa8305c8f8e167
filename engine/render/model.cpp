/*
 * Turns glTF bytes, binary or text, into a Model and builds game objects from it. Parse walks the
 * scene's node tree, reading each mesh when a node first names it, then the skin and the clips,
 * which refer to nodes through the new order. Node indices are the common key: parents, joints and
 * channels use them, and Instantiate returns its objects in that same order, so RestPose and
 * SampleClip can take that list directly. Every accessor is read through ReadFloats, which checks
 * ranges before touching the data. Parse reports failure as null plus an error text, which Load
 * writes to the log.
 */
#include "engine/render/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/files/file_util.h"
#include "engine/files/resources.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// A model's parts all travel inside it: any outside file it names is refused.
bool RefuseFile(std::vector<unsigned char>*, std::string* error, const std::string& file, void*) {
    *error = "the model names an outside file (" + file + "); only embedded data is read";
    return false;
}
// The loader asks this before opening a file that a model names, so the answer no keeps it off the
// disk.
bool NoFileExists(const std::string&, void*) { return false; }
// Paths come back as they are, with no home folder or environment variable expanded.
std::string SameName(const std::string& path, void*) { return path; }
// Fills the loader's slot for writing, which parsing has no use for.
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// The accessor's elements as floats, n per element (normalised integers scaled to 0..1).
bool ReadFloats(const tinygltf::Model& gltf, int index, int n, std::vector<float>& out) {
    // A missing attribute arrives here as -1, so an absent accessor and a malformed one both end
    // as false and the caller decides whether that matters.
    if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) return false;
    const auto& accessor = gltf.accessors[index];
    // The shape must match exactly: n is 1 for scalars, 3 for vec3, 4 for vec4 and 16 for mat4.
    if (tinygltf::GetNumComponentsInType(accessor.type) != n || accessor.bufferView < 0 ||
        accessor.bufferView >= static_cast<int>(gltf.bufferViews.size()))
        return false;
    const auto& view = gltf.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size())) return false;
    const auto& data = gltf.buffers[view.buffer].data;
    int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    if (size <= 0) return false;
    // A stride of 0 means tightly packed, so a vec3 of floats then steps 12 bytes. A larger stride
    // skips over other attributes interleaved in the same view.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size * n);
    size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs its own bytes but not a whole stride. Three float vec3s at stride 32
    // take 32 * 2 + 12 = 76 bytes from the start, not 96.
    if (accessor.count > 0 &&
        start + stride * (accessor.count - 1) + static_cast<size_t>(size * n) > data.size())
        return false;
    out.resize(accessor.count * n);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = data.data() + start + stride * i;
        for (int k = 0; k < n; ++k) {
            const unsigned char* c = at + k * size;
            float v = 0.0f;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a cast pointer, since the offsets in a file
                    // need not be aligned for the type.
                    std::memcpy(&v, c, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Normalised, 255 gives 1.0 and 51 gives 0.2; otherwise the integer is kept as
                    // a number, as joints need.
                    v = accessor.normalized ? *c / 255.0f : *c;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, c, 2);
                    v = accessor.normalized ? s / 65535.0f : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, c, 4);
                    v = static_cast<float>(u);
                    break;
                }
                default:
                    // Signed integers end here. The output is already resized by then, so it is
                    // meaningful only when the result is true.
                    return false;
            }
            out[i * n + k] = v;
        }
    }
    return true;
}

// Gives null for no texture, or for a picture that is not four 8-bit channels within the size
// limit; the part then goes without a texture and the model still loads. Each call makes a new
// Texture2D, so two parts using one image do not share it.
std::shared_ptr<Texture2D> TextureOf(const tinygltf::Model& gltf, int textureIndex) {
    if (textureIndex < 0 || textureIndex >= static_cast<int>(gltf.textures.size())) return nullptr;
    int source = gltf.textures[textureIndex].source;
    if (source < 0 || source >= static_cast<int>(gltf.images.size())) return nullptr;
    const auto& image = gltf.images[source];
    if (image.component != 4 || image.bits != 8 || image.width <= 0 || image.height <= 0 ||
        image.width > Texture2D::MAX_SIZE || image.height > Texture2D::MAX_SIZE ||
        image.image.size() < static_cast<size_t>(image.width) * image.height * 4)
        return nullptr;
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    texture->name = image.name;
    // glTF pictures run top row first; ours bottom row first.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.image[(static_cast<size_t>(y) * image.width + x) * 4];
            // In a picture 4 rows high, source row 0 lands in row 3 and source row 3 in row 0.
            texture->SetPixel(x, image.height - 1 - y, {p[0], p[1], p[2], p[3]});
        }
    return texture;
}

// Adds one part per triangle primitive to the model. Unreadable positions or indices fail the
// whole model, while missing texture coordinates or joints only leave those vertex fields at zero.
bool ReadMesh(const tinygltf::Model& gltf, const tinygltf::Mesh& source, Model& model,
              std::string* error) {
    for (const auto& primitive : source.primitives) {
        // A mode of -1 is one the file left unset, which glTF defines as triangles. Points, lines,
        // strips and fans are passed over.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = source.name;
        std::vector<float> positions, uvs, joints, weights, indices;
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        if (!ReadFloats(gltf, attribute("POSITION"), 3, positions)) {
            *error = "mesh \"" + source.name + "\" has no readable positions";
            return false;
        }
        size_t count = positions.size() / 3;
        bool hasUv = ReadFloats(gltf, attribute("TEXCOORD_0"), 2, uvs) && uvs.size() == count * 2;
        // Joints and weights count only together and with four of each per vertex; one without the
        // other leaves the mesh unskinned.
        bool skinned = ReadFloats(gltf, attribute("JOINTS_0"), 4, joints) &&
                       ReadFloats(gltf, attribute("WEIGHTS_0"), 4, weights) &&
                       joints.size() == count * 4 && weights.size() == count * 4;
        mesh->vertices.resize(count);
        // Starting inside out lets the first vertex set both corners. With no vertices these
        // values would make a nonsense box, hence the default Bounds below.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (size_t i = 0; i < count; ++i) {
            MeshVertex& v = mesh->vertices[i];
            v.position = {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            // Turned over to match TextureOf, which stores the bottom row first: 0.25 down from
            // the top becomes 0.75 up from the bottom.
            if (hasUv) v.uv = {uvs[2 * i], 1.0f - uvs[2 * i + 1]};
            if (skinned) {
                for (int k = 0; k < 4; ++k) v.joints[k] = joints[4 * i + k];
                v.weights = glm::make_vec4(&weights[4 * i]);
            }
        }
        mesh->bounds = count ? Bounds::FromMinMax(lo, hi) : Bounds{};
        if (primitive.indices >= 0) {
            if (!ReadFloats(gltf, primitive.indices, 1, indices)) {
                *error = "mesh \"" + source.name + "\" has unreadable indices";
                return false;
            }
            for (float f : indices) {
                // With 24 vertices the highest index accepted is 23. This is the check that keeps
                // every stored index within the vertex list.
                if (f < 0 || f >= count) {
                    *error = "mesh \"" + source.name + "\" has an index out of range";
                    return false;
                }
                mesh->indices.push_back(static_cast<uint32_t>(f));
            }
        } else {
            // Without indices the vertices are the triangles in file order, so the list simply
            // counts 0, 1, 2 and on.
            for (size_t i = 0; i < count; ++i) mesh->indices.push_back(static_cast<uint32_t>(i));
        }
        Model::Part part;
        mesh->doubleSided = false;  // as glTF's default material
        if (primitive.material >= 0 &&
            primitive.material < static_cast<int>(gltf.materials.size())) {
            const auto& material = gltf.materials[primitive.material];
            mesh->doubleSided = material.doubleSided;
            const auto& pbr = material.pbrMetallicRoughness;
            for (int k = 0; k < 4 && k < static_cast<int>(pbr.baseColorFactor.size()); ++k)
                part.colour[k] = static_cast<float>(pbr.baseColorFactor[k]);
            part.texture = TextureOf(gltf, pbr.baseColorTexture.index);
        }
        // One placeholder matrix makes skinned() true, which is how Parse later knows the mesh
        // wants the skin's bind poses.
        if (skinned) mesh->bindPoses.resize(1);  // filled from the skin below
        part.mesh = mesh;
        model.parts.push_back(std::move(part));
    }
    return true;
}

// Translates one animation's channels from glTF node numbers to the model's through order. One bad
// channel fails the clip, and with it the whole Parse.
bool ReadClip(const tinygltf::Model& gltf, const tinygltf::Animation& source,
              const std::vector<int>& order, Model::Clip& clip) {
    clip.name = source.name;
    for (const auto& channel : source.channels) {
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(source.samplers.size()) ||
            channel.target_node < 0 || channel.target_node >= static_cast<int>(order.size()))
            return false;
        const auto& sampler = source.samplers[channel.sampler];
        Model::Channel out;
        out.node = order[channel.target_node];
        int n = 3;
        if (channel.target_path == "translation") {
            out.path = Model::Channel::Path::Position;
        } else if (channel.target_path == "rotation") {
            out.path = Model::Channel::Path::Rotation;
            n = 4;
        } else if (channel.target_path == "scale") {
            out.path = Model::Channel::Path::Scale;
        } else {
            continue;  // morph weights: not used
        }
        std::vector<float> values;
        // KeysAt and SampleClip rely on what is checked here: at least one key, times in ascending
        // order and exactly one value per time. Cubic spline channels store three values per key
        // and so do not pass.
        if (!ReadFloats(gltf, sampler.input, 1, out.times) ||
            !ReadFloats(gltf, sampler.output, n, values) || values.size() != out.times.size() * n ||
            out.times.empty() || !std::is_sorted(out.times.begin(), out.times.end()))
            return false;
        for (size_t i = 0; i < out.times.size(); ++i) {
            // Positions and scales leave w at 0; rotations fill all four in glTF's order x, y, z,
            // w.
            glm::vec4 v(0.0f);
            for (int k = 0; k < n; ++k) v[k] = values[i * n + k];
            out.values.push_back(v);
        }
        // The longest channel decides: last keys at 1.2 and 2.0 seconds give a length of 2.0.
        clip.length = std::max(clip.length, out.times.back());
        clip.channels.push_back(std::move(out));
    }
    return true;
}

}  // namespace

std::shared_ptr<Model> Model::Parse(const std::vector<unsigned char>& bytes,
                                    const std::string& name, std::string* error) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({NoFileExists, SameName, RefuseFile, RefuseWrite, nullptr});
    tinygltf::Model gltf;
    std::string warning;
    error->clear();
    // Binary glTF starts with these four letters, so the contents choose the loader and the file's
    // extension plays no part.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok = binary ? loader.LoadBinaryFromMemory(&gltf, error, &warning, bytes.data(),
                                                   static_cast<unsigned>(bytes.size()))
                     : loader.LoadASCIIFromString(&gltf, error, &warning,
                                                  reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), "");
    if (!ok) {
        if (error->empty()) *error = "not a glTF model";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->name = name;
    // Nodes in tree order, parents first: the scene's roots, then depth first.
    std::vector<int> order(gltf.nodes.size(), -1);
    // For each glTF mesh the index of its first part, or -1 while it is unread.
    std::vector<int> meshPart(gltf.meshes.size(), -1);
    std::vector<std::pair<int, int>> stack;  // (glTF node, parent in model)
    // A file that names no default scene gets its first one; a file with no scenes gives a model
    // without nodes.
    int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (scene < static_cast<int>(gltf.scenes.size()))
        for (auto it = gltf.scenes[scene].nodes.rbegin(); it != gltf.scenes[scene].nodes.rend();
             ++it)
            stack.push_back({*it, -1});
    // The stack is last in, first out, so roots and children are pushed in reverse to come off in
    // file order. A root with children A and B gives root, A, everything under A, then B. A parent
    // therefore always has a lower index than its children.
    while (!stack.empty()) {
        auto [index, parent] = stack.back();
        stack.pop_back();
        // A node that already has a place was reached twice, by a cycle or by two parents.
        // Refusing it also guarantees that the walk ends.
        if (index < 0 || index >= static_cast<int>(gltf.nodes.size()) || order[index] >= 0) {
            *error = "the node tree is broken";
            return nullptr;
        }
        const auto& source = gltf.nodes[index];
        Node node;
        node.name = source.name;
        node.parent = parent;
        // The loader leaves these lists empty when the file does not give them, and the node then
        // keeps its defaults.
        if (source.translation.size() == 3)
            node.position = {source.translation[0], source.translation[1], source.translation[2]};
        // glTF writes x, y, z, w, while the glm constructor takes w first.
        if (source.rotation.size() == 4)
            node.rotation = glm::quat(
                static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
        if (source.scale.size() == 3)
            node.scale = {source.scale[0], source.scale[1], source.scale[2]};
        if (source.mesh >= 0 && source.mesh < static_cast<int>(gltf.meshes.size())) {
            if (meshPart[source.mesh] < 0) {
                // Noted before ReadMesh appends, since the size at this moment is the index the
                // mesh's first part will get. Later nodes naming the same mesh reuse it instead of
                // reading it again.
                meshPart[source.mesh] = static_cast<int>(model->parts.size());
                if (!ReadMesh(gltf, gltf.meshes[source.mesh], *model, error)) return nullptr;
            }
            if (meshPart[source.mesh] < static_cast<int>(model->parts.size()))
                node.mesh = meshPart[source.mesh];
        }
        // Must be set before the children are pushed, because they carry this index as their
        // parent.
        order[index] = static_cast<int>(model->nodes.size());
        model->nodes.push_back(std::move(node));
        for (auto it = source.children.rbegin(); it != source.children.rend(); ++it)
            stack.push_back({*it, order[index]});
    }
    if (!gltf.skins.empty()) {
        // Only the first skin is read, and each skinned part gets its bind poses.
        const auto& skin = gltf.skins[0];
        for (int joint : skin.joints) {
            // A joint that exists in the file but was not reached from the scene still has -1 in
            // order and is refused too.
            if (joint < 0 || joint >= static_cast<int>(order.size()) || order[joint] < 0) {
                *error = "the skin names a joint outside the tree";
                return nullptr;
            }
            model->joints.push_back(order[joint]);
        }
        std::vector<float> matrices;
        // Identity matrices stand when the skin brings none, which is glTF's own default.
        std::vector<glm::mat4> bindPoses(model->joints.size(), glm::mat4(1.0f));
        if (skin.inverseBindMatrices >= 0) {
            if (!ReadFloats(gltf, skin.inverseBindMatrices, 16, matrices) ||
                matrices.size() != model->joints.size() * 16) {
                *error = "the skin's bind poses are unreadable";
                return nullptr;
            }
            // Both glTF and glm store matrices by columns, so the 16 floats copy straight over.
            for (size_t i = 0; i < bindPoses.size(); ++i)
                bindPoses[i] = glm::make_mat4(&matrices[16 * i]);
        }
        for (auto& part : model->parts) {
            if (!part.mesh->skinned()) continue;
            // Parts hold their mesh as const. The cast is acceptable here because the model has
            // not been handed out yet.
            auto mesh = std::const_pointer_cast<Mesh>(part.mesh);
            mesh->bindPoses = bindPoses;
            for (const auto& v : mesh->vertices)
                for (int k = 0; k < 4; ++k)
                    if (v.weights[k] > 0.0f && v.joints[k] >= bindPoses.size()) {
                        *error = "a vertex names a joint the skin does not have";
                        return nullptr;
                    }
        }
    } else {
        // Without a skin the placeholder has to go, or Instantiate would take these meshes for
        // skinned ones.
        for (auto& part : model->parts) std::const_pointer_cast<Mesh>(part.mesh)->bindPoses.clear();
    }
    for (const auto& animation : gltf.animations) {
        Clip clip;
        if (!ReadClip(gltf, animation, order, clip)) {
            *error = "clip \"" + animation.name + "\" is unreadable";
            return nullptr;
        }
        // Collects each node once over all clips, however many channels move it, as the list
        // RestPose goes through.
        for (const Channel& channel : clip.channels)
            if (std::find(model->animatedNodes.begin(), model->animatedNodes.end(), channel.node) ==
                model->animatedNodes.end())
                model->animatedNodes.push_back(channel.node);
        model->clips.push_back(std::move(clip));
    }
    return model;
}

std::shared_ptr<const Model> Model::Load(const std::string& path) {
    static const Resources::Kind kind{
        typeid(Model), {".glb", ".gltf"}, [](const std::filesystem::path& file) {
            // Typed as void so that every return in the lambda has the same type, which its
            // deduced return type requires.
            std::shared_ptr<void> none;
            auto bytes = ReadFile(file);
            if (!bytes) {
                Log::Error("model {}: cannot be read", file.filename().string());
                return none;
            }
            std::string error;
            // The model is named after the file without its extension.
            auto model = Parse(*bytes, file.stem().string(), &error);
            if (!model) {
                Log::Error("model {}: {}", file.filename().string(), error);
                return none;
            }
            return std::static_pointer_cast<void>(model);
        }};
    return Resources::Load<const Model>(path, kind);
}

// With duplicate names the first clip wins. The pointer leads into this model's own list, so it
// must not outlive the model.
const Model::Clip* Model::FindClip(const std::string& clipName) const {
    for (const Clip& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

// The index also fits the list Instantiate returns; -1 means no such node, and among equal names
// the first is taken.
int Model::FindNode(const std::string& nodeName) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

// Creates one object per node, then adds the renderers. makeMaterial is called once for each node
// with a mesh, so whether nodes share a material is up to the caller.
std::vector<GameObject*> Model::Instantiate(
    GameObject* parent,
    const std::function<std::shared_ptr<Material>(const Part&)>& makeMaterial) const {
    std::vector<GameObject*> objects;
    for (const Node& node : nodes) {
        GameObject* object = GameObject::Create(node.name);
        // The parent's object already exists because parents come first in nodes. Roots go under
        // the given parent, or stay without one if it is null.
        GameObject* above = node.parent >= 0 ? objects[node.parent] : parent;
        if (above) object->transform().SetParent(&above->transform(), false);
        object->transform().SetLocalPosition(node.position);
        object->transform().SetLocalRotation(node.rotation);
        object->transform().SetLocalScale(node.scale);
        objects.push_back(object);
    }
    // A second pass, because a skinned node's bones may come later in the list than the node
    // itself.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].mesh < 0) continue;
        const Part& part = parts[nodes[i].mesh];
        Renderer* renderer = nullptr;
        if (part.mesh->skinned()) {
            auto* skinned = objects[i]->AddComponent<SkinnedMeshRenderer>();
            skinned->meshName = nodes[i].name;
            // Pushed in the skin's order, so a vertex's joint number picks the same place in bones
            // and in bindPoses.
            for (int joint : joints) skinned->bones.push_back(objects[joint]);
            renderer = skinned;
        } else {
            renderer = objects[i]->AddComponent<MeshRenderer>();
        }
        renderer->mesh = part.mesh;
        renderer->SetSharedMaterial(makeMaterial(part));
    }
    return objects;
}

namespace {

// The key pair around time, and how far between them it lies.
std::pair<size_t, float> KeysAt(const std::vector<float>& times, float time) {
    if (time <= times.front()) return {0, 0.0f};
    if (time >= times.back()) return {times.size() - 1, 0.0f};
    size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
    size_t i = next - 1;
    float span = times[next] - times[i];
    return {i, span > 0.0f ? (time - times[i]) / span : 0.0f};
}

}  // namespace

// Puts back the nodes that any clip moves. SampleClip writes only its own clip's channels, so
// without this a node moved by one clip would keep that pose under another clip that leaves it
// alone.
void Model::RestPose(const std::vector<GameObject*>& objects) const {
    for (int node : animatedNodes) {
        if (node >= static_cast<int>(objects.size()) || !objects[node]) continue;
        Transform& transform = objects[node]->transform();
        transform.SetLocalPosition(nodes[node].position);
        transform.SetLocalRotation(nodes[node].rotation);
        transform.SetLocalScale(nodes[node].scale);
    }
}

// The time is not wrapped: past the last key a channel holds its final value, so looping is the
// caller's work.
void Model::SampleClip(const Clip& clip, float time, const std::vector<GameObject*>& objects) {
    for (const Channel& channel : clip.channels) {
        // A channel can carry -1 when its target lies outside the scene that was read, and an
        // entry in the list may be null; such channels are passed over.
        if (channel.node < 0 || channel.node >= static_cast<int>(objects.size()) ||
            !objects[channel.node])
            continue;
        auto [i, t] = KeysAt(channel.times, time);
        glm::vec4 a = channel.values[i];
        // At the last key there is no next one, so the same value is used twice and the blend
        // changes nothing.
        glm::vec4 b = channel.values[std::min(i + 1, channel.values.size() - 1)];
        Transform& transform = objects[channel.node]->transform();
        switch (channel.path) {
            case Channel::Path::Position:
                transform.SetLocalPosition(glm::mix(glm::vec3(a), glm::vec3(b), t));
                break;
            case Channel::Path::Scale:
                transform.SetLocalScale(glm::mix(glm::vec3(a), glm::vec3(b), t));
                break;
            case Channel::Path::Rotation:
                // Slerp turns at an even rate along the shorter way, and normalising removes
                // rounding drift and any off-length key. The stored x, y, z, w is reordered for
                // glm's constructor.
                transform.SetLocalRotation(glm::normalize(
                    glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), t)));
                break;
        }
    }
}

}  // namespace engine
