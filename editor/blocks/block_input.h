#pragma once
// The one input of a workspace block: the key its value is stored under, the
// value itself, and the caption that shows it. A picture grid holds one of
// its options (the first until the child chooses), the loop's keys hold a
// count or "Infinity", and an interactive input holds what the creation
// screen answered to its request (an actor, a position, a scale, a voice):
// nothing until the first answer, and a block whose first request is
// cancelled goes away.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "model/editor/block_config.h"

namespace Zodur {

class Block;

class BlockInput : public engine::Component,
                   public IInteractiveInput,
                   public engine::IPointerClickHandler {
  public:
    BlockInputType type = BlockInputType::Dropdown;
    std::string id;
    engine::Ref<Block> parentBlock;
    engine::Ref<engine::Image> captionImage;
    engine::Ref<engine::Text> captionText;
    std::vector<OptionData> options;
    BlockInputConfig::RefreshShownValue onRefreshShownValue;
    BlockInputConfig::RequireInput onRequireInput;
    // Told the new value when a set asks for it.
    std::function<void(const std::string&)> onValueChanged;

    // Readies the input for its configuration; a picture grid takes its first
    // option and the keys "Infinity" (a grid without options is refused).
    void Configure(const BlockInputConfig& config);

    // IInteractiveInput
    const std::string& value() const override { return value_; }
    void SetCaptionSprite(std::shared_ptr<engine::Sprite> sprite) override;
    KActor* ThenSectionTarget() const override;
    void Set(const std::optional<std::string>& value, bool sendCallback) override;

    // Asks for a value: an interactive input sends its request; the picture
    // grid and the keys open their popups.
    void Show();
    // Closes a popup the input has open.
    void Hide() {}
    void RefreshShownValue();

    void OnPointerClick(engine::PointerEventData& e) override;

  private:
    std::string value_;
};

}  // namespace Zodur
