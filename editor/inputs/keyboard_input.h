#pragma once
// The loop's count: a number or "Infinity" (the endless sign), chosen on a
// keypad that opens over the editor. Each key of the keypad is a
// KeyboardItem that stands for one value.
#include "editor/inputs/block_input.h"
#include "editor/inputs/k_input.h"
#include "engine/ui/graphic.h"

namespace Zodur {

inline constexpr const char* LOOP_ENDLESS = "Infinity";

class KeyboardInput : public KInput, public IBlockInput {
  public:
    // Shown for "Infinity" (else the sign is written); captionText for any other count.
    engine::Ref<engine::Image> captionImage;
    engine::Ref<engine::Text> captionText;

    BlockInputType type() const override { return BlockInputType::Keyboard; }
    void Configure(const BlockInputConfig& config) override;
    void RefreshShownValue() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Digits typed one by one build up a count; "Infinity" starts over.
    void SetWhileInputing(const std::string& typed);

  protected:
    void Awake() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;
    void CreatePopup() override;

  private:
    std::string currText_;
};

class KeyboardItem : public engine::Component {
  public:
    // What the key stands for: a count or "Infinity".
    std::string value;

    // Tells the editor of the tap, gives the input the key's value and
    // closes the keypad.
    void SetValue();

  protected:
    void Start() override;

  private:
    engine::Ref<KeyboardInput> parent_;
};

}  // namespace Zodur
