// The blocks whose value comes from a panel or a recording, the one without
// input, and the loop.
#include "blocks/toolbox/block_config_classes.h"
#include "blocks/toolbox/block_config_interactive.h"
#include "framework/helpers/screen_tool.h"

ScaleConfig::ScaleConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5005;
}

BlockConfig ScaleConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_scale@2x", "ScaleIcon");
    config.inputConfig = block_config::ScaleInput();
    return config;
}

RecordConfig::RecordConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5006;
}

BlockConfig RecordConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_record@2x", "");
    config.inputConfig = block_config::RecordInput();
    return config;
}

PutDownConfig::PutDownConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5010;
}

BlockConfig PutDownConfig::GetBlockConfig() const {
    return CommonBlock("putDown/icn_block_preview_drop_pre@2x", "PutDownIcon");
}

LoopConfig::LoopConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5013;
}

BlockConfig LoopConfig::GetBlockConfig() const {
    // The loop's shape differs between the two screen layouts; the icon is
    // part of its background. "NUM" starts at "Infinity", which the editor's
    // keys show and the runtime reads as endless.
    BlockConfig config(blockType);
    config.kind = BlockKind::SURROUNDING;
    config.backgroundSpritePath =
        ScreenTool::IsTablet() ? "background_loop_tablet" : "background_loop";
    config.backgroundSpriteToolboxPath = "background_loop_toolbox";
    config.inputConfig = BlockInputConfig("NUM", BlockInputType::Keyboard);
    return config;
}
