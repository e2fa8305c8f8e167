#pragma once
// The stage for the lifting and setting-down blocks: two children, a crate and
// a bird, and a timeline of what each step leaves on the stage, so that a
// test can ask at which step something first held.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "stage/actor/k_actor_state.h"
#include "tests/blocks/actor_views.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {

// What one step left: states, carrier links, positions, hands and the journal.
struct StepView {
    int step = 0;
    std::vector<KActorState> states;  // of the watched actor
    std::string carrier;              // of the watched actor; empty when nobody carries it
    glm::vec3 position{0.0f};         // of the watched actor
    bool flying = false;              // the watched actor
    std::string trigger;              // the watched actor's body animation
    float hands = 0.0f;               // the acting actor's hand layer
    std::string actorTrigger;         // the acting actor's body animation
    std::vector<std::string> lines;
};

class CarryFixture : public BlocksFixture {
  protected:
    void SetUp() override;

    // The id of the actor's carrier; empty when nobody carries it.
    static std::string CarrierIdOf(KActor* actor);
    static float Hands(KActor* actor);
    static bool OnGround(KActor* actor);

    // Steps `count` times, viewing `watched` after each step and `actor`'s hands.
    std::vector<StepView> Watch(int count, KActor* actor, KActor* watched);
    // The same, ending with the first view that satisfies `stop`.
    std::vector<StepView> WatchUntil(int count, KActor* actor, KActor* watched,
                                     const std::function<bool(const StepView&)>& stop);
    // The first step whose view satisfies `holds`; -1 when none does.
    static int First(const std::vector<StepView>& views,
                     const std::function<bool(const StepView&)>& holds);
    // The step of the first journal line that holds `what` (such as " start "
    // or " stop w@") and names the block's actor; -1 when none does.
    static int FirstLine(const std::vector<StepView>& views, const std::string& what,
                         const std::string& actorId);

  public:  // the cases of a table prepare the stage through them
    KActor* kid = nullptr;
    KActor* pal = nullptr;
    KActor* crate = nullptr;
    KActor* bird = nullptr;
};

}  // namespace blocks_test
