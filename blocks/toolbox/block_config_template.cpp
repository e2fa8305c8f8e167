/*
 * Builds the look that the common toolbox blocks share; each subclass then adds its own input.
 */
#include "blocks/toolbox/block_config_template.h"

BlockConfig BlockConfigTemplate::CommonBlock(std::string iconSpritePath,
                                             std::string iconSpriteAnimatorPath) const {
    BlockConfig config(blockType);
    config.backgroundSpritePath = "background_actor@2x";
    config.backgroundSpriteToolboxPath = "background_actor_toolbox";
    // Copied before the move below, after which iconSpritePath can no longer be relied on.
    if (iconSpriteAnimatorPath.empty()) config.iconSpriteToolboxPath = iconSpritePath;
    config.iconSpritePath = std::move(iconSpritePath);
    config.iconSpriteAnimatorPath = std::move(iconSpriteAnimatorPath);
    return config;
}
