#pragma once
// Kind 6: drag the block into the program, then record a voice. The dropped
// block's empty input starts the recording by itself; the mask steps aside
// (the recording panel is used as usual) and comes back when the recording
// ends. A recording saved leads to the debug tap; one cancelled, or a
// microphone refused, leaves the block without a value, which the editor
// removes, and the block selection starts again.
#include "lessons/guides/block_guide_base.h"

namespace lessons {

class RecordSelectGuide : public BlockGuideBase {
  public:
    static constexpr double MASK_ASIDE_DELAY = 0.19;

    using BlockGuideBase::BlockGuideBase;

  protected:
    void ValuePhase() override { RecordSelect(); }
    void ZodurItemClick(Zodur::Event<Zodur::BlockEventArgs>&,
                        const Zodur::BlockEventArgs&) override;

  private:
    void RecordSelect();
};

}  // namespace lessons
