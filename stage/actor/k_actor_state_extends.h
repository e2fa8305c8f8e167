#pragma once
// Operations on an actor's action states (main thread only). Break and end
// callbacks run synchronously inside these calls.
#include "stage/actor/k_actor_state.h"

class KActor;

class KActorStateExtends {
  public:
    // Breaks every held state whose mask overlaps newState's (oldest first, each
    // onBreak then its removal), then appends a new record and returns it.
    // Throws std::out_of_range when the state table lacks newState.
    static KActorStateInfoPtr AddState(KActor* actor, KActorState newState);
    // Ends a state normally: only a record the actor still holds gets its onDestroy.
    static void RemoveState(KActor* actor, const KActorStateInfoPtr& state);
    // onDestroy of every held state, oldest first, then the list is emptied.
    static void RemoveAllState(KActor* actor);
    // Breaks every held state that occupies the channel.
    static void BreakState(KActor* actor, KActorStateType type);

    static bool HasState(KActor* actor, const KActorStateInfoPtr& state);
    // only false: holds one of that kind; only true: holds one, and only that kind.
    static bool HasState(KActor* actor, KActorState state, bool only);
    static bool isEmptyState(KActor* actor);

  private:
    static void BreakOverlapping(KActor* actor, int64_t mask);
};
