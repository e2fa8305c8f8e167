#pragma once
// One show or hide of an actor with its effect; added by the visibility block
// and removed when the block ends. A hidden actor leaves its place in a stack
// (set down beside its carrier), and sets down an actor it carries that is
// busy, so that one stays in sight; a shown actor takes its place back when
// its carrier is still there and in sight.
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "stage/actor/actor_templates.h"
#include "stage/movement/k_actor_point_controller.h"

class KActor;
class KActorRaycasterHandler;
class VisibleEffect;

class KActorVisibilityComponent : public engine::Component {
  public:
    engine::Ref<KActor> actor;
    ParentActorInfo placePointInfo;  // its point and carrier when it was hidden
    engine::Ref<KActorRaycasterHandler> raycasterHandler;
    engine::Ref<VisibleEffect> effect;
    bool visible = false;

    void Init(bool visible);
    // The effect object in front of the actor, switched off until StartAnimation.
    void AddEffect(const std::string& path);
    void StartAnimation();
    // Hides without an effect, so that a show starts from a hidden actor.
    void DisappearImmediate() { OnDisappear(); }
    void OnDisappear();
    void OnAppear();
    // The longer of the effect and the actor's "show" clip, in seconds.
    float GetDuration() const;
    // Destroys the effect (when it still exists) and this component.
    void Remove();
};
