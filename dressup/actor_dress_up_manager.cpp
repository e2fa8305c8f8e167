#include "dressup/actor_dress_up_manager.h"

#include "engine/core/ref.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/zip_tool.h"

void ActorDressUpManager::InitData(std::function<void()> onLoadFinish) {
    const std::string folder = PathHelper::DressUpConfigPath();
    if (projects::HoldsFileOfItsOwn(folder)) {
        if (onLoadFinish) onLoadFinish();
        return;
    }
    ++pendingLoads_;
    Seed(folder, std::move(onLoadFinish)).Detach();
}

engine::Task<> ActorDressUpManager::Seed(std::string folder, std::function<void()> onLoadFinish) {
    engine::Ref<ActorDressUpManager> self(this);
    engine::Task<bool> unpack = ZipTool::UnpackStreamingAsset(SEED_PACKAGE, folder);
    bool unpacked = co_await unpack;
    if (!self || !unpacked) co_return;
    if (--self->pendingLoads_ == 0 && onLoadFinish) onLoadFinish();
}
