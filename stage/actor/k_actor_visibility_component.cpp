/*
 * Switches an actor's object on or off together with an effect object, and undoes or restores its
 * place on a carrier. Init comes first: it finds the actor and its raycaster handler and prepares
 * the effect that StartAnimation later switches on. StartAnimation then runs OnDisappear or
 * OnAppear, depending on visible. The two share placePointInfo, which OnDisappear fills and
 * OnAppear reads, so a place is restored when the same component did the hiding. Remove ends the
 * component and its effect.
 */
#include "stage/actor/k_actor_visibility_component.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "framework/core/assets_loader.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/actor/visible_effect.h"
#include "stage/helpers/engine_helper.h"

namespace {

KActor* Exists(const engine::Ref<KActor>& actor) { return Util::detail::Present(actor.get()); }

}  // namespace

void KActorVisibilityComponent::Init(bool show) {
    actor = GetComponent<KActor>();
    visible = show;
    raycasterHandler = actor ? actor->GetRaycasterHandler() : nullptr;
    AddEffect(show ? SHOW_EFFECT_TEMPLATE : HIDE_EFFECT_TEMPLATE);
}

void KActorVisibilityComponent::AddEffect(const std::string& path) {
    KActor* self = actor.get();
    if (!self) return;
    engine::GameObject* object = AssetsLoader::Load(path, &self->transform());
    if (!object) return;
    engine::Transform& t = object->transform();
    // Detached from the actor, so that switching the actor's object off does not take the effect
    // out of sight with it.
    t.SetParent(nullptr, true);
    glm::vec3 euler = t.eulerAngles();
    // The turn about y is cleared, so the effect faces the same way however the actor is turned.
    t.SetEulerAngles({euler.x, 0.0f, euler.z});
    // In front of the actor, toward the camera: its width, where the actor's radius uses its depth.
    float radius = 0.0f;
    // A capsule takes precedence over a box. A box 1.5 wide moves the effect by 0.75; with neither
    // collider it is not moved.
    if (auto* capsule = self->GetComponent<engine::CapsuleCollider>())
        radius = capsule->radius;
    else if (auto* box = self->GetComponent<engine::BoxCollider>())
        radius = box->size.x / 2.0f;
    t.SetPosition(t.position() + glm::vec3(0.0f, 0.0f, -radius));
    effect = object->GetComponent<VisibleEffect>();
    object->SetActive(false);
}

void KActorVisibilityComponent::StartAnimation() {
    if (VisibleEffect* e = effect.get()) e->gameObject()->SetActive(true);
    if (!visible) {
        OnDisappear();
        return;
    }
    // The actor's object has to be active before its clip is played, so OnAppear comes first.
    OnAppear();
    KActor* self = actor.get();
    if (self && self->animator) self->animator->PlayAnimation("show");
}

void KActorVisibilityComponent::OnDisappear() {
    KActor* self = actor.get();
    KActorRaycasterHandler* handler = raycasterHandler.get();
    if (!self || !handler) return;
    // Saved before the links are undone below, since OnAppear needs the old carrier.
    placePointInfo = self->GetParentInfo();
    if (KActor* carrier = Exists(placePointInfo.kActor)) {
        handler->PutOutFromParentPoint(true);
        handler->DisconnectAndPlace(self, carrier);
    }
    // A busy carried actor is set down to go on in sight; an idle or waiting one hides along.
    KActorPointController* links = self->kActorPointController.get();
    KActor* carried = links ? Exists(links->childActorInfo.kActor) : nullptr;
    // Done before the actor's object is switched off, which would hide everything still attached
    // to it. A carried actor holding WAIT and TALK counts as busy; one holding just WAIT stays
    // attached.
    if (carried && !KActorStateExtends::isEmptyState(carried) &&
        !KActorStateExtends::HasState(carried, KActorState::WAIT, true))
        handler->DisconnectAndPlace(carried, self);
    self->gameObject()->SetActive(false);
}

void KActorVisibilityComponent::OnAppear() {
    KActor* self = actor.get();
    KActorRaycasterHandler* handler = raycasterHandler.get();
    if (!self || !handler) return;
    // Switched on before the carrier is examined, so the early returns below still leave the actor
    // shown.
    self->gameObject()->SetActive(true);
    // A carrier destroyed meanwhile counts as none: the actor shows where it was set down.
    KActor* carrier = Exists(placePointInfo.kActor);
    if (!carrier) return;
    // Under a carrier that is itself hidden the actor would stay out of sight, so the link is
    // undone and it is placed on its own.
    if (!carrier->gameObject()->activeInHierarchy()) {
        handler->PutOutFromParentPoint(true);
        handler->DisconnectAndPlace(self, carrier);
        return;
    }
    KActorPointController* links = carrier->kActorPointController.get();
    PointMarker* point = links ? links->parentActorInfo.point.get() : nullptr;
    if (!point) return;
    // Another actor may have taken the place in the meantime; it is put out by its own handler
    // before this one is attached.
    if (KActor* sitting = Exists(links->childActorInfo.kActor); sitting && sitting != self)
        if (KActorRaycasterHandler* theirs = sitting->GetRaycasterHandler())
            theirs->PutOutFromParentPoint(true);
    self->SetParent(point->transform(), false);
}

// A missing effect, animator or actor counts as 0, so an effect of 0.5 s and a clip of 1.2 s give
// 1.2, and nothing at all gives 0.
float KActorVisibilityComponent::GetDuration() const {
    VisibleEffect* e = effect.get();
    float effectTime = e ? e->duration : 0.0f;
    KActor* self = actor.get();
    engine::Animator* body = self && self->animator ? self->animator->GetMainAnimator() : nullptr;
    float clip = body ? Util::EngineHelper::GetAnimationClipsLength(body, "show") : 0.0f;
    return std::max(effectTime, clip);
}

void KActorVisibilityComponent::Remove() {
    // The effect is no longer a child of the actor, so it has to be destroyed separately; it may
    // already be gone.
    if (VisibleEffect* e = effect.get()) engine::Destroy(e->gameObject());
    engine::Destroy(this);
}
