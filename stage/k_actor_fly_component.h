#pragma once
// Flight of an actor along a path (jumps, throws, set-downs).
#include "engine/core/object.h"

class KActorFlyComponent : public engine::Component {};
