#pragma once
// Action states: what an actor is busy with, and the channels each kind of
// state occupies. A state's conflict mask has one bit per channel; a new state
// breaks every held state whose mask shares a bit with its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stage/actor/enum_names.h"

enum class KActorState {
    IDLE = 0,
    GO_TO = 1,
    LOOK_AT = 2,
    PICK_UP = 3,
    BE_PICK_UP = 4,
    THROW = 5,
    BE_THROW = 6,
    PUT_DOWN = 7,
    BE_PUT_DOWN = 8,
    JUMP_ONTO = 9,
    BE_JUMP_ONTO = 10,
    CATCH = 11,
    EMOJI = 12,
    SCALE = 13,
    SING = 14,
    TALK = 15,
    ROTATE = 16,
    WAIT = 17,
    SHOW = 18,
    HIDE = 19,
};

const EnumNameTable<KActorState, 20>& EnumNames(KActorState);

// The named channels, each the number of its bit in a conflict mask. Bit 0 is a
// channel without a name: it takes part in conflicts but cannot be broken by name.
enum class KActorStateType {
    Mouth = 1,
    Face = 2,
    Body = 3,
    Scale = 4,
    Position = 5,
    Angle = 6,
    Sound = 7,
    Effect = 8,
};

// One running action state of one actor, shared by the actor's list and the
// behaviour that added it.
struct KActorStateInfo {
    KActorState state = KActorState::IDLE;
    int64_t stateCode = 0;            // the conflict mask, copied from the table
    std::function<void()> onBreak;    // a newer state or BreakState broke it
    std::function<void()> onDestroy;  // ended normally or cleared with all others
};

using KActorStateInfoPtr = std::shared_ptr<KActorStateInfo>;
