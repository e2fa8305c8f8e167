#pragma once
// Kind 3: drag the block into the program, then choose an option of its
// drop-down input: a spot on the input, then, once its list has opened, a
// square spot on the option named "ParamName" ("Item n: id"). With
// "SingleDebug" the debug tap follows the choice; without, the step ends.
#include <string>

#include "lessons/guides/block_guide_base.h"

namespace lessons {

class DropDownSelectGuide : public BlockGuideBase {
  public:
    static constexpr double INPUT_SPOT_DELAY = 0.13;
    static constexpr double OPTION_SPOT_DELAY = 0.22;

    DropDownSelectGuide(GuideMask& mask, const GuideEntry& entry, GuideScreen screen);

    const std::string& ParamName() const { return paramName; }
    // The option's id: the third blank-separated word of "ParamName".
    std::string OptionId() const;

  protected:
    void SetParamImage() override;
    void ValuePhase() override { ParamSelect(); }
    void ZodurInputClick(Zodur::Event<Zodur::BlockEventArgs>&,
                         const Zodur::BlockEventArgs&) override;
    void ZodurItemClick(Zodur::Event<Zodur::BlockEventArgs>&,
                        const Zodur::BlockEventArgs&) override;

  private:
    enum class Step { None, Input, Option };
    void ParamSelect();
    void DropDownParamSelect();

    std::string paramName;
    Step step_ = Step::None;
};

}  // namespace lessons
