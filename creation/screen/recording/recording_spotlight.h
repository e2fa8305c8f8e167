#pragma once
// What a recording asks of the spotlight over the actor who will speak: show
// the dark layer and its round hole, open the hole over the actor, close it in.
// The panel awaits both steps. NoSpotlight stands in where the screen has no
// spotlight: it shows nothing and each step ends at once.
#include "engine/timing/routine.h"

class KActor;

class RecordingSpotlight {
  public:
    virtual ~RecordingSpotlight() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void SetCircleShown(bool shown) = 0;
    virtual engine::Task<> Focus(KActor& target) = 0;
    virtual engine::Task<> CloseIn() = 0;
};

class NoSpotlight : public RecordingSpotlight {
  public:
    void SetShown(bool) override {}
    void SetCircleShown(bool) override {}
    engine::Task<> Focus(KActor&) override { co_return; }
    engine::Task<> CloseIn() override { co_return; }
};
