#pragma once
// The block types' looks (shared with the block configurations) and the
// editor's block geometry in canvas units. Phones take larger blocks; the
// sizes are fixed when the component is made.
#include <memory>

#include "engine/core/object.h"
#include "model/editor/block_config.h"

namespace Zodur {

class BlockConfigs : public engine::Component {
  public:
    std::shared_ptr<const BlockConfigMap> configs;
    void Register(std::shared_ptr<const BlockConfigMap> table) { configs = std::move(table); }
    // Null for a type without configuration.
    const BlockConfig* Find(const std::string& type) const {
        return configs ? configs->Find(type) : nullptr;
    }

    // Tablet values; Awake switches to the phone's on a wide screen.
    float blockEdgeInToolbox = 60;
    float blockIconWidthInToolbox = 46;
    float blockIconHeightInToolbox = 42;
    float blockWidth = 76;
    float blockHeight = 76;
    float blockIconWidth = 56;
    float blockIconHeight = 50;
    float blockInputEdge = 48;
    float blockInputX = 65;
    float blockInputY = -12;
    float cBlockEdgeInToolbox = 68;
    float cBlockDefaultWidth = 116;
    float cBlockDefaultHeight = 172;
    float cBlockInputEdge = 48;
    float cBlockInputX = 92;
    float cBlockInputY = 0;

    void UsePhoneGeometry();

  protected:
    void Awake() override;
};

}  // namespace Zodur
