#pragma once
// The loop block: a larger C-shaped block whose inner slot holds the blocks
// it repeats. It grows with what it holds (never shorter than one block) and
// takes the count keys as its input. It is never highlighted while running.
#include <optional>
#include <string>

#include "editor/blocks/block.h"

namespace Zodur {

class BlockSlot;

class CBlock : public Block {
  public:
    static constexpr float INPUT_X_OFFSET_PHONE = 6.0f;

    engine::Ref<BlockSlot> wrapSlot;
    std::string keyboardInputPrefab;
    float contentHeightCache = 0.0f;
    std::optional<float> pathHeight;
    std::optional<float> minContentHeight;

    BlockData GetData(bool withId) const override;
    void SetRunningHighlight(bool) override {}

  protected:
    bool SetupBlock(const BlockData& data, Toolbox* toolbox) override;
    void BuildInput(const BlockInputConfig& config) override;
    void Awake() override;
    void Update() override;

  private:
    void FollowContentHeight();
};

}  // namespace Zodur
