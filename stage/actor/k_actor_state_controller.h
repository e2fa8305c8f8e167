#pragma once
// The state table: the conflict mask of every kind of action state, read once
// per process from "Configs/KActorStateConfig".
//
// The table is comma-separated. The header names one `KActorState` per column;
// data line k (k = 0 for the second line of the file) stands for channel bit k,
// and a cell of 1 sets that bit in its column's mask.
#include <cstdint>
#include <map>
#include <string>

#include "framework/core/singleton.h"
#include "stage/actor/k_actor_state.h"

class KActorStateController : public SingletonDontDestroy<KActorStateController> {
  public:
    static constexpr const char* CONFIG_PATH = "Configs/KActorStateConfig";

    std::map<KActorState, int64_t> actorStateDic;

    // Reads a table text into table. A malformed table stops at the first fault
    // with an error in the log and false; what was read before it stays.
    static bool ParseStateTable(const std::string& text, std::map<KActorState, int64_t>& table);

    // The mask of a state; throws std::out_of_range when the table lacks it.
    int64_t MaskOf(KActorState state) const;

  protected:
    void Awake() override;
};
