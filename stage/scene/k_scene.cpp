/*
 * Keeps a scene's actor table in step with its stage objects through copying, saving, restoring
 * and runs. Saving walks the actors in sibling order and writes each carrier by id; restoring
 * checks the records, makes the actors, and binds carriers last. A run is framed by
 * RecordAllKActorEditingData, which takes the snapshots, and Reset, which returns to them. Table
 * entries hold references that can become empty when an actor is destroyed, so walks over the
 * table test them before use.
 */
#include "stage/scene/k_scene.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "framework/audio/bgm_controller.h"
#include "model/editor/xml_helper.h"
#include "stage/actor/enum_names.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"

namespace {

using Programs = XmlHelper<std::vector<KEvent>>;
constexpr const char* ACTOR_TEMPLATE_FOLDER = "Prefab/IDE/";

// Finds the place by scanning the parent's children; an actor without a parent counts as place 0
// and sorts with the first children.
int SiblingIndex(const KActor& actor) {
    const engine::Transform* parent = actor.transform().parent();
    if (!parent) return 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->GetChild(i) == &actor.transform()) return i;
    }
    return 0;
}

// What a record needs before its actor is made: its programs, read and checked.
struct CheckedRecord {
    const Zorvat::Def::ActorInfo* record;
    std::vector<KEvent> programs;
};

[[noreturn]] void Refuse(const std::string& actor, const std::string& why) {
    throw SceneLoadError("actor \"" + actor + "\" cannot be restored: " + why);
}

// Runs the checks that need no actor and adds the id to seen. Since seen starts with the ids
// already in the table, a clash with an existing actor is refused just like a clash between two
// records.
CheckedRecord Check(const Zorvat::Def::ActorInfo& record, std::set<std::string>& seen) {
    if (!IsPlainResourceName(record.name)) Refuse(record.name, "its id is not a plain name");
    if (!seen.insert(record.name).second) Refuse(record.name, "a second actor has the same id");
    if (!IsPlainResourceName(record.resName))
        Refuse(record.name, "its template \"" + record.resName + "\" is not a plain name");
    if (!engine::Resources::Load<engine::ObjectTemplate>(ACTOR_TEMPLATE_FOLDER + record.resName))
        Refuse(record.name, "there is no actor template \"" + record.resName + "\"");
    // An empty dress name is allowed. A given one is checked only as a name and not looked up
    // here, unlike the template.
    if (!record.dressName.empty() && !IsPlainResourceName(record.dressName))
        Refuse(record.name, "its dress \"" + record.dressName + "\" is not a plain name");
    try {
        // The parsed programs are kept in the result, so damage shows up before an actor is made
        // and LoadActors does not parse again.
        return {&record, Programs::DeSerializer(record.blockEvents)};
    } catch (const XmlReadError& error) {
        Refuse(record.name, std::string("its programs are damaged: ") + error.what());
    }
}

// A record whose carriers, followed through the records, come back to it would
// carry itself; the first record of such a loop is refused.
void RefuseCarryingLoops(const std::vector<Zorvat::Def::ActorInfo>& records) {
    // Only carried records get an entry, so a walk ends at an uncarried record or at a carrier
    // that is not among the records.
    std::map<std::string, std::string> carrierOf;
    for (const auto& record : records)
        if (!record.parent.empty()) carrierOf.emplace(record.name, record.parent);
    for (const auto& record : records) {
        auto link = carrierOf.find(record.name);
        // The step limit stops walks that run into a loop not containing their start. With A
        // carried by B, B by C and C by B, the walk from A never meets A and ends after three
        // steps; the walk from B meets B on its second step and refuses it.
        for (std::size_t step = 0; link != carrierOf.end() && step < records.size(); ++step) {
            if (link->second == record.name)
                Refuse(record.name, step == 0
                                        ? std::string("it is carried by itself")
                                        : "its carrier \"" + record.parent + "\" is carried by it");
            link = carrierOf.find(link->second);
        }
    }
}

}  // namespace

// Dots inside a longer name are fine, so "a.b" passes while ".." does not. A null character is
// refused as well, because it would end the path early wherever it is read as a C string.
bool IsPlainResourceName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

void KScene::Awake() {
    // Only empty references are filled by searching the children, so a ground or sky assigned
    // earlier is kept.
    if (!terrainController)
        terrainController = gameObject()->GetComponentInChildren<KTerrain>(true);
    if (!kSky) kSky = gameObject()->GetComponentInChildren<KSky>(true);
}

// Points the copy's references at its own objects instead of the original's. The table keys are
// carried over unchanged, and the new table is built aside because the old one is being walked.
void KScene::OnInstantiated(const engine::InstantiateMap& map) {
    currentKActor = map.Remap(currentKActor);
    terrainController = map.Remap(terrainController);
    kSky = map.Remap(kSky);
    kActorPool = map.Remap(kActorPool);
    KActorTable copies;
    for (const auto& entry : allKActor) copies.Set(entry.id, map.Remap(entry.actor));
    allKActor = std::move(copies);
}

// ---- the table ----

KActorTable KScene::GetAllKActorInOrder() const {
    // Holds pointers into allKActor, which must not change until the ordered table is filled.
    // Entries whose actor is gone are dropped here, so callers get live actors only.
    std::vector<std::pair<int, const KActorTable::Entry*>> placed;
    for (const auto& entry : allKActor) {
        if (KActor* actor = entry.actor.get()) placed.emplace_back(SiblingIndex(*actor), &entry);
    }
    // Places are counted within each actor's own parent, so a carried actor and one directly in
    // the pool can tie. Actors A, B and C at places 2, 0 and 0 come out as B, C, A.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    KActorTable ordered;
    for (const auto& [place, entry] : placed) ordered.Set(entry->id, entry->actor);
    return ordered;
}

KActorTable KScene::GetAllKActorExcludeTarget(const KActor& target) const {
    return allKActor.Without(target.GetId());
}

KActorTable KScene::GetAllKActorExcludeTarget(const std::vector<std::string>& targets) const {
    KActorTable rest;
    for (const auto& entry : allKActor) {
        if (std::find(targets.begin(), targets.end(), entry.id) == targets.end())
            rest.Set(entry.id, entry.actor);
    }
    return rest;
}

void KScene::SetCurrentKActor(const std::string& actorID) {
    if (actorID.empty()) return;
    KActor* actor = allKActor.Find(actorID);
    if (!actor) {
        engine::Log::Warning("scene {}: no actor {} to select", gameObject()->name, actorID);
        return;
    }
    currentKActor = actor;
}

// ---- previews ----

std::shared_ptr<engine::Texture2D> KScene::GetPreview() {
    if (!preview) UpdatePreview();
    return preview;
}

void KScene::UpdatePreview() {
    if (auto picture = Util::EngineHelper::GetStageScreenshot()) preview = std::move(picture);
}

std::shared_ptr<engine::Texture2D> KScene::GetUpdatedPreview() {
    // When no picture can be taken, the earlier preview is returned, or null if there was none.
    UpdatePreview();
    return preview;
}

void KScene::LoadPreview() {
    if (!previewStore) {
        engine::Log::Warning("scene {}: no preview store was handed over; no preview",
                             gameObject()->name);
        // Drops an older picture too, so the next GetPreview takes a new one from the stage.
        preview = nullptr;
        return;
    }
    preview = previewStore->LoadPreview(gameObject()->name);
}

// ---- ground and sky ----

void KScene::LoadSkyBox(const std::string& skyName) {
    if (!IsPlainResourceName(skyName)) {
        engine::Log::Error("scene {}: the sky name \"{}\" is not a plain name; the sky stays",
                           gameObject()->name, skyName);
        return;
    }
    if (kSky)
        kSky->SetSkyMainTexture(
            engine::Resources::Load<engine::Texture2D>(SKY_TEXTURE_FOLDER + skyName));
}

// A plain name without a template reaches SetTerrainObject as null, which logs an error and keeps
// the present ground.
void KScene::LoadTerrian(const std::string& terrainName) {
    if (!IsPlainResourceName(terrainName)) {
        engine::Log::Error("scene {}: the ground name \"{}\" is not a plain name; the ground stays",
                           gameObject()->name, terrainName);
        return;
    }
    if (terrainController)
        terrainController->SetTerrainObject(
            engine::Resources::Load<engine::ObjectTemplate>(TERRAIN_TEMPLATE_FOLDER + terrainName));
}

// The ground is copied by name and built anew from its template, so each scene owns its ground
// object; this relies on SetTerrainObject naming the ground after the template. The sky only hands
// over its texture.
void KScene::CopySkyAndTerrain(const KScene& kScene) {
    if (kScene.terrainController && kScene.terrainController->GetTerrainObject())
        LoadTerrian(kScene.terrainController->GetTerrainObject()->name);
    if (kSky && kScene.kSky) kSky->SetSkyMainTexture(kScene.kSky->GetSkyTexture());
}

// ---- copying another scene ----

void KScene::CopyKActors(const engine::GameObject& targetPool) {
    // From here until InitAllKActorDict rebuilds the table, its entries refer to destroyed actors,
    // so nothing may use the table in between.
    if (kActorPool) engine::DestroyImmediate(kActorPool.get());
    engine::GameObject* pool = engine::Instantiate(targetPool, &transform());
    pool->name = "KActorPool";
    kActorPool = pool;
    InitAllKActorDict();
}

// Rebuilds the table and the selection from the pool. Without a pool both stay empty; without a
// controller the table is still filled, but no actor is selected and no child info is updated.
void KScene::InitAllKActorDict() {
    allKActor = KActorTable();
    currentKActor = nullptr;
    IGameController* controller = IGameController::Current();
    KActor* selected = controller ? controller->GetCurrentKActor() : nullptr;
    if (!kActorPool) return;
    for (KActor* copy : kActorPool->GetComponentsInChildren<KActor>()) {
        // Compared before the renaming, while the copy still has the id of its original;
        // afterwards the new name gives it a new id and the selection could not be matched.
        if (selected && copy->GetId() == selected->GetId()) currentKActor = copy;
        copy->gameObject()->name = engine::NewGuid();
        copy->ClearEventsData();
        allKActor.Set(copy->GetId(), copy);
    }
    if (!controller) return;
    // A second pass, so that every copy has its new id and table entry before child info is
    // updated.
    for (const auto& entry : allKActor) {
        if (KActor* actor = entry.actor.get()) controller->UpdateKActorsChildInfo(*actor, true);
    }
}

// ---- saving and restoring ----

std::vector<KScene::ActorInfo> KScene::GetAllActorsInfo() const {
    std::vector<ActorInfo> records;
    for (const auto& entry : GetAllKActorInOrder()) {
        // Needs no null test, because GetAllKActorInOrder has left out the entries without an
        // actor.
        const KActor& actor = *entry.actor;
        ActorInfo record;
        record.name = actor.GetId();
        record.resName = actor.prefabName;
        record.dressName = actor.dressName;
        record.position = actor.transform().position();
        // Saved as Euler angles in degrees; LoadActors converts them back through glm::radians, so
        // the unit must change in both places or in neither.
        record.rotation = glm::degrees(glm::eulerAngles(actor.transform().localRotation()));
        record.scale = actor.transform().localScale();
        record.blockEvents = Programs::Serialize(actor.eventsData);
        // For an uncarried actor the parent stays empty, which is how BindKActorParent recognises
        // a root. A carried actor without a current point is saved with an empty parentPoint.
        if (const KActor* carrier = actor.GetParentInfo().kActor.get()) {
            record.parent = carrier->GetId();
            const engine::Transform* point = actor.kActorPointController->GetCurrentParentPoint();
            if (point) record.parentPoint = point->gameObject()->name;
        }
        if (const KActorRaycasterHandler* touch = actor.GetRaycasterHandler()) {
            record.originScale = touch->originScale;
            record.isBeingPlace = touch->isBeingPlace;
        }
        record.faceType = std::string(EnumName(actor.editingData.faceType));
        record.mouthType = std::string(EnumName(actor.editingData.mouthType));
        records.push_back(std::move(record));
    }
    return records;
}

// Works in two phases: the first only reads and checks, the second makes actors. It adds to the
// actors already in the scene and does not clear them first.
void KScene::LoadActors(const std::vector<ActorInfo>& actorInfo) {
    IGameController* controller = IGameController::Current();
    if (!controller) throw std::logic_error("actors are restored through the creation screen");
    std::vector<CheckedRecord> checked;
    std::set<std::string> seen;
    for (const auto& entry : allKActor) seen.insert(entry.id);
    // Each checked entry points into actorInfo, which therefore must stay unchanged until the
    // actors are made.
    for (const ActorInfo& record : actorInfo) checked.push_back(Check(record, seen));
    RefuseCarryingLoops(actorInfo);

    // Lists the actors of this load alone, so that an undo leaves the earlier ones in place.
    std::vector<engine::Ref<KActor>> made;
    for (CheckedRecord& one : checked) {
        const ActorInfo& record = *one.record;
        const glm::quat rotation(glm::radians(record.rotation));
        KActor* actor = controller->AddKActor(record.resName, record.name, record.dressName,
                                              record.position, record.scale, rotation);
        if (!actor) {
            for (const auto& undone : made) {
                // A reference is empty if its actor went away in the meantime, for instance
                // together with one destroyed earlier in this loop.
                if (!undone) continue;
                // The id is read from the actor, so the table entry has to go before the object is
                // destroyed.
                allKActor.Remove(undone->GetId());
                engine::DestroyImmediate(undone->gameObject());
            }
            Refuse(record.name, "its template \"" + record.resName + "\" built no actor");
        }
        allKActor.Set(actor->GetId(), actor);
        made.emplace_back(actor);
        actor->eventsData = std::move(one.programs);
        if (KActorRaycasterHandler* touch = actor->GetRaycasterHandler())
            touch->originScale = record.originScale;
    }
    // Binding waits until all actors exist, because a record may name a carrier that comes later
    // in the list.
    BindKActorParent(actorInfo);
}

// Looks actors up by id in the table, so a carrier may also be an actor that was in the scene
// before the load. An actor or carrier that is not found is logged and skipped, and the rest are
// still bound.
void KScene::BindKActorParent(const std::vector<ActorInfo>& actorInfo) {
    std::vector<KActor*> roots;
    for (const ActorInfo& record : actorInfo) {
        KActor* actor = allKActor.Find(record.name);
        if (!actor) {
            engine::Log::Error("can not find kActor");
        } else if (record.parent.empty()) {
            roots.push_back(actor);
        } else if (KActor* carrier = allKActor.Find(record.parent)) {
            if (KActorRaycasterHandler* touch = actor->GetRaycasterHandler())
                touch->isBeingPlace = record.isBeingPlace;
            actor->SetParent(carrier, record.parentPoint);
        } else {
            engine::Log::Error("can not find kActors parent");
        }
    }
    // Done after the loop, when each root already has its carried actors attached; carried actors
    // are not passed themselves.
    for (KActor* root : roots) KActorController::Instance().SetPerformScale(root);
}

// ---- runs ----

void KScene::RecordAllKActorEditingData() {
    for (const auto& entry : allKActor) {
        if (KActor* actor = entry.actor.get()) actor->RecordEditingData();
    }
}

// Takes the table as an argument, so it also works on a part of the scene, such as the result of
// GetAllKActorExcludeTarget.
void KScene::SetKActorsDisable(const KActorTable& kActors, bool disable) {
    for (const auto& entry : kActors) {
        if (KActor* actor = entry.actor.get()) actor->SetDisabled(disable);
    }
}

void KScene::SetSkyAndTerrainDisable(bool disable) {
    // The flag holds the last state applied, so a repeated call touches no material.
    if (disable == isSkyAndTerrainDisabled) return;
    if (kSky) kSky->SetSkyDisable(disable);
    if (terrainController) terrainController->SetTerrainDisable(disable);
    isSkyAndTerrainDisabled = disable;
}

void KScene::SetKActorsDraggable(bool draggable) {
    for (const auto& entry : allKActor)
        if (KActorRaycasterHandler* touch =
                entry.actor ? entry.actor->GetRaycasterHandler() : nullptr)
            touch->SetDraggable(draggable);
}

// Undoes what a run did to each actor: visibility, animation, placement, effects, tweens, block
// task, face, added components and states. The editing data must have been recorded beforehand,
// since the actors return to that snapshot.
void KScene::Reset() {
    for (const auto& entry : allKActor) {
        KActor* actor = entry.actor.get();
        if (!actor) continue;
        actor->gameObject()->SetActive(true);
        actor->ResetAnimation(true);
        actor->ResetKActorEditingData();
        actor->SetNavAgentEnabled(false);
        actor->DisableEffect();
        actor->ResetAppearance();
        actor->BreakLookAtTween();
        if (KActorRaycasterHandler* touch = actor->GetRaycasterHandler()) touch->SetDraggable(true);
        actor->KillAllTweener();
        actor->SetCurrentBlockTaskID("");
        actor->ResetFaceAndMouth();
        actor->RemoveComponents();
        KActorStateExtends::RemoveAllState(actor);
        // Flight keeps its own move and rotate tweens, which are stopped through its component,
        // and only for actors that have one.
        if (KActorFlyComponent* flight = actor->GetFlyComponent()) {
            flight->KillFlyTweener();
            flight->KillRotateTweener();
        }
    }
    SetSkyAndTerrainDisable(false);
    SetKActorsDisable(false);
    if (BGMController* music = BGMController::instance()) music->SetVolumeToMax(true);
}
