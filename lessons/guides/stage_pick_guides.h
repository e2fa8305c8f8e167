#pragma once
// Kinds 4 and 5: drag the block into the program, then pick on the stage.
// The dropped block's empty input opens the stage pick by itself; the step
// lights the one answer the lesson wants (kind 4 an actor, "TargetActor";
// kind 5 a stage position, "TargetPosition") with a round spot, and a tap on
// that spot answers the pick exactly as a tap on the stage would. The debug
// tap always follows.
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "lessons/guides/block_guide_base.h"

namespace lessons {

class StagePickGuide : public BlockGuideBase {
  public:
    static constexpr double PANEL_TAKEOVER_DELAY = 0.19;
    // Long enough for the dropped block's input to have opened its pick.
    static constexpr double CANCEL_DELAY = 0.5;

    using BlockGuideBase::BlockGuideBase;

    // The pick's answer the step hands over.
    virtual std::string PickedValue() const = 0;
    // Where the spot stands on the stage and how large it is; none ends the step.
    virtual std::optional<glm::vec3> SpotPoint() const = 0;
    virtual float SpotSize() const = 0;
    virtual bool TakeOverInRealTime() const = 0;

  protected:
    void ValuePhase() override;

  private:
    void Picked();
};

class ActorSelectGuide : public StagePickGuide {
  public:
    static constexpr float SPOT_SIZE = 260.0f;

    ActorSelectGuide(GuideMask& mask, const GuideEntry& entry, GuideScreen screen);
    std::string PickedValue() const override { return targetActor; }
    std::optional<glm::vec3> SpotPoint() const override;
    float SpotSize() const override { return SPOT_SIZE; }
    bool TakeOverInRealTime() const override { return false; }

  private:
    std::string targetActor;
};

class PositionSelectGuide : public StagePickGuide {
  public:
    static constexpr float SPOT_SIZE = 144.0f;

    // GuideFileError when "TargetPosition" is no stage position.
    PositionSelectGuide(GuideMask& mask, const GuideEntry& entry, GuideScreen screen);
    std::string PickedValue() const override { return targetPosition; }
    std::optional<glm::vec3> SpotPoint() const override { return position_; }
    float SpotSize() const override { return SPOT_SIZE; }
    bool TakeOverInRealTime() const override { return true; }

  private:
    std::string targetObject;  // read and kept
    std::string validObject;   // read and kept
    std::string targetPosition;
    glm::vec3 position_{0.0f};
};

}  // namespace lessons
