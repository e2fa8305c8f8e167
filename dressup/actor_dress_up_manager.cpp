#include "dressup/actor_dress_up_manager.h"

#include <stdexcept>

#include "dressup/dress_up_tables.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "projects/material_lib_manager.h"
#include "projects/path_helper.h"
#include "projects/project_files.h"
#include "projects/zip_tool.h"
#include "stage/actor/enum_names.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_face_handler.h"

using Zorvat::DressUP::DressOperation;
using Zorvat::DressUP::MeshManager;

void ActorDressUpManager::InitOperation(engine::GameObject& body) {
    operation.reset();
    meshManager = std::make_unique<MeshManager>(Zorvat::DressUP::AllObjects(body));
    operation =
        std::make_unique<DressOperation>(*meshManager, body, DressUpItemManager::Instance());
    faceHandler = body.GetComponentInChildren<KActorFaceHandler>(true);
}

DressOperation& ActorDressUpManager::Operation() const {
    if (!operation || !operation->parent) throw std::logic_error("the dresser is bound to no body");
    return *operation;
}

void ActorDressUpManager::DressUpWithID(const std::string& id) { Operation().DressUpWithId(id); }

void ActorDressUpManager::DressFace(const std::string& id) {
    const DressUpItem& item = DressUpItemManager::Instance().GetItemInfo(id);
    if (item.type == "Face") {
        auto face = FindEnumByName<FaceType::Face>(item.name);
        if (!face) throw std::out_of_range("no face is named " + item.name);
        if (KActorFaceHandler* handler = faceHandler.get()) handler->SwitchFace(*face);
        currentFace = id;
    } else if (item.type == "Mouth") {
        auto mouth = FindEnumByName<FaceType::Mouth>(item.name);
        if (!mouth) throw std::out_of_range("no mouth is named " + item.name);
        if (KActorFaceHandler* handler = faceHandler.get()) handler->SwitchMouth(*mouth);
        currentMouth = id;
    } else {
        engine::Log::Error("{}{}", UNKNOWN_TYPE, item.type);
    }
}

void ActorDressUpManager::ResetToDefaultItem(const std::string& part) {
    Operation().DefaultDress(part);
}

void ActorDressUpManager::DressUpWithActorbaseInfo(const ActorBaseInfo& info) {
    for (const std::string& id : ActorBaseInfoToList(info)) {
        if (id.empty()) continue;
        try {
            DressUpWithID(id);
        } catch (const std::out_of_range&) {
            engine::Log::Error("The character {} wears {}, which the dress-up table does not have",
                               info.name, id);
        }
    }
}

std::vector<std::string> ActorDressUpManager::ActorBaseInfoToList(const ActorBaseInfo& info) {
    return {info.hair,        info.shirt,       info.pant,       info.shoes,
            info.headJewelry, info.backJewelry, info.faceJewelry};
}

ActorDressUpManager::ActorBaseInfo ActorDressUpManager::GetCurrentActor() const {
    const DressOperation& worn = Operation();
    ActorBaseInfo info;
    info.name = engine::NewGuid();
    info.face = currentFace;
    info.mouth = currentMouth;
    info.hair = worn.GetCurrent("hair");
    info.shirt = worn.GetCurrent("shirt");
    info.pant = worn.GetCurrent("pant");
    info.shoes = worn.GetCurrent("shoes");
    info.backJewelry = worn.GetCurrent("backJewelry");
    info.headJewelry = worn.GetCurrent("headJewelry");
    info.faceJewelry = worn.GetCurrent("faceJewelry");
    info.isNewCreate = true;
    return info;
}

namespace {

// The value of the face or mouth item id names, or none (logged).
template <class T>
std::optional<T> FaceOf(const std::string& character, const std::string& id) {
    const auto& items = DressUpItemManager::Instance();
    if (!items.itemDic.count(id)) {
        engine::Log::Error("The character {} has a face or mouth \"{}\" the table does not have",
                           character, id);
        return std::nullopt;
    }
    auto value = FindEnumByName<T>(items.GetItemInfo(id).name);
    if (!value) engine::Log::Error("The item {} names no face or mouth", id);
    return value;
}

}  // namespace

void ActorDressUpManager::DressActor(KActor& actor, const std::string& dressName) {
    InitOperation(*actor.gameObject());
    std::shared_ptr<ActorBaseInfo> record = MaterialLibManager::Instance().GetAvatorInfo(dressName);
    if (!record) {
        // Built-in characters of older projects have no record: the body's own look stays.
        engine::Log::Warning("The project has no character {} to dress {} as", dressName,
                             actor.gameObject()->name);
        return;
    }
    auto face = FaceOf<FaceType::Face>(record->name, record->face);
    auto mouth = FaceOf<FaceType::Mouth>(record->name, record->mouth);
    if (face && mouth) actor.InitFaceAndMouthType(*face, *mouth);
    DressWithBaseInfo(*record);
}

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
