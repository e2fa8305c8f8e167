/*
 * Swaps the tablet sizes for the phone's once, in Awake; blocks copy sizes during set-up, so a
 * later switch would not resize them.
 */
#include "editor/blocks/block_configs.h"

#include "framework/helpers/screen_tool.h"

namespace Zodur {

void BlockConfigs::Awake() {
    if (!ScreenTool::IsTablet()) UsePhoneGeometry();
}

// Replaces every size in the header; one added there without a phone value keeps the tablet's.
void BlockConfigs::UsePhoneGeometry() {
    blockEdgeInToolbox = 81.92f;
    blockIconWidthInToolbox = 62.812164f;
    blockIconHeightInToolbox = 57.344f;
    blockWidth = 92.16f;
    blockHeight = 92.16f;
    blockIconWidth = 67.91168f;
    blockIconHeight = 60.641285f;
    blockInputEdge = 58.204163f;
    blockInputX = 77.824f;
    blockInputY = -14.336f;
    cBlockEdgeInToolbox = 94.20801f;
    cBlockDefaultWidth = 142;
    cBlockDefaultHeight = 211;
    cBlockInputEdge = 58.204163f;
    cBlockInputX = 118.784f;
    cBlockInputY = 0;
}

}  // namespace Zodur
