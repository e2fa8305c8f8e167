// What an actor's components hold of their own tree, re-pointed in a copy made
// by Instantiate, so that the copy drives itself and never its original.
// References that lead out of the copied tree (a carrier, a walk's target)
// stay as they were.
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/render/renderer.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_nav_component.h"
#include "stage/movement/k_actor_point_controller.h"
#include "stage/movement/point_marker.h"

namespace {
// Works for the point configs and the actor infos alike, since both kinds have the members point
// and kActor.
template <class Info>
void Remap(Info& info, const engine::InstantiateMap& map) {
    info.point = map.Remap(info.point);
    info.kActor = map.Remap(info.kActor);
}
}  // namespace

// A new field that refers into the actor's own tree needs its line here, or the copy would go on
// using the original's part. The renderers are taken by reference so that the list entries
// themselves change.
void KActor::OnInstantiated(const engine::InstantiateMap& map) {
    animator = map.Remap(animator);
    faceHandler = map.Remap(faceHandler);
    kActorPointController = map.Remap(kActorPointController);
    centerPoint = map.Remap(centerPoint);
    topPoint = map.Remap(topPoint);
    for (auto& renderer : skinnedMeshRenderers) renderer = map.Remap(renderer);
    kActorRaycasterHandler = map.Remap(kActorRaycasterHandler);
    flyComponent = map.Remap(flyComponent);
    kActorNavComponent = map.Remap(kActorNavComponent);
}

void KActorAnimator::OnInstantiated(const engine::InstantiateMap& map) {
    mainAnimator = map.Remap(mainAnimator);
    // The list and the lookup table both hold effect animators, so both are re-pointed; the
    // table's keys stay as they are.
    for (EmojiEffect& effect : emojiEffects) effect.animator = map.Remap(effect.animator);
    for (auto& [type, effect] : emojiEffectDict) effect = map.Remap(effect);
    currentEffectAnimator = map.Remap(currentEffectAnimator);
    faceHandler = map.Remap(faceHandler);
}

// With the old renderers, a change of expression on the copy would show on the original's face.
void KActorFaceHandler::OnInstantiated(const engine::InstantiateMap& map) {
    faceSkinnedMeshRenderer = map.Remap(faceSkinnedMeshRenderer);
    mouthSkinnedMeshRenderer = map.Remap(mouthSkinnedMeshRenderer);
}

// The configs and the infos pair a marker with an actor and go through the helper;
// currentParentPoint is a bare reference and is mapped directly.
void KActorPointController::OnInstantiated(const engine::InstantiateMap& map) {
    for (auto& config : parentPointConfigs) Remap(config, map);
    for (auto& config : childPointConfigs) Remap(config, map);
    Remap(parentActorInfo, map);
    Remap(tempParentActorInfo, map);
    Remap(childActorInfo, map);
    Remap(tempChildActorInfo, map);
    currentParentPoint = map.Remap(currentParentPoint);
}

void PointMarker::OnInstantiated(const engine::InstantiateMap& map) {
    highLight = map.Remap(highLight);
}

void KActorRaycasterHandler::OnInstantiated(const engine::InstantiateMap& map) {
    kActor = map.Remap(kActor);
}

void KActorFlyComponent::OnInstantiated(const engine::InstantiateMap& map) {
    kActor = map.Remap(kActor);
}

// A copy that kept the old agent and obstacle would act on the original's navigation parts when it
// walks.
void KActorNavComponent::OnInstantiated(const engine::InstantiateMap& map) {
    actor = map.Remap(actor);
    agent = map.Remap(agent);
    navMeshObstacle = map.Remap(navMeshObstacle);
}
