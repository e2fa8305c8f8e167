/*
 * Moves an actor into and out of another actor's carrying point, in two stages. PutInToParentPoint
 * attaches the transform and writes the provisional links, then ConnectParentPoint turns these
 * into the real ones and sets down whoever no longer fits. PutOutFromParentPoint moves the actor
 * back to the actor pool, and DisconnectParentPoint clears the real links. The links live in the
 * point controllers of both actors, so carrier and carried actor have to be updated together.
 */
#include "stage/k_actor_raycaster_handler.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "framework/audio_effect_controller.h"
#include "framework/engine_helper.h"
#include "stage/k_actor.h"
#include "stage/k_actor_animator.h"
#include "stage/k_actor_controller.h"

namespace {

KActorPointController* LinksOf(KActor* actor) {
    return actor ? actor->kActorPointController.get() : nullptr;
}

}  // namespace

void KActorRaycasterHandler::Awake() { kActor = GetComponent<KActor>(); }

void KActorRaycasterHandler::PutInToParentPoint(KActor* parentKActor,
                                                engine::Transform& parentPoint, bool setScale,
                                                bool setRotation) {
    KActor* self = kActor.get();
    KActorPointController* own = LinksOf(self);
    KActorPointController* carrier = LinksOf(parentKActor);
    if (!own || !carrier) return;
    // Only the provisional links change here. The real ones keep describing the old stack until
    // ConnectParentPoint runs, so the root looked up for scaling is the carrier's present one.
    carrier->tempChildActorInfo.kActor = self;
    own->tempParentActorInfo.kActor = parentKActor;
    transform().SetParent(&parentPoint, !setRotation);
    // The identity rotation is local and so has to follow SetParent; it lines the actor up with
    // the point.
    if (!setRotation) transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalPosition(glm::vec3(0.0f));
    if (setScale)
        KActorController::Instance().SetPerformScale(
            Util::EngineHelper::GetRootKActor(parentKActor));
    own->SetCurrentParentPoint(&parentPoint);
    // Has to come after the local position is zeroed, since the sitting pose may replace that
    // origin with the actor's own resting point.
    SetPutInAnimation(parentKActor, false);
    FollowCarrierObstacle(parentKActor);
}

void KActorRaycasterHandler::FollowCarrierObstacle(KActor* carrier) {
    auto* own = GetComponent<engine::NavMeshObstacle>();
    auto* theirs = carrier->GetComponent<engine::NavMeshObstacle>();
    // The state is copied once, at the time of the call, and nothing happens when either actor has
    // no obstacle.
    if (own && theirs) own->SetEnabled(theirs->enabled());
}

void KActorRaycasterHandler::PutInToParentPoint(engine::Transform& parentPoint, bool setRotation) {
    engine::GameObject* owner = parentPoint.gameObject();
    KActor* carrier = owner ? owner->GetComponentInParent<KActor>(true) : nullptr;
    if (carrier) PutInToParentPoint(carrier, parentPoint, true, setRotation);
}

void KActorRaycasterHandler::ConnectParentPoint() {
    KActor* self = kActor.get();
    KActorPointController* own = LinksOf(self);
    KActor* carrier = own ? own->tempParentActorInfo.kActor.get() : nullptr;
    KActorPointController* links = LinksOf(carrier);
    // Callers put the actor in first; without a provisional carrier there is nothing to connect.
    if (!links) return;
    KActor* replaced = links->childActorInfo.kActor.get();
    // An actor connected again to the carrier that already holds it must not be pushed out by
    // itself.
    if (replaced && replaced != self) {
        // The root is looked up while replaced is still linked, so it is the bottom of the stack
        // and not replaced itself.
        DisconnectAndPlace(replaced, Util::EngineHelper::GetRootKActor(replaced));
        // Taking the old actor out lowers the carrier's hand, so the pose is applied again for the
        // new one.
        SetPutInAnimation(carrier, false);
        PlayPushOut();
    }
    links->tempChildActorInfo.kActor = nullptr;
    // Must run before the new links are written: it clears whatever parentActorInfo names, and
    // afterwards that would be the link just made.
    DisconnectParentPoint();
    links->childActorInfo.kActor = self;
    own->parentActorInfo.kActor = carrier;
    own->tempParentActorInfo.kActor = nullptr;

    KActor* root = Util::EngineHelper::GetRootKActor(self);
    // The root is layer 0, so layer MAX_STACK holds the first actor too many. With a limit of
    // four, layers 0 to 3 fit and the actor at layer 4 is set down beside the root.
    if (KActor* over =
            Util::EngineHelper::GetKActorInTargetLayer(root, KActorController::MAX_STACK)) {
        PlayPushOut();
        DisconnectAndPlace(over, root);
    }
}

void KActorRaycasterHandler::PlayPushOut() {
    if (AudioEffectController* effects = AudioEffectController::instance())
        effects->Play(PUSH_OUT_SOUND);
}

void KActorRaycasterHandler::DisconnectParentPoint() {
    KActorPointController* own = LinksOf(kActor.get());
    if (!own) return;
    if (KActorPointController* carrier = LinksOf(own->parentActorInfo.kActor.get()))
        carrier->childActorInfo.kActor = nullptr;
    own->parentActorInfo.kActor = nullptr;
}

// A provisional carrier takes precedence: only its link is undone and the real links stay. Without
// one the real carrier is released, and with neither the actor stays where it is.
void KActorRaycasterHandler::PutOutFromParentPoint(bool lookAtCamera) {
    KActor* self = kActor.get();
    KActorPointController* own = LinksOf(self);
    if (!own) return;
    KActor* carrier = own->parentActorInfo.kActor.get();
    KActor* provisional = own->tempParentActorInfo.kActor.get();
    if (provisional) {
        KActorPointController* links = LinksOf(provisional);
        links->tempChildActorInfo.kActor = nullptr;
        // The hand stays up when the provisional carrier really holds another actor, which would
        // otherwise lose its pose.
        bool carriesNobody = !links->childActorInfo.kActor;
        if ((carriesNobody || provisional == carrier) && provisional->animator)
            provisional->animator->RiseHand(false);
    } else if (carrier) {
        if (carrier->animator) carrier->animator->RiseHand(false);
        DisconnectParentPoint();
    } else {
        return;
    }
    if (lookAtCamera) self->LookAtCamera(false);
    if (self->animator) self->animator->Idle(false);
    transform().SetParent(KActorPerformScaleHandler::ActorPoolOf(self), true);
    KActorController::Instance().SetPerformScale(self);
    own->tempParentActorInfo.kActor = nullptr;
    own->SetCurrentParentPoint(nullptr);
}

void KActorRaycasterHandler::PutOutFromParentPoint(const glm::vec3& targetPosition,
                                                   bool lookAtCamera) {
    PutOutFromParentPoint(lookAtCamera);
    // Set after the move because the position is local to the new parent. It is applied even when
    // the call above returned early for lack of a carrier.
    transform().SetLocalPosition(targetPosition);
}

void KActorRaycasterHandler::DisconnectAndPlace(KActor* targetActor,
                                                const glm::vec3& landPosition) {
    KActorRaycasterHandler* handler = targetActor ? targetActor->GetRaycasterHandler() : nullptr;
    if (!handler) return;
    handler->PutOutFromParentPoint(landPosition, true);
    // Needed when the actor also had a provisional carrier, as the call above then leaves the real
    // link in place. In the other case the link is already gone and this does nothing.
    handler->DisconnectParentPoint();
}

void KActorRaycasterHandler::DisconnectAndPlace(KActor* targetActor, KActor* rootActor) {
    // rootActor must not be null, since its position and radius are read to find the landing
    // place.
    DisconnectAndPlace(targetActor, Util::EngineHelper::GetLandPosOfKActor(rootActor));
}

void KActorRaycasterHandler::SetPutInAnimation(KActor* parent, bool random) {
    try {
        KActor* self = kActor.get();
        KActorPointController* links = LinksOf(parent);
        PointMarker* point = links ? links->parentActorInfo.point.get() : nullptr;
        // Thrown only to reach the handler below, which logs a warning, so a carrier without a
        // point costs the pose but does not interrupt the put-in.
        if (!self || !point) throw std::runtime_error("the carrier has no carrying point");
        KActorAnimator* body = self->animator.get();
        switch (point->pointType) {
            case PointType::grab:
                if (body) body->Idle(random);
                if (parent->animator) parent->animator->RiseHand(true);
                break;
            case PointType::sit: {
                // An actor already sitting leaves the switch here, so neither its animation nor
                // its local position is touched again.
                if (body && body->GetCurrentTrigger() == "idle_sit") break;
                if (body && self->kActorType == KActorType::HUMANOID)
                    body->PlayAnimation("idle_sit");
                if (body && self->kActorType == KActorType::SPRITE) body->Idle(random);
                KActorPointController* own = LinksOf(self);
                PointMarker* rest = own ? own->childActorInfo.point.get() : nullptr;
                // Replaces the zero offset given by PutInToParentPoint with the place of the
                // actor's own child point.
                if (rest) transform().SetLocalPosition(rest->transform().localPosition());
                break;
            }
            case PointType::stand:
                break;
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("SetPutInAnimation: {}", error.what());
    }
}

float KActorRaycasterHandler::GetBodyRadius() const {
    KActor* self = kActor.get();
    return self ? self->GetRadius() : 0.0f;
}
