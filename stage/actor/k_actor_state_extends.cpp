/*
 * Keeps the list of states an actor holds and runs their callbacks as states come and go. AddState
 * and BreakState both go through BreakOverlapping, which compares masks, while RemoveState and
 * RemoveAllState end states without a break. New records are appended, so the list runs from
 * oldest to newest.
 */
#include "stage/actor/k_actor_state_extends.h"

#include <algorithm>
#include <vector>

#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_state_controller.h"

namespace {

void Erase(std::vector<KActorStateInfoPtr>& list, const KActorStateInfoPtr& state) {
    auto found = std::find(list.begin(), list.end(), state);
    if (found != list.end()) list.erase(found);
}

}  // namespace

// The mask is looked up before anything is broken, so a throw leaves the held states untouched.
// The record comes back without callbacks; the caller sets them.
KActorStateInfoPtr KActorStateExtends::AddState(KActor* actor, KActorState newState) {
    auto info = std::make_shared<KActorStateInfo>();
    info->state = newState;
    info->stateCode = KActorStateController::GetInstance()->MaskOf(newState);
    BreakOverlapping(actor, info->stateCode);
    actor->kActorStateInfoList.push_back(info);
    return info;
}

void KActorStateExtends::BreakOverlapping(KActor* actor, int64_t mask) {
    // Callbacks may change the actor's list, so the matches are collected first. Masks 6 and 4
    // share bit 2 and conflict; 8 and 4 do not.
    std::vector<KActorStateInfoPtr> broken;
    for (const auto& held : actor->kActorStateInfoList)
        if ((held->stateCode & mask) != 0) broken.push_back(held);
    for (const auto& state : broken) {
        // Still held while its callback runs, so the callback may remove it itself.
        if (state->onBreak) state->onBreak();
        Erase(actor->kActorStateInfoList, state);
    }
}

void KActorStateExtends::RemoveState(KActor* actor, const KActorStateInfoPtr& state) {
    // A broken state has left the list, so removing it later does not run onDestroy on top of
    // onBreak.
    if (!HasState(actor, state)) return;
    if (state->onDestroy) state->onDestroy();
    Erase(actor->kActorStateInfoList, state);
}

void KActorStateExtends::RemoveAllState(KActor* actor) {
    auto held = actor->kActorStateInfoList;
    for (const auto& state : held)
        if (state->onDestroy) state->onDestroy();
    actor->kActorStateInfoList.clear();
}

void KActorStateExtends::BreakState(KActor* actor, KActorStateType type) {
    BreakOverlapping(actor, int64_t{1} << static_cast<int>(type));
}

bool KActorStateExtends::HasState(KActor* actor, const KActorStateInfoPtr& state) {
    const auto& list = actor->kActorStateInfoList;
    return std::find(list.begin(), list.end(), state) != list.end();
}

bool KActorStateExtends::HasState(KActor* actor, KActorState state, bool only) {
    bool seen = false;
    // With only set, the scan must reach the end: WAIT beside TALK gives false for WAIT, two WAITs
    // give true. An empty list gives false either way.
    for (const auto& held : actor->kActorStateInfoList) {
        if (held->state == state)
            seen = true;
        else if (only)
            return false;
        if (seen && !only) return true;
    }
    return seen;
}

bool KActorStateExtends::isEmptyState(KActor* actor) { return actor->kActorStateInfoList.empty(); }
