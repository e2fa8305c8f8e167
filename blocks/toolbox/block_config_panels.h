#pragma once
// What the scale block's input needs of the creation screen's panels, which
// live in a layer above the blocks. The creation screen sets these when it
// starts and clears them when it ends. While the scale panel is not set, a
// request for a scale is logged and refused: the input keeps its value.
#include <functional>

#include "stage/controller/game_controller_contract.h"

struct BlockInputPanels {
    // Opens the scale panel for the actor (null when none is selected); cb
    // receives the chosen scale as text, or none when the child closed it.
    static inline std::function<void(KActor* actor, PickCallback cb)> startScaling;
    // Shows the actor interaction panel again, which the scale panel covered.
    static inline std::function<void()> showInteractionPanel;
};
