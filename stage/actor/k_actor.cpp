/*
 * Gives callers one entry point to an actor: Awake finds the sibling components and records an
 * editing snapshot, Start gathers the renderers, and the methods then pass work to those
 * components or act on the transform and materials. Turns run as tweens kept in lookAtTweener and
 * rotateTweener; a turn that tracks another actor also uses needToUpdateTargetPosition to tell a
 * superseded turn from a finished one. Carrying goes through the raycaster handler. The reset
 * methods bring back what RecordEditingData and InitFaceAndMouthType stored.
 */
#include "stage/actor/k_actor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "framework/core/assets_loader.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_visibility_component.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_nav_component.h"

namespace {

// Set, and its object not destroyed.
KActor* Exists(const engine::Ref<KActor>& actor) {
    KActor* a = actor.get();
    return a && !a->gameObject()->IsDestroyed() ? a : nullptr;
}

}  // namespace

void KActor::Awake() {
    eventsData.clear();
    editingData = EditingData{};
    animator = GetComponent<KActorAnimator>();
    kActorRaycasterHandler = GetComponent<KActorRaycasterHandler>();
    flyComponent = GetComponent<KActorFlyComponent>();
    faceHandler = GetComponent<KActorFaceHandler>();
    kActorNavComponent = GetComponent<KActorNavComponent>();
    if (animator) animator->SetKActorType(kActorType);
    // Must follow the component lookups: originScale is read through kActorRaycasterHandler and
    // would be recorded as zero while that is unset.
    RecordEditingData();
}

void KActor::Start() {
    skinnedMeshRenderers.clear();
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        skinnedMeshRenderers.emplace_back(renderer);
}

// ---- identity, programs, icon ----

std::vector<KEvent> KActor::ExportEventsData(bool newId) const {
    std::vector<KEvent> copies;
    copies.reserve(eventsData.size());
    for (const KEvent& event : eventsData) copies.push_back(event.Clone(newId));
    return copies;
}

// A name containing "default" anywhere is loaded as a sprite, so "default_a" reads
// "Sprites/default_a". Other names are asked of the current game controller; with no controller or
// no icon from it, the actor keeps the icon it had.
void KActor::SetSelectActorIcon(const std::string& dress) {
    if (dress.find("default") != std::string::npos) {
        actorIcon = AssetsLoader::Load<engine::Sprite>("Sprites/" + dress);
        return;
    }
    IGameController* controller = IGameController::Current();
    if (!controller) return;
    if (auto icon = controller->LoadDressPreviewIcon(dress)) actorIcon = std::move(icon);
}

// Falls back to the actor's own position when no centre object is set.
glm::vec3 KActor::GetCenterPoint() const {
    engine::GameObject* point = centerPoint.get();
    return (point ? point->transform() : transform()).position();
}

glm::vec3 KActor::GetTopPoint() const {
    engine::GameObject* point = topPoint.get();
    return (point ? point->transform() : transform()).position();
}

// ---- components ----

KActorNavComponent* KActor::GetKActorNavComponent() {
    if (!kActorNavComponent) kActorNavComponent = gameObject()->AddComponent<KActorNavComponent>();
    return kActorNavComponent.get();
}

// Goes through the getter, so even a call that disables walking adds the component to an actor
// without one.
void KActor::SetNavAgentEnabled(bool enabled) {
    GetKActorNavComponent()->SetNavAgentEnabled(enabled);
}

KActorRaycasterHandler* KActor::GetRaycasterHandler() const { return kActorRaycasterHandler.get(); }

KActorFlyComponent* KActor::GetFlyComponent() const { return flyComponent.get(); }

void KActor::RemoveComponents() {
    if (auto* visibility = GetComponent<KActorVisibilityComponent>()) visibility->Remove();
}

void KActor::DisableEffect() {
    if (animator) animator->SetCurrentEffectAnimatorInactive();
}

// ---- geometry ----

float KActor::GetRadius() const {
    // The box wins when an actor has both colliders; a depth of 0.6 gives a radius of 0.3.
    if (auto* box = GetComponent<engine::BoxCollider>()) return box->size.z / 2.0f;
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) return capsule->radius;
    engine::Log::Error("The actor {} has neither a box nor a capsule collider", gameObject()->name);
    return 0.0f;
}

float KActor::LookAtAngle(const glm::vec3& target) const {
    glm::vec3 direction = target - transform().position();
    // A target at the actor's own position has no direction, and normalizing a zero vector would
    // give NaN.
    if (glm::length(direction) < 1e-6f) return 0.0f;
    float cosine = glm::dot(glm::normalize(transform().forward()), glm::normalize(direction));
    // Rounding can push the cosine of two unit vectors slightly past 1, where acos returns NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

float KActor::LookAtDuration(const glm::vec3& target) const {
    // At a ROTATE_SPEED of 40, a 90 degree turn gets a duration of 2.25.
    return std::abs(LookAtAngle(target) / ROTATE_SPEED);
}

// ---- turning ----

void KActor::LookAtCamera(bool withAnimation, std::function<void()> action) {
    glm::vec3 own = transform().position();
    // Without a main camera the point straight ahead remains the aim, so the actor keeps its
    // heading.
    glm::vec3 point = own + transform().forward();
    if (engine::Camera* camera = engine::Camera::main()) {
        glm::vec3 eye = camera->transform().position();
        // Taking the actor's own height keeps the aim level, so the actor turns without tilting up
        // or down to the camera.
        point = {eye.x, own.y, eye.z};
    }
    // The immediate turn returns without calling action, which is tied to the tween's completion.
    if (!withAnimation) {
        transform().LookAt(point);
        return;
    }
    rotateTweener = engine::Tweens::LookAt(transform(), point, LOOK_AT_DURATION);
    if (action) rotateTweener.OnComplete(std::move(action));
}

void KActor::LookAtAngle(const glm::vec3& angle, float duration, std::function<void()> finish) {
    rotateTweener = engine::Tweens::Rotate(transform(), angle, duration);
    if (finish) rotateTweener.OnComplete(std::move(finish));
}

void KActor::LookAtPosition(const glm::vec3& target, float duration,
                            std::function<void()> callBack) {
    lookAtTweener = engine::Tweens::LookAt(transform(), target, duration);
    lookAtTweener.OnComplete([this, callBack = std::move(callBack)] {
        // The finished turn is cleared before the callback runs; in the other order, a new turn
        // started by callBack would be killed here.
        BreakLookAtTween();
        if (callBack) callBack();
    });
}

// While following, each update compares the target's current place with the point aimed at. If it
// moved, this turn is killed and a new one starts towards the new place. If it stands still or is
// gone, needToUpdateTargetPosition is cleared, which lets the completion handler call back. Both
// points have height 0, so a target that only rises or sinks does not restart the turn.
void KActor::LookAtKActor(KActor* target, std::function<void()> callBack) {
    glm::vec3 targetPosition = target->transform().position();
    glm::vec3 aim{targetPosition.x, 0.0f, targetPosition.z};
    lookAtTweener = engine::Tweens::LookAt(transform(), aim, LookAtDuration(targetPosition));
    // A turn started while the flag is cleared gets no update handler and runs to its end towards
    // a fixed point.
    if (needToUpdateTargetPosition) {
        // The target may be destroyed during the turn, so it is held as a Ref and checked through
        // Exists at each update instead of being kept as a raw pointer.
        engine::Ref<KActor> followed(target);
        lookAtTweener.OnUpdate([this, followed, aim, callBack] {
            KActor* now = Exists(followed);
            glm::vec3 p = now ? now->transform().position() : aim;
            p.y = 0.0f;
            if (!now || Util::EngineHelper::IsVector3Equals(p, aim, 0.01f)) {
                needToUpdateTargetPosition = false;
                return;
            }
            lookAtTweener.Kill();
            LookAtKActor(now, callBack);
        });
    }
    lookAtTweener.OnComplete([this, callBack] {
        if (needToUpdateTargetPosition) return;  // superseded by a newer turn
        BreakLookAtTween();
        if (callBack) callBack();
    });
}

void KActor::BreakLookAtTween() {
    lookAtTweener.Kill();
    // Switches following on again for the next LookAtKActor; a completed turn has left the flag
    // cleared.
    needToUpdateTargetPosition = true;
    lookAtTweener = engine::Tween();
}

void KActor::KillAllTweener() {
    KillScaleTweener();
    KillLookAtTweener();
    KillRotateTweener();
}

// ---- carrying ----

ParentActorInfo KActor::GetParentInfo() const {
    return kActorPointController ? kActorPointController->parentActorInfo : ParentActorInfo{};
}

// Without a raycaster handler the actor cannot be carried and the call does nothing. Placing comes
// before connecting here, as in the other overload.
void KActor::SetParent(engine::Transform& parentPoint, bool setRotation) {
    KActorRaycasterHandler* handler = GetRaycasterHandler();
    if (!handler) return;
    handler->PutInToParentPoint(parentPoint, setRotation);
    handler->ConnectParentPoint();
}

void KActor::SetParent(KActor* parent, engine::Transform& parentPoint) {
    KActorRaycasterHandler* handler = GetRaycasterHandler();
    if (!handler) return;
    handler->PutInToParentPoint(parent, parentPoint, false, true);
    handler->ConnectParentPoint();
}

void KActor::SetParent(KActor* parent, const std::string& parentPoint) {
    for (auto* marker : parent->gameObject()->GetComponentsInChildren<PointMarker>(true)) {
        if (marker->gameObject()->name == parentPoint) {
            SetParent(parent, marker->transform());
            return;
        }
    }
    engine::Log::Error("{} has no carrying point \"{}\": {} stands free", parent->GetId(),
                       parentPoint, GetId());
}

// ---- editing snapshot and reset ----

void KActor::RecordEditingData() {
    editingData.position = transform().localPosition();
    editingData.rotation = transform().localRotation();
    editingData.scale = transform().localScale();
    editingData.parentInfo = GetParentInfo();
    editingData.originScale =
        kActorRaycasterHandler ? kActorRaycasterHandler->originScale : glm::vec3(0.0f);
}

void KActor::ResetKActorEditingData() {
    GetKActorNavComponent()->ResetNavigateConfig();
    if (kActorRaycasterHandler) kActorRaycasterHandler->originScale = editingData.originScale;
    // The parent relation is restored before the pose, because the recorded pose is local to the
    // recorded parent. Set earlier, it would be applied under the current parent and could be
    // changed by the move between carriers.
    ResetKActorParentRelation();
    transform().SetLocalPosition(editingData.position);
    transform().SetLocalRotation(editingData.rotation);
    transform().SetLocalScale(editingData.scale);
}

void KActor::ResetKActorParentRelation() {
    KActorRaycasterHandler* handler = GetRaycasterHandler();
    if (!handler || !kActorPointController) return;
    // A carrier that has been destroyed counts as none, both in the snapshot and now.
    KActor* recorded = Exists(editingData.parentInfo.kActor);
    KActor* current = Exists(kActorPointController->parentActorInfo.kActor);
    auto putBackInto = [&](KActor* carrier) {
        PointMarker* point = carrier->kActorPointController
                                 ? carrier->kActorPointController->parentActorInfo.point.get()
                                 : nullptr;
        if (!point) return;
        handler->PutInToParentPoint(carrier, point->transform(), true, false);
        handler->ConnectParentPoint();
    };
    // Recorded with A and now free: putBackInto is called for A. Recorded with A and now with B: B
    // is left and its hand lowered first. Recorded free and now with B: B is left and its hand
    // lowered. With the same carrier, or none both times, nothing happens. The second branch may
    // use current unchecked, since the first has taken the case where it is null.
    if (recorded && !current) {
        putBackInto(recorded);
    } else if (recorded && current != recorded) {
        handler->DisconnectParentPoint();
        if (current->animator) current->animator->RiseHand(false);
        putBackInto(recorded);
    } else if (!recorded && current) {
        handler->DisconnectAndPlace(this, transform().localPosition());
        if (current->animator) current->animator->RiseHand(false);
    }
}

// A carried actor gets its animation from the raycaster handler, which is given the carrier. An
// actor with no living carrier, or with no handler, goes back to plain idle.
void KActor::ResetAnimation(bool random) {
    KActor* carrier =
        kActorPointController ? Exists(kActorPointController->parentActorInfo.kActor) : nullptr;
    if (carrier && kActorRaycasterHandler)
        kActorRaycasterHandler->SetPutInAnimation(carrier, random);
    else if (animator)
        animator->Idle(random);
}

void KActor::InitFaceAndMouthType(FaceType::Face face, FaceType::Mouth mouth) {
    if (kActorType == KActorType::PROP) return;
    // Stored before the handler check, so the choice is in the snapshot even when there is no face
    // handler to show it. ResetFaceAndMouth returns to these values.
    editingData.faceType = face;
    editingData.mouthType = mouth;
    if (!faceHandler) return;
    faceHandler->SwitchFace(face);
    faceHandler->SwitchMouth(mouth);
}

void KActor::ResetFaceAndMouth() {
    if (kActorType == KActorType::PROP || !faceHandler) return;
    faceHandler->SwitchFace(editingData.faceType);
    faceHandler->SwitchMouth(editingData.mouthType);
}

// ---- appearance ----

std::vector<engine::Material*> KActor::ActorMaterials() const {
    // A renderer destroyed since it was collected gives null and is skipped. Materials with
    // another shader name are left out, so the appearance methods never touch them.
    std::vector<engine::Material*> out;
    for (const auto& ref : skinnedMeshRenderers)
        if (auto* renderer = ref.get())
            for (engine::Material* material : renderer->materials())
                if (material->shaderName == ACTOR_SHADER_NAME) out.push_back(material);
    return out;
}

void KActor::SetDisabled(bool disable) {
    // Returns early when the state is unchanged, so repeated calls do not write the materials
    // again.
    if (disable == isDisabled) return;
    if (disable) {
        for (engine::Material* material : ActorMaterials()) {
            material->SetFloat("_Saturation", 0.4f);
            material->SetFloat("_Brightness", 0.9f);
            material->SetFloat("_Contrast", 0.8f);
        }
    } else {
        ResetAppearance();
    }
    isDisabled = disable;
}

void KActor::ResetAppearance() {
    for (engine::Material* material : ActorMaterials()) {
        material->SetFloat("_Saturation", 1.0f);
        material->SetFloat("_Brightness", 1.0f);
        material->SetFloat("_Contrast", 1.0f);
    }
}

// Both properties rise during the first 0.3 and fall back during the next 0.3, so the flash lasts
// 0.6 in all. Saturation peaks at 1.8 and brightness at 1.3, and both end at 1.0, the values
// ResetAppearance sets.
engine::Task<> KActor::AnimateHighlight() {
    auto materialTween = [](engine::Material* material, const char* property, float to) {
        return engine::Tweens::Float(
            [material, property] { return material->GetFloat(property); },
            [material, property](float v) { material->SetFloat(property, v); }, to, 0.3f);
    };
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The tweens hold raw material pointers, so the sequence is linked to the actor's object and
    // does not outlive it.
    sequence.SetLink(gameObject());
    for (engine::Material* material : ActorMaterials()) {
        sequence.Insert(0.0f, materialTween(material, "_Saturation", 1.8f));
        sequence.Insert(0.0f, materialTween(material, "_Brightness", 1.3f));
        sequence.Insert(0.3f, materialTween(material, "_Saturation", 1.0f));
        sequence.Insert(0.3f, materialTween(material, "_Brightness", 1.0f));
    }
    // Only the callback holds the source: a flash that dies with the actor abandons the wait.
    auto finished = [&sequence] {
        engine::CompletionSource<> done;
        auto wait = done.Wait();
        sequence.OnComplete([done]() mutable { done.TrySetResult(); });
        return wait;
    }();
    co_await finished;
}
