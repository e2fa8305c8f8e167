#pragma once
// One show or hide of an actor with its effect; removed when the block ends.
#include "engine/core/object.h"

class KActorVisibilityComponent : public engine::Component {
  public:
    // Destroys the effect and this component.
    void Remove() { engine::Destroy(this); }
};
