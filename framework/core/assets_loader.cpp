#include "framework/core/assets_loader.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "framework/core/timer_helper.h"

namespace {

using AnyResource = BaseLoader::AnyResource;
using Loader = AnyResource (*)(const std::string&);

template <class T>
AnyResource LoadAs(const std::string& path) {
    return engine::Resources::Load<T>(path);
}

const std::map<std::type_index, Loader>& LoadersByType() {
    static const std::map<std::type_index, Loader> loaders = {
        {typeid(engine::TextAsset), LoadAs<engine::TextAsset>},
        {typeid(engine::Texture2D), LoadAs<engine::Texture2D>},
        {typeid(engine::Sprite), LoadAs<engine::Sprite>},
        {typeid(engine::AudioClip), LoadAs<engine::AudioClip>},
        {typeid(engine::SkeletonDataAsset), LoadAs<engine::SkeletonDataAsset>},
        {typeid(engine::ObjectTemplate), LoadAs<engine::ObjectTemplate>},
    };
    return loaders;
}

AnyResource LoadBuiltIn(const std::string& path, std::type_index type) {
    auto it = LoadersByType().find(type);
    return it == LoadersByType().end() ? nullptr : it->second(path);
}

}  // namespace

AnyResource ResourcesLoader::LoadResource(const std::string& path, std::type_index type,
                                          const std::string&) {
    return LoadBuiltIn(path, type);
}

void ResourcesLoader::LoadResourceAsync(const std::string& path, std::type_index type,
                                        AnyCallback callBack, const std::string&) {
    TimerHelper::GetInstance()->WaitFrame(
        1, [path, type, callBack = std::move(callBack)] { callBack(LoadBuiltIn(path, type)); });
}

engine::GameObject* ResourcesLoader::Load(const std::string& path, engine::Transform* parent,
                                          const std::string&) {
    if (auto objectTemplate = engine::Resources::Load<engine::ObjectTemplate>(path))
        return objectTemplate->Instantiate(parent);
    // A resource of another kind is there: it makes no object, and that is no error.
    // Every file is one of these kinds; they are read as they are, so a file is
    // never decoded as what it is not (a controller's JSON as skeleton data).
    for (Loader load :
         {LoadAs<engine::TextAsset>, LoadAs<engine::Texture2D>, LoadAs<engine::AudioClip>})
        if (load(path)) return nullptr;
    engine::Log::Error("资源不存在:{0}", path);
    return nullptr;
}

BaseLoader& AssetsLoader::loader() {
    return engine::Services::Current().objects().Get<ResourcesLoader>();
}
