/*
 * Supplies the table that pairs the KActorState values with their names as text.
 */
#include "stage/actor/k_actor_state.h"

// The unnamed parameter serves only to select this overload by type; its value is never read.
const EnumNameTable<KActorState, 20>& EnumNames(KActorState) {
    using S = KActorState;
    // Static storage keeps the returned reference valid after the call.
    static constexpr EnumNameTable<KActorState, 20> names{{
        {"IDLE", S::IDLE},
        {"GO_TO", S::GO_TO},
        {"LOOK_AT", S::LOOK_AT},
        {"PICK_UP", S::PICK_UP},
        {"BE_PICK_UP", S::BE_PICK_UP},
        {"THROW", S::THROW},
        {"BE_THROW", S::BE_THROW},
        {"PUT_DOWN", S::PUT_DOWN},
        {"BE_PUT_DOWN", S::BE_PUT_DOWN},
        {"JUMP_ONTO", S::JUMP_ONTO},
        {"BE_JUMP_ONTO", S::BE_JUMP_ONTO},
        {"CATCH", S::CATCH},
        {"EMOJI", S::EMOJI},
        {"SCALE", S::SCALE},
        {"SING", S::SING},
        {"TALK", S::TALK},
        {"ROTATE", S::ROTATE},
        {"WAIT", S::WAIT},
        {"SHOW", S::SHOW},
        {"HIDE", S::HIDE},
    }};
    return names;
}
