/*
 * Turns pointer events on an actor into selection, dragging and carrying. A drag moves the actor
 * over the terrain while the picking handlers look for a carrying point near the finger. Carrying
 * has two stages: PutInToParentPoint moves the transform and fills the temp links of both actors,
 * and ConnectParentPoint, called when a drag ends in a point, replaces them with the real links.
 * PutOutFromParentPoint undoes the provisional stage if there is one, otherwise the real one. Each
 * link is held at both ends, so both point controllers have to change together.
 */
#include "stage/actor/k_actor_raycaster_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/audio/audio_effect_controller.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/movement/point_marker.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_surfaces.h"

namespace {

// Gives null for a null actor as well as for one without a point controller, so callers need a
// single test.
KActorPointController* LinksOf(KActor* actor) {
    return actor ? actor->kActorPointController.get() : nullptr;
}

void PlaySound(int id) {
    if (AudioEffectController* effects = AudioEffectController::instance()) effects->Play(id);
}

// Without a main camera every world point maps to the screen origin.
glm::vec3 ScreenOf(const glm::vec3& world) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
}

// Whether other lies within the half extents of target (fractions of the screen's height).
bool Within(glm::vec2 target, glm::vec2 other, float halfWidth, float halfHeight) {
    // Both extents scale with the height, so the area keeps its shape at any aspect ratio. At a
    // height of 1080 the highlight area reaches 270 pixels sideways and 202.5 up or down, the
    // picking area 40.5 and 67.5.
    const float height = float(engine::Screen::height());
    return std::abs(other.y - target.y) <= halfHeight * height &&
           std::abs(other.x - target.x) <= halfWidth * height;
}

}  // namespace

void KActorRaycasterHandler::Awake() {
    kActor = GetComponent<KActor>();
    bodyRadius = kActor ? kActor->GetRadius() : 0.0f;
    IGameController* controller = IGameController::Current();
    KScene* scene = controller ? controller->GetCurrentKScene() : nullptr;
    // The terrain is looked up once, here; while it is null, OnDrag ignores the gesture.
    if (scene) kTerrain = scene->GetTerrainController();
}

void KActorRaycasterHandler::OnPointerDown(engine::PointerEventData&) {
    IGameController* controller = IGameController::Current();
    if (!clickable || !controller || !kActor) return;
    const ProjectStatus status = controller->GetProjectStatus();
    if (status == ProjectStatus::RUNNING) {
        controller->SendKActorClickedAction(gameObject()->name);
        return;
    }
    // During a pick the selection must not change; the actor's name is handed over in OnPointerUp
    // instead.
    if (status != ProjectStatus::EDITING || controller->pickingCallback) return;
    KActor* current = controller->GetCurrentKActor();
    if (current && current->gameObject()->name == gameObject()->name) return;
    controller->HideInteractionPanel();
    controller->SetCurrentKActor(kActor.get());
}

void KActorRaycasterHandler::OnPointerUp(engine::PointerEventData&) {
    IGameController* controller = IGameController::Current();
    if (!clickable || !controller || !kActor) return;
    if (controller->GetProjectStatus() == ProjectStatus::REMOVING) {
        // Taking the actor out first clears the carrier's link and lowers its arm while both
        // actors still exist.
        PutOutFromParentPoint(true);
        PlaySound(REMOVE_SOUND);
        // Removing destroys this component with its actor: nothing may follow.
        controller->RemoveKActor(*kActor);
        return;
    }
    if (controller->pickingCallback) {
        // The callback may end the pick and clear the controller's copy of itself.
        PickCallback pick = controller->pickingCallback;
        pick(gameObject()->name);
    } else if (!currGestureIsDrag) {
        controller->ShowInteractionPanel();
    }
    currGestureIsDrag = false;
}

void KActorRaycasterHandler::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!draggable) return;
    PlaySound(GRAB_SOUND);
    const glm::vec3 screen = ScreenOf(transform().position());
    // The distance from finger to actor is kept for the whole drag, so the actor does not jump
    // under the finger. An actor drawn at (500, 300) and touched at (480, 310) gives (20, -10).
    dragOffset = screen - glm::vec3(eventData.position, screen.z);
    dragOffset.z = 0.0f;
    currGestureIsDrag = true;
    OnBeginDragPickingHandler();
}

void KActorRaycasterHandler::OnDrag(engine::PointerEventData& eventData) {
    if (!draggable || !kTerrain) return;
    // ConstrainInputPos reads these limits from the terrain, so they are refreshed before it is
    // called.
    kTerrain->terrainVerticalBoundaryPosition = {kTerrain->frontendLimitPosition,
                                                 kTerrain->backendLimitPosition};
    const glm::vec3 input = ConstrainInputPos(glm::vec3(eventData.position, 0.0f) + dragOffset);
    kTerrain->TerrainAreaHitTest(glm::vec2(input), [this, &eventData](glm::vec3 hit) {
        // A snapped actor stays in its point and ignores the ground hit, but the picking handler
        // still runs so that the finger can pull it out again.
        if (!isBeingPlace) transform().SetPosition(hit);
        OnDragPickingHandler(eventData);
    });
}

void KActorRaycasterHandler::OnEndDrag(engine::PointerEventData&) {
    if (draggable) OnEndDragPickingHandler();
}

bool KActorRaycasterHandler::CheckPointInHighlightArea(glm::vec2 targetPoint,
                                                       glm::vec2 otherPoint) {
    return Within(targetPoint, otherPoint, 0.25f, 0.1875f);
}

// Smaller than the highlight area on both axes, so a point in reach of the actor is also within
// highlight distance.
bool KActorRaycasterHandler::CheckPointInPickingArea(glm::vec2 targetPoint, glm::vec2 otherPoint) {
    return Within(targetPoint, otherPoint, 0.0375f, 0.0625f);
}

// Needs kTerrain, which OnDrag tests beforehand. The limits are widened in world space before
// being projected: with a radius of 0.5, a front limit at z 0 becomes -0.5 and a back limit at z
// 10 becomes 11.
glm::vec3 KActorRaycasterHandler::ConstrainInputPos(const glm::vec3& input) const {
    const TerrainVerticalBoundaryPosition& limits = kTerrain->terrainVerticalBoundaryPosition;
    const glm::vec3 minPos = limits.front - glm::vec3(0.0f, 0.0f, bodyRadius);
    const glm::vec3 maxPos = limits.back + glm::vec3(0.0f, 0.0f, 2.0f * bodyRadius);
    return {CalculateHorizontalBoundary(input), CalculateVerticalBoundary(input, minPos, maxPos),
            0.0f};
}

// With a screen 1920 wide and an editor of 600, an x of 1500 becomes 1320. The left bound is
// applied last, so it wins if the two bounds cross.
float KActorRaycasterHandler::CalculateHorizontalBoundary(const glm::vec3& inputPos) const {
    IGameController* controller = IGameController::Current();
    const float editor = controller ? controller->GetBlockEditorScreenWidth() : 0.0f;
    const float right = float(engine::Screen::width()) - editor;
    // The body's radius is taken as pixels here, not as its width on the screen.
    return std::max(std::min(inputPos.x, right), 2.0f * bodyRadius);
}

float KActorRaycasterHandler::CalculateVerticalBoundary(const glm::vec3& inputPos,
                                                        const glm::vec3& minPos,
                                                        const glm::vec3& maxPos) const {
    // The back limit caps y from above and the front limit from below; the front limit is applied
    // last and wins if they cross.
    const float y = std::min(inputPos.y, ScreenOf(maxPos).y);
    return std::max(y, ScreenOf(minPos).y);
}

void KActorRaycasterHandler::OnBeginDragPickingHandler() {
    KActor* self = kActor.get();
    KActorPointController* own = LinksOf(self);
    IGameController* controller = IGameController::Current();
    // An actor without a child point cannot be put into a carrier, so no candidates are gathered
    // and the drag only moves it over the ground.
    if (!own || !own->IsHaveChildPoint() || !controller) return;
    // The controller's table is the current scene's.
    for (const auto& entry : controller->GetAllKActors(gameObject()->name)) {
        KActor* target = entry.actor.get();
        if (!target || Util::EngineHelper::IsParentKActor(self, target)) continue;
        KActorPointController* links = LinksOf(target);
        if (links && links->parentActorInfo.point)
            allParentPointMarkers.push_back(links->parentActorInfo.point);
    }
}

void KActorRaycasterHandler::OnDragPickingHandler(const engine::PointerEventData& eventData) {
    KActorPointController* own = LinksOf(kActor.get());
    if (!own || !own->IsHaveChildPoint() || allParentPointMarkers.empty()) return;
    const glm::vec2 finger = eventData.position;
    for (const engine::Ref<PointMarker>& marker : allParentPointMarkers) {
        if (!marker) continue;
        const glm::vec2 screen(ScreenOf(marker->transform().position()));
        KActor* carrier = marker->gameObject()->GetComponentInParent<KActor>(true);
        // A point lights up only if the finger is near and the controller also offers the
        // carrier's point.
        const bool lit = CheckPointInHighlightArea(screen, finger) &&
                         KActorController::Instance().IsParentPointOffered(carrier);
        marker->SetHighlightActive(lit);
        if (!lit) continue;
        // A point that was recorded before keeps its place in the list and only its distance is
        // replaced, so the order that settles ties stays the same.
        auto entry = std::find_if(allPointsDistance.begin(), allPointsDistance.end(),
                                  [&marker](const auto& e) { return e.first == marker; });
        const float distance = glm::distance(finger, screen);
        if (entry == allPointsDistance.end())
            allPointsDistance.emplace_back(marker, distance);
        else
            entry->second = distance;
    }
    // On equal distances the point recorded first wins.
    PointMarker* nearest = nullptr;
    float best = 0.0f;
    for (const auto& [point, distance] : allPointsDistance) {
        if (point && (!nearest || distance < best)) {
            nearest = point.get();
            best = distance;
        }
    }
    if (nearest &&
        CheckPointInPickingArea(glm::vec2(ScreenOf(nearest->transform().position())), finger)) {
        // Snapping happens once, on entry; without this test every further drag event would repeat
        // the sound and the put-in.
        if (isBeingPlace) return;
        isBeingPlace = true;
        PlaySound(SNAP_SOUND);
        PutInToParentPoint(nearest->transform(), false);
    } else if (isBeingPlace) {
        // The finger is no longer at a point that can take the actor, so the snap is undone and
        // the actor follows the ground again.
        isBeingPlace = false;
        PutOutFromParentPoint(true);
    }
}

void KActorRaycasterHandler::OnEndDragPickingHandler() {
    for (const engine::Ref<PointMarker>& marker : allParentPointMarkers)
        if (marker) marker->SetHighlightActive(false);
    allPointsDistance.clear();
    KActorPointController* own = LinksOf(kActor.get());
    // A provisional carrier at this moment means the actor was released inside a point, and the
    // link becomes real. Otherwise the actor stays where it was dropped.
    if (own && own->tempParentActorInfo.kActor) ConnectParentPoint();
    allParentPointMarkers.clear();
}

void KActorRaycasterHandler::PutInToParentPoint(KActor* parentKActor,
                                                engine::Transform& parentPoint, bool setScale,
                                                bool setRotation) {
    KActor* self = kActor.get();
    KActorPointController* own = LinksOf(self);
    KActorPointController* carrier = LinksOf(parentKActor);
    if (!own || !carrier) return;
    // Parenting an actor below something it carries would close a loop in the hierarchy. The test
    // stands before the first change, so a refused call leaves links and transform untouched.
    if (Util::EngineHelper::IsChildGeneration(self, parentKActor)) {
        engine::Log::Error("{} cannot be carried by {}, which it carries itself",
                           gameObject()->name, parentKActor->gameObject()->name);
        return;
    }
    // The temp links are set at both ends; the real links stay as they are until
    // ConnectParentPoint, so a drag can still be undone.
    carrier->tempChildActorInfo.kActor = self;
    own->tempParentActorInfo.kActor = parentKActor;
    transform().SetParent(&parentPoint, !setRotation);
    if (!setRotation) transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalPosition(glm::vec3(0.0f));
    if (setScale)
        KActorController::Instance().SetPerformScale(
            Util::EngineHelper::GetRootKActor(parentKActor));
    own->SetCurrentParentPoint(&parentPoint);
    // Has to follow the zeroing of the local position, because a sit point may replace that
    // position with an offset of its own.
    SetPutInAnimation(parentKActor, false);
    FollowCarrierObstacle(parentKActor);
}

void KActorRaycasterHandler::FollowCarrierObstacle(KActor* carrier) {
    auto* own = GetComponent<engine::NavMeshObstacle>();
    auto* theirs = carrier->GetComponent<engine::NavMeshObstacle>();
    // Without an obstacle component on both actors nothing changes.
    if (own && theirs) own->SetEnabled(theirs->enabled());
}

void KActorRaycasterHandler::PutInToParentPoint(engine::Transform& parentPoint, bool setRotation) {
    engine::GameObject* owner = parentPoint.gameObject();
    KActor* carrier = owner ? owner->GetComponentInParent<KActor>(true) : nullptr;
    // A point that has no actor above it in the hierarchy is ignored.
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
    // A carrier holds one actor at a time, so a different one is set down first. That lowers the
    // carrier's arm, which is why the pose is applied again for the new actor. Putting an actor
    // back into its own carrier skips this step.
    if (replaced && replaced != self) {
        DisconnectAndPlace(replaced, Util::EngineHelper::GetRootKActor(replaced));
        SetPutInAnimation(carrier, false);
        PlayPushOut();
    }
    links->tempChildActorInfo.kActor = nullptr;
    // The former carrier is released before the new links are written. In the other order, an
    // actor returning to the same carrier would have its fresh links cleared at once.
    DisconnectParentPoint();
    links->childActorInfo.kActor = self;
    own->parentActorInfo.kActor = carrier;
    own->tempParentActorInfo.kActor = nullptr;

    // The height is checked after linking, so that the stack is searched with this actor already
    // in it. Only the link below the surplus actor is cut; what that actor carries stays with it.
    KActor* root = Util::EngineHelper::GetRootKActor(self);
    if (KActor* over =
            Util::EngineHelper::GetKActorInTargetLayer(root, KActorController::MAX_STACK)) {
        PlayPushOut();
        DisconnectAndPlace(over, root);
    }
}

void KActorRaycasterHandler::PlayPushOut() { PlaySound(PUSH_OUT_SOUND); }

void KActorRaycasterHandler::DisconnectParentPoint() {
    KActorPointController* own = LinksOf(kActor.get());
    if (!own) return;
    // The carrier is reached through this actor's own link, so its end has to be cleared first.
    // The temp links are not touched.
    if (KActorPointController* carrier = LinksOf(own->parentActorInfo.kActor.get()))
        carrier->childActorInfo.kActor = nullptr;
    own->parentActorInfo.kActor = nullptr;
}

void KActorRaycasterHandler::PutOutFromParentPoint(bool lookAtCamera) {
    KActor* self = kActor.get();
    KActorPointController* own = LinksOf(self);
    if (!own) return;
    KActor* carrier = own->parentActorInfo.kActor.get();
    KActor* provisional = own->tempParentActorInfo.kActor.get();
    // A provisional put-in is undone on its own: a real link to an earlier carrier survives this
    // branch, and a caller that wants it gone must also call DisconnectParentPoint.
    if (provisional) {
        KActorPointController* links = LinksOf(provisional);
        links->tempChildActorInfo.kActor = nullptr;
        // The arm stays up for another actor that is really carried. If B holds C and this actor
        // only hovered at B, carriesNobody is false and B keeps its pose; if this actor is the one
        // B holds, the arm goes down.
        bool carriesNobody = !links->childActorInfo.kActor;
        if ((carriesNobody || provisional == carrier) && provisional->animator)
            provisional->animator->RiseHand(false);
    } else if (carrier) {
        if (carrier->animator) carrier->animator->RiseHand(false);
        DisconnectParentPoint();
    } else {
        // An actor in no point keeps its pose, parent and scale.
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
    // After a take-out the parent is the actor pool, so the position is local to the pool. For an
    // actor that was in no point, the call above returned early and the position counts from its
    // present parent.
    transform().SetLocalPosition(targetPosition);
}

void KActorRaycasterHandler::DisconnectAndPlace(KActor* targetActor,
                                                const glm::vec3& landPosition) {
    KActorRaycasterHandler* handler = targetActor ? targetActor->GetRaycasterHandler() : nullptr;
    if (!handler) return;
    // The work is done by the target's own handler, not by this one. The second call clears the
    // real link in case the first one undid only a provisional put-in.
    handler->PutOutFromParentPoint(landPosition, true);
    handler->DisconnectParentPoint();
}

void KActorRaycasterHandler::DisconnectAndPlace(KActor* targetActor, KActor* rootActor) {
    // The landing position is computed before the target is taken out, while the stack is still
    // whole.
    DisconnectAndPlace(targetActor, Util::EngineHelper::GetLandPosOfKActor(rootActor));
}

void KActorRaycasterHandler::SetPutInAnimation(KActor* parent, bool random) {
    try {
        KActor* self = kActor.get();
        KActorPointController* links = LinksOf(parent);
        PointMarker* point = links ? links->parentActorInfo.point.get() : nullptr;
        // The exception only jumps to the handler below: a missing carrying point costs the pose
        // and a warning, while the links and the parent set by the caller remain.
        if (!self || !point) throw std::runtime_error("the carrier has no carrying point");
        KActorAnimator* body = self->animator.get();
        switch (point->pointType) {
            case PointType::grab:
                if (body) body->Idle(random);
                // For a grab point both actors change: the carried one idles and the carrier
                // raises its arm.
                if (parent->animator) parent->animator->RiseHand(true);
                break;
            case PointType::sit: {
                if (body && body->GetCurrentTrigger() == "idle_sit") break;
                // Humanoids sit down and sprites idle; any other kind keeps its current animation
                // but still gets the offset below.
                if (body && self->kActorType == KActorType::HUMANOID)
                    body->PlayAnimation("idle_sit");
                if (body && self->kActorType == KActorType::SPRITE) body->Idle(random);
                KActorPointController* own = LinksOf(self);
                PointMarker* rest = own ? own->childActorInfo.point.get() : nullptr;
                // The actor's own child point supplies the offset that replaces the zero position
                // set by PutInToParentPoint.
                if (rest) transform().SetLocalPosition(rest->transform().localPosition());
                break;
            }
            // A stand point changes neither actor's pose.
            case PointType::stand:
                break;
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("SetPutInAnimation: {}", error.what());
    }
}

float KActorRaycasterHandler::GetBodyRadius() const { return bodyRadius; }
