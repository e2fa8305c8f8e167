// The blocks whose target is picked on the stage: an actor, or for some a
// position. The spoken hint of a pick is the block's click sound plus 1000.
#include "blocks/toolbox/block_config_classes.h"
#include "blocks/toolbox/block_config_interactive.h"

namespace {
// Passed by goTo and throw alone, the picks here that hand over this shared sprite.
constexpr const char* kPositionSprite = "Block/icon_position@2x";
}

GoToConfig::GoToConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    // The hint 6002 in GetBlockConfig is written out by hand, so a change of this number has to be
    // made there too.
    clickEffectId = 5002;
}

BlockConfig GoToConfig::GetBlockConfig() const {
    // A non-empty animator path makes CommonBlock leave iconSpriteToolboxPath unset; that holds
    // for every block in this group.
    BlockConfig config = CommonBlock("icn_block_preview_walk@2x", "GoToIcon");
    config.inputConfig = block_config::StagePickInput(PickingType::GOTO, 6002, kPositionSprite);
    return config;
}

LookAtConfig::LookAtConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5003;
}

BlockConfig LookAtConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_face@2x", "LookAtIcon");
    // CommonBlock knows nothing of inputs, so inputConfig is set on the finished config before it
    // is returned.
    config.inputConfig =
        block_config::StagePickInput(PickingType::LOOKAT, 6003, "Block/icn_lookAt@2x");
    return config;
}

JumpOntoConfig::JumpOntoConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5008;
}

BlockConfig JumpOntoConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_jumpto@3x", "JumpOntoIcon");
    // Without a third argument the sprite falls to StagePickInput's default; pickUp does the same.
    config.inputConfig = block_config::StagePickInput(PickingType::JUMPONTO, 6008);
    return config;
}

PickUpConfig::PickUpConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5009;
}

BlockConfig PickUpConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_take@3x", "PickUpIcon");
    config.inputConfig = block_config::StagePickInput(PickingType::PICKUP, 6009);
    return config;
}

ThrowConfig::ThrowConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    // Its hint is 6011, since 5011 + 1000 = 6011; 5010 belongs to putDown, which has no pick.
    clickEffectId = 5011;
}

BlockConfig ThrowConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_give@2x", "ThrowIcon");
    config.inputConfig = block_config::StagePickInput(PickingType::THROW, 6011, kPositionSprite);
    return config;
}
