#pragma once
// Built-in resources under <assets>/Resources/, addressed by path without the
// file extension ("Configs/AudioConfig", "Textures/Faces/smile"). Files are read
// once and cached by file. Object templates are code: factories registered
// under a path by the layer that owns them. Each engine has its own cache and
// templates; the static calls reach the current engine's.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/rect.h"

namespace engine {

class GameObject;
class Transform;

// A text or binary file: .txt .json .csv .xml .bytes
struct TextAsset {
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes;
};

// An RGBA8 picture. Pixel (0, 0) is the bottom-left one, as in render textures.
class Texture2D {
  public:
    // The largest side a picture file may have (an 8192 x 8192 picture takes 256 MB).
    static constexpr int MAX_SIZE = 8192;

    // Transparent black.
    Texture2D(int width, int height);

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    // Out-of-range coordinates are clamped to the edge.
    glm::u8vec4 GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, glm::u8vec4 colour);
    // Rows bottom first.
    const std::vector<glm::u8vec4>& pixels() const { return pixels_; }

    // Grows with every change of a pixel, so the copy on the GPU knows it is old.
    uint64_t version() const { return version_; }
    // The renderer's copy of the picture.
    GpuSlot& gpu() const { return gpu_; }

  private:
    size_t Index(int x, int y) const;
    int width_;
    int height_;
    std::vector<glm::u8vec4> pixels_;
    uint64_t version_ = 0;
    mutable GpuSlot gpu_;
};

// A part of a texture; sprites loaded from a file cover the whole picture.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
};

// Named skeletal animations with their durations, from
// { "animations": { "idle": 1.0, ... } }, in file order.
struct SkeletonDataAsset {
    struct Animation {
        std::string name;
        float duration = 0.0f;
    };
    std::string name;
    std::vector<Animation> animations;

    const Animation* FindAnimation(const std::string& animationName) const;
};

// A registered object template. Instantiate builds a fresh copy; with a live
// parent it becomes the parent's child keeping the template's local position,
// rotation and scale, else it stays at the root of the active scene.
struct ObjectTemplate {
    using Factory = std::function<GameObject*()>;
    std::string name;
    Factory factory;

    GameObject* Instantiate(Transform* parent = nullptr) const;
};

class Resources {
  public:
    // The resource of type T at path, or null (nothing is logged) when there is none.
    // T is one of TextAsset, Texture2D, Sprite, AudioClip, SkeletonDataAsset, ObjectTemplate.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);

    // Every resource of type T directly in folder, sorted by file name.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

    // In the current engine; a second registration under the same path replaces the first.
    static void RegisterTemplate(const std::string& path, ObjectTemplate::Factory factory);
    static bool HasTemplate(const std::string& path);
    // Null when no template is registered under path.
    static GameObject* InstantiateTemplate(const std::string& path, Transform* parent = nullptr);

    // Forgets every cached resource that nobody else holds, so its memory goes
    // now and the next load reads the file again; what is held stays cached.
    static void UnloadUnusedAssets();

    // <assets>/Resources
    static std::filesystem::path Root();

    // A kind of resource: its type, its file extensions in the order they are
    // tried, and its decoder. Parts of the engine above this one define their own.
    struct Kind {
        std::type_index type;
        std::vector<const char*> extensions;
        // Builds the resource from the file; null when the file is unusable (logged).
        std::function<std::shared_ptr<void>(const std::filesystem::path& file)> decode;
    };
    // The resource of that kind at path, decoded once and cached like the others.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, const Kind& kind) {
        return std::static_pointer_cast<T>(LoadFile(kind, path));
    }

  private:
    template <class T>
    static const Kind& KindOf();

    static std::shared_ptr<void> LoadFile(const Kind& kind, const std::string& path);
    static std::vector<std::shared_ptr<void>> LoadAllFiles(const Kind& kind,
                                                           const std::string& folder);
    static std::shared_ptr<ObjectTemplate> FindTemplate(const std::string& path);
};

// Decoders, one per kind of resource.
namespace resource_decoders {
std::shared_ptr<void> Text(const std::filesystem::path& file);
std::shared_ptr<void> Texture(const std::filesystem::path& file);
std::shared_ptr<void> SpriteOf(const std::filesystem::path& file);
std::shared_ptr<void> Audio(const std::filesystem::path& file);
std::shared_ptr<void> Skeleton(const std::filesystem::path& file);
}  // namespace resource_decoders

template <class T>
const Resources::Kind& Resources::KindOf() {
    namespace d = resource_decoders;
    if constexpr (std::is_same_v<T, TextAsset>) {
        static const Kind kind{typeid(T), {".txt", ".json", ".csv", ".xml", ".bytes"}, d::Text};
        return kind;
    } else if constexpr (std::is_same_v<T, Texture2D>) {
        static const Kind kind{typeid(T), {".png"}, d::Texture};
        return kind;
    } else if constexpr (std::is_same_v<T, Sprite>) {
        static const Kind kind{typeid(T), {".png"}, d::SpriteOf};
        return kind;
    } else if constexpr (std::is_same_v<T, AudioClip>) {
        static const Kind kind{typeid(T), {".wav"}, d::Audio};
        return kind;
    } else if constexpr (std::is_same_v<T, SkeletonDataAsset>) {
        static const Kind kind{typeid(T), {".json"}, d::Skeleton};
        return kind;
    } else {
        static_assert(sizeof(T) == 0, "not a resource type");
    }
}

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    if constexpr (std::is_same_v<T, ObjectTemplate>) {
        return FindTemplate(path);
    } else {
        return std::static_pointer_cast<T>(LoadFile(KindOf<T>(), path));
    }
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& r : LoadAllFiles(KindOf<T>(), folder)) out.push_back(std::static_pointer_cast<T>(r));
    return out;
}

}  // namespace engine
