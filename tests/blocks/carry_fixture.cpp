/*
 * Turns a run into a list of snapshots, one per step, that tests then search. WatchUntil steps the
 * stage and records a view after each step; Watch is the same with a stop that never holds. First
 * and FirstLine read only the views, so one timeline can answer many questions. Each view takes
 * the journal's lines with it, leaving none of them for a later Take or StepUntilLines.
 */
#include "tests/blocks/carry_fixture.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_fly_component.h"
#include "stage/movement/k_actor_point_controller.h"

namespace blocks_test {

void CarryFixture::SetUp() {
    BlocksFixture::SetUp();
    kid = Create("KBody", "kid", {-2, 0, 0});
    pal = Create("KBody", "pal", {2, 0, 3});
    crate = Create("Box", "crate", {1, 0, 0});
    bird = Create("Bird", "bird", {-2, 0, 3});
    Step();
}

std::string CarryFixture::CarrierIdOf(KActor* actor) {
    KActor* carrier = actor->GetParentInfo().kActor.get();
    return carrier ? carrier->GetId() : "";
}

float CarryFixture::Hands(KActor* actor) {
    engine::Animator* animator = actor->animator->GetMainAnimator();
    // Layer 1 is read only when it exists; an actor without a main animator or a second layer
    // counts as 0.
    return animator && animator->layerCount() > 1 ? animator->GetLayerWeight(1) : 0.0f;
}

bool CarryFixture::OnGround(KActor* actor) {
    return std::abs(actor->transform().position().y) < 1e-4f;
}

std::vector<StepView> CarryFixture::Watch(int count, KActor* actor, KActor* watched) {
    return WatchUntil(count, actor, watched, [](const StepView&) { return false; });
}

std::vector<StepView> CarryFixture::WatchUntil(int count, KActor* actor, KActor* watched,
                                               const std::function<bool(const StepView&)>& stop) {
    std::vector<StepView> views;
    for (int i = 0; i < count; ++i) {
        Step();
        StepView view;
        view.step = step;
        for (const auto& state : watched->kActorStateInfoList) view.states.push_back(state->state);
        view.carrier = CarrierIdOf(watched);
        view.position = watched->transform().position();
        view.flying = watched->GetFlyComponent() && watched->GetFlyComponent()->IsFlying();
        view.trigger = watched->animator->GetCurrentTrigger();
        view.hands = Hands(actor);
        view.actorTrigger = actor->animator->GetCurrentTrigger();
        view.lines = Take();
        views.push_back(std::move(view));
        // Tested after the push, so the view that ends the watch is the last one returned.
        if (stop(views.back())) break;
    }
    return views;
}

int CarryFixture::First(const std::vector<StepView>& views,
                        const std::function<bool(const StepView&)>& holds) {
    auto found = std::find_if(views.begin(), views.end(), holds);
    return found == views.end() ? -1 : found->step;
}

int CarryFixture::FirstLine(const std::vector<StepView>& views, const std::string& what,
                            const std::string& actorId) {
    return First(views, [&](const StepView& view) {
        return std::any_of(view.lines.begin(), view.lines.end(), [&](const std::string& line) {
            const std::size_t at = line.find("@" + actorId);
            // The id must end at a space or at the line's end: for "kid", "5 start w@kid expecting
            // 2" has `at` 9 and `after` 13, a space, while "w@kid2" has a '2' there. `after` means
            // nothing when `at` is npos, so that is checked before the index is used.
            const std::size_t after = at + actorId.size() + 1;
            return line.find(what) != std::string::npos && at != std::string::npos &&
                   (after == line.size() || line[after] == ' ');
        });
    });
}

}  // namespace blocks_test
