/*
 * Polls the dropped block until the recording has left a value or the block is gone, then goes on
 * to the debug tap or back to block selection.
 */
#include "lessons/guides/record_select_guide.h"

#include "editor/blocks/block.h"
#include "editor/inputs/k_input.h"

namespace lessons {

void RecordSelectGuide::RecordSelect() {
    if (mask) mask->Clear();
    AfterRealTime(MASK_ASIDE_DELAY, [this] { ShowMask(false); });
    engine::Ref<Zodur::Block> block = currentBlock;
    // The recording's end shows on the block: a value, or the block removed.
    WhenTrue(
        [block] {
            Zodur::Block* b = block.get();
            // A vanished block must end the wait too, or a cancelled recording would leave the
            // step polling without end.
            return !b || b->IsDestroyed() || (b->input && !b->input->value().empty());
        },
        [this, block] {
            ShowMask(true);
            Zodur::Block* b = block.get();
            if (!b || b->IsDestroyed())
                RestartBlockSelection();
            else
                SingleDebug();
        });
}

void RecordSelectGuide::ZodurItemClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                       const Zodur::BlockEventArgs&) {
    if (phase() != Phase::Value) return;
    if (singleDebug)
        SingleDebug();
    else
        Finish(true);
}

}  // namespace lessons
