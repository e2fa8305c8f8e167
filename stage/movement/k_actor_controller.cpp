/*
 * Sets the sizes of actors along a stack. SetPerformScale first walks from an actor to what it
 * carries, giving back origin scales until it meets a grab carrier; from there the scale handler
 * sizes what is carried above by the grab ratios. Both walks go from carrier to carried, because
 * scaling an actor also scales what hangs below it, so a carried actor has to be set after its
 * carrier.
 */
#include "stage/movement/k_actor_controller.h"

#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"

namespace {

KActorPointController* LinksOf(KActor* actor) {
    return actor ? actor->kActorPointController.get() : nullptr;
}

bool HasGrabPoint(KActor* actor) {
    KActorPointController* links = LinksOf(actor);
    return links && links->GetParentPointType() == PointType::grab;
}

glm::vec3 OriginScaleOf(KActor* actor) {
    KActorRaycasterHandler* handler = actor->GetRaycasterHandler();
    return handler ? handler->originScale : glm::vec3(1.0f);
}

}  // namespace

// ---- KActorPerformScaleHandler ----

engine::Transform* KActorPerformScaleHandler::ActorPoolOf(KActor* kActor) {
    engine::Transform* outermost = &kActor->transform();
    // The walk goes on past parents that are no actors, since carrying points lie between actors.
    // The result is null when the outermost actor has no parent.
    for (engine::Transform* t = outermost->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<KActor>()) outermost = t;
    return outermost->parent();
}

void KActorPerformScaleHandler::SetScaleBaseActorPool(KActor* kActor, const glm::vec3& scale) {
    if (!kActor) return;
    engine::Transform& t = kActor->transform();
    engine::Transform* former = t.parent();
    // Directly under the pool, the local scale is the scale against the pool. The former parent is
    // read beforehand because this call replaces it.
    t.SetParent(ActorPoolOf(kActor), true);
    t.SetLocalScale(scale);
    t.SetParent(former, true);
}

glm::vec3 KActorPerformScaleHandler::GetScaleBaseActorPool(KActor* kActor) const {
    if (!kActor) return glm::vec3(0.0f);
    engine::Transform* pool = ActorPoolOf(kActor);
    // A lossy scale of 0.6 under a pool of scale 2 gives 0.3; without a pool the divisor is 1.
    glm::vec3 poolScale = pool ? pool->lossyScale() : glm::vec3(1.0f);
    return kActor->transform().lossyScale() / poolScale;
}

void KActorPerformScaleHandler::SetGrabRootPerformScale(KActor* kActor, const glm::vec3& rootScale,
                                                        float totalGrabbingRate) {
    float rate = totalGrabbingRate;
    int steps = 0;  // a stack never loops; bounded all the same
    for (KActor* carrier = kActor; carrier && steps++ < Util::detail::Chain::kLongest;) {
        KActorPointController* links = LinksOf(carrier);
        KActor* carried = links ? links->tempChildActorInfo.kActor.get() : nullptr;
        if (!carried && links) carried = links->childActorInfo.kActor.get();
        KActorPointController* carriedLinks = LinksOf(carried);
        if (!carriedLinks) return;
        // The actor's own ratio joins rate after this line, or it would count twice. From
        // rootScale 1 with ratios of 0.3, the first actor gets 0.3 and, if that one is a grab
        // carrier, the next gets 0.09.
        SetScaleBaseActorPool(carried, rootScale * carriedLinks->GetGrabRatio() * rate);
        if (!carriedLinks->IsHaveParentPoint()) return;
        if (HasGrabPoint(carried)) rate *= carriedLinks->GetGrabRatio();
        carrier = carried;
    }
}

// ---- KActorController ----

void KActorController::SetPerformScale(KActor* kActor) {
    if (KActor* grabRoot = FindGrabbingRootAndUpdateChildScale(kActor))
        performScaleHandler.SetGrabRootPerformScale(grabRoot, OriginScaleOf(grabRoot), 1.0f);
}

KActor* KActorController::FindGrabbingRootAndUpdateChildScale(KActor* kActor) {
    int steps = 0;  // a stack never loops; bounded all the same
    for (KActor* actor = kActor; actor && steps++ < Util::detail::Chain::kLongest;) {
        performScaleHandler.SetScaleBaseActorPool(actor, OriginScaleOf(actor));
        KActorPointController* links = LinksOf(actor);
        // The scale is already set at this point, so a chain without a grab carrier still ends
        // with its placed sizes.
        if (!links || !links->IsHaveParentPoint()) return nullptr;
        if (HasGrabPoint(actor)) return actor;
        actor = links->childActorInfo.kActor.get();
    }
    return nullptr;
}

bool KActorController::BeingGrabInParent(KActor* kActor) const {
    for (KActor* actor : Util::detail::Chain(kActor, Util::detail::ParentOf))
        if (KActorPointController* links = LinksOf(actor); links && links->IsBeingGrabbing())
            return true;
    return false;
}

glm::vec3 KActorController::GetScaleBaseActorPool(KActor* kActor) const {
    return performScaleHandler.GetScaleBaseActorPool(kActor);
}

bool KActorController::IsParentPointOffered(KActor* kActor) const {
    if (!Util::detail::Present(kActor) || !LinksOf(kActor)) return false;
    if (Util::detail::ChildOf(kActor)) return true;
    KActor* root = Util::EngineHelper::GetRootKActor(kActor);
    // With MAX_STACK 4, a count of 2 still passes and 3 does not.
    return Util::EngineHelper::GetChildCount(root) < MAX_STACK - 1;
}
