#pragma once
// Loading from the app's resources through one loader object behind a static
// facade. Resource types are those of engine::Resources (TextAsset, Texture2D,
// Sprite, AudioClip, SkeletonDataAsset, ObjectTemplate). `bundle` names an
// asset bundle; the built-in loader ignores it and callers pass "".
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/files/resources.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BaseLoader {
  public:
    using AnyResource = std::shared_ptr<void>;
    using AnyCallback = std::function<void(AnyResource)>;

    virtual ~BaseLoader() = default;

    // The resource at path as T, or null.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, const std::string& bundle = "") {
        return std::static_pointer_cast<T>(LoadResource(path, typeid(T), bundle));
    }
    // Passes the resource (or null) to callBack on a later frame.
    template <class T>
    void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> callBack,
                   const std::string& bundle = "") {
        LoadResourceAsync(
            path, typeid(T),
            [callBack = std::move(callBack)](AnyResource r) {
                if (callBack) callBack(std::static_pointer_cast<T>(r));
            },
            bundle);
    }
    // A new instance of the object template at path, under parent when given.
    virtual engine::GameObject* Load(const std::string& path, engine::Transform* parent,
                                     const std::string& bundle = "") = 0;

  protected:
    // A resource of exactly the given type, or null.
    virtual AnyResource LoadResource(const std::string& path, std::type_index type,
                                     const std::string& bundle) = 0;
    virtual void LoadResourceAsync(const std::string& path, std::type_index type,
                                   AnyCallback callBack, const std::string& bundle) = 0;
};

// The app's built-in resources, by path without extension ("Configs/AudioConfig").
class ResourcesLoader : public BaseLoader {
  public:
    using BaseLoader::Load;
    // Null when the resource at path is no object template; logs "资源不存在:{path}"
    // only when there is no resource of any kind at path.
    // The copy keeps the template's local values under a live parent; otherwise it
    // stays at the root of the active scene.
    engine::GameObject* Load(const std::string& path, engine::Transform* parent,
                             const std::string& bundle = "") override;

  protected:
    AnyResource LoadResource(const std::string& path, std::type_index type,
                             const std::string& bundle) override;
    // Hosted by the scene's timer service: a load pending when the scene ends is dropped.
    void LoadResourceAsync(const std::string& path, std::type_index type, AnyCallback callBack,
                           const std::string& bundle) override;
};

// Asset bundles are not used: this loader finds nothing.
class AssetBundleLoader : public BaseLoader {
  public:
    using BaseLoader::Load;
    engine::GameObject* Load(const std::string&, engine::Transform*,
                             const std::string& = "") override {
        return nullptr;
    }

  protected:
    AnyResource LoadResource(const std::string&, std::type_index, const std::string&) override {
        return nullptr;
    }
    void LoadResourceAsync(const std::string&, std::type_index, AnyCallback,
                           const std::string&) override {}
};

class AssetsLoader {
  public:
    // The one loader: built-in resources.
    static BaseLoader& loader();

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, const std::string& bundle = "") {
        return loader().Load<T>(path, bundle);
    }
    static engine::GameObject* Load(const std::string& path, engine::Transform* parent,
                                    const std::string& bundle = "") {
        return loader().Load(path, parent, bundle);
    }
    template <class T>
    static void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> callBack,
                          const std::string& bundle = "") {
        loader().LoadAsync<T>(path, std::move(callBack), bundle);
    }
};
