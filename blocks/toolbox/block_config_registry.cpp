// The registration table of the toolbox blocks' configurations, one row per
// type; the toolbox order is the manager's block list, not this one.
#include "blocks/toolbox/block_config_classes.h"
#include "blocks/toolbox/block_config_manager.h"

const std::vector<BlockConfigAttribute>& ToolboxBlockConfigs() {
    static const std::vector<BlockConfigAttribute> rows{
        RegisterBlockConfig<EmojiConfig>("emoji"),
        RegisterBlockConfig<GoToConfig>("goTo"),
        RegisterBlockConfig<LookAtConfig>("lookAt"),
        RegisterBlockConfig<VisibilityConfig>("visibility"),
        RegisterBlockConfig<ScaleConfig>("scale"),
        RegisterBlockConfig<RecordConfig>("record"),
        RegisterBlockConfig<SwitchBGMConfig>("switchBGM"),
        RegisterBlockConfig<JumpOntoConfig>("jumpOnto"),
        RegisterBlockConfig<PickUpConfig>("pickUp"),
        RegisterBlockConfig<PutDownConfig>("putDown"),
        RegisterBlockConfig<ThrowConfig>("throw"),
        RegisterBlockConfig<WaitConfig>("wait"),
        RegisterBlockConfig<LoopConfig>("loop"),
    };
    return rows;
}
