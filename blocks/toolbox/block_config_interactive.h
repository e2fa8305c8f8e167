#pragma once
// The interactive inputs of the toolbox blocks: how their captions are drawn
// and how they ask the creation screen for a value (a stage pick, the scale
// panel, a voice recording). A request's answer goes to the input only if the
// input still exists when it comes.
#include <string>

#include "model/editor/block_config.h"
#include "stage/controller/game_controller_contract.h"

namespace block_config {

// The actor a block's request is for: the target of the then-section around
// the block when it has one, else the selected actor; null when neither.
KActor* SourceActorOf(const IInteractiveInput& input);

// An input whose value is picked on the stage. Its caption shows
// positionSprite for a position ("(x, y, z)") and the icon of the actor named
// by any other value; without positionSprite every value names an actor.
BlockInputConfig StagePickInput(PickingType pickingType, int guideAudio,
                                std::string positionSprite = {});
// "SCALE_VALUE", set in the scale panel.
BlockInputConfig ScaleInput();
// "WAVE_ID", the id of a voice the child records for the actor.
BlockInputConfig RecordInput();

}  // namespace block_config
