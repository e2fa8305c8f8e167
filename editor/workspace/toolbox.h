#pragma once
// The palette: one block per block type, in the order the configurations
// were registered, built once when the toolbox starts.
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace Zodur {

class BlockConfigs;

class Toolbox : public engine::Component {
  public:
    // Object templates (resource paths).
    std::string blockPrefab;
    std::string cBlockPrefab;
    engine::RectRef toolboxContent;
    engine::Ref<BlockConfigs> blockConfigs;

    void InitBlocks();
    void BuildToolbox() { InitBlocks(); }

  protected:
    void Start() override;
};

}  // namespace Zodur
