/*
 * Stands in for the game controller in tests, keeping actors, scenes and the selection in memory.
 * Actors and scenes are built from registered templates. Requests for picks and recordings are
 * logged and their callbacks held until AnswerPick or AnswerRecording delivers a value, so a test
 * decides when the answer comes and what it is.
 */
#include "stage/testing/fake_game_controller.h"

#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_scene_template.h"

namespace stage_testing {

FakeGameController::FakeGameController(engine::GameObject* pool)
    : pool_(pool ? pool : engine::GameObject::Create("KActorPool")) {}

// Null clears the selection; an actor whose id is not in actors is refused and the earlier
// selection stays.
void FakeGameController::SetCurrentKActor(KActor* obj) {
    if (obj && !actors.Contains(obj->GetId())) {
        engine::Log::Warning("can not find sprite");
        return;
    }
    currentKActor = obj;
}

KScene* FakeGameController::CreateScene(const std::string& name) {
    engine::GameObject* object = engine::Resources::InstantiateTemplate(KSCENE_TEMPLATE, nullptr);
    KScene* scene = object ? object->GetComponent<KScene>() : nullptr;
    if (!scene) return nullptr;
    object->name = name;
    // SetDefaultScene finds scenes by this key; a name used again points to the newer scene.
    allKScenes[name] = scene;
    return scene;
}

void FakeGameController::SetDefaultScene(const std::string& sceneId) {
    auto it = allKScenes.find(sceneId);
    if (it != allKScenes.end()) currentKScene = it->second;
}

KActor* FakeGameController::CreateActor(const std::string& resName, const std::string& name,
                                        const std::string& dressName, const glm::vec3& position,
                                        const glm::vec3& scale, const glm::quat& rotation) {
    engine::GameObject* object = engine::Resources::InstantiateTemplate(
        "Prefab/IDE/" + resName, pool_ ? &pool_->transform() : nullptr);
    KActor* actor = object ? object->GetComponent<KActor>() : nullptr;
    if (!actor) {
        if (object) engine::DestroyImmediate(object);  // what is no actor does not stay
        return nullptr;
    }
    object->name = name;
    object->transform().SetLocalScale(scale);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalRotation(rotation);
    if (KActorRaycasterHandler* touch = actor->GetRaycasterHandler()) touch->originScale = scale;
    actor->InitFaceAndMouthType(FaceType::Face::IDLE, FaceType::Mouth::IDLE);
    // Called after the name, transform and face are set, so it sees the actor as placed.
    actor->RecordEditingData();
    actor->dressName = dressName;
    actor->prefabName = resName;
    // Stored under the given name, while selection and removal look up GetId, so the two must
    // match.
    actors.Set(name, actor);
    return actor;
}

KActor* FakeGameController::AddKActor(const std::string& resName, const std::string& name,
                                      const std::string& dressName, const glm::vec3& position,
                                      const glm::vec3& scale, const glm::quat& rotation) {
    return CreateActor(resName, name, dressName, position, scale, rotation);
}

void FakeGameController::RemoveKActor(KActor& kActor) {
    if (currentKActor == &kActor) currentKActor = nullptr;
    // The id is read before the object is destroyed; the caller's reference is dead afterwards.
    actors.Remove(kActor.GetId());
    engine::DestroyImmediate(kActor.gameObject());
}

void FakeGameController::StartPicking(PickingParams pickingParams) {
    if (pickingCallback) {
        engine::Log::Error("Trying to start another picking while picking");
        return;
    }
    if (projectStatus != ProjectStatus::EDITING) {
        engine::Log::Error("Trying to start picking out of editing status");
        return;
    }
    // Copied before cb is moved out below, so the logged request keeps its callback.
    picks.push_back(pickingParams);
    // Clears pickingCallback first, so that cb may start the next pick. That assignment destroys
    // the stored closure together with its cb, so the callback has to be called through a copy, as
    // AnswerPick does.
    pickingCallback = [this,
                       cb = std::move(pickingParams.cb)](const std::optional<std::string>& value) {
        pickingCallback = nullptr;
        if (cb) cb(value);
    };
}

void FakeGameController::AnswerPick(const std::optional<std::string>& value) {
    if (PickCallback pick = pickingCallback) pick(value);
}

void FakeGameController::StartRecording(KActor& target, PickCallback cb) {
    if (projectStatus != ProjectStatus::EDITING) {
        engine::Log::Error("Trying to start recording out of editing status");
        return;
    }
    recordings.push_back(target.GetId());
    recordingCallback_ = std::move(cb);
}

void FakeGameController::AnswerRecording(const std::optional<std::string>& recordingId) {
    // Moved out and cleared before the call, so the answer is given once and cb may start another
    // recording without having it wiped.
    PickCallback cb = std::move(recordingCallback_);
    recordingCallback_ = nullptr;
    if (cb) cb(recordingId);
}

void FakeGameController::StartScaling(KActor* target, PickCallback cb) {
    // Without a scalePanel set, the base class handles the request.
    if (scalePanel)
        scalePanel(target, std::move(cb));
    else
        IGameController::StartScaling(target, std::move(cb));
}

std::shared_ptr<engine::Sprite> FakeGameController::LoadDressPreviewIcon(
    const std::string& dressName) {
    auto found = dressPreviewIcons.find(dressName);
    return found == dressPreviewIcons.end() ? nullptr : found->second;
}

}  // namespace stage_testing
