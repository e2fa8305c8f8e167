#pragma once
// A block's picture grid (which emoji, how long to wait, which music): the
// chosen option's picture on the block, and the error picture when the value
// matches no option.
#include "editor/inputs/block_input.h"
#include "editor/inputs/k_dropdown.h"

namespace Zodur {

class DropdownInput : public KDropdown, public IBlockInput {
  public:
    BlockInputType type() const override { return BlockInputType::Dropdown; }
    void Configure(const BlockInputConfig& config) override;
    void RefreshShownValue() override;
    void OnPointerClick(engine::PointerEventData& e) override;

  protected:
    void OnInstantiated(const engine::InstantiateMap& map) override;
    void CreatePopup() override;
    void OnSelectItem(const std::string& id, engine::Toggle& toggle) override;
};

}  // namespace Zodur
