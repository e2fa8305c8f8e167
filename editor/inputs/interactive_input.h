#pragma once
// A block's value that comes from outside the editor: an actor or a place
// picked on the stage, a scale set in a panel, a recording. Show asks the
// block configuration's request for it; there is no popup. The caption is
// the configuration's to draw, and the error picture stands in when it
// cannot (an actor that is gone).
#include "editor/inputs/block_input.h"
#include "editor/inputs/k_input.h"
#include "engine/ui/graphic.h"
#include "model/editor/block_config_input.h"

namespace Zodur {

class InteractiveInput : public KInput, public IBlockInput, public IInteractiveInput {
  public:
    engine::Ref<engine::Image> captionImage;
    engine::Ref<engine::Text> captionText;
    BlockInputConfig::RefreshShownValue onRefreshShownValue;
    BlockInputConfig::RequireInput onRequireInput;

    BlockInputType type() const override { return BlockInputType::Interactive; }
    void Configure(const BlockInputConfig& config) override;

    // IInteractiveInput
    const std::string& value() const override { return KInput::value(); }
    void SetCaptionSprite(std::shared_ptr<engine::Sprite> sprite) override;
    KActor* ThenSectionTarget() const override;
    // None while the input has no value removes its block (after this call
    // returns); none while it has one changes nothing.
    void Set(const std::optional<std::string>& value, bool sendCallback) override;
    void Set(const std::string& value, bool sendCallback) override;

    void RefreshShownValue() override;
    void Show() override;
    void OnPointerClick(engine::PointerEventData& e) override;

  protected:
    void Start() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
    void CreatePopup() override;
};

}  // namespace Zodur
