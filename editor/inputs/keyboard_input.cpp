/*
 * Keeps the loop's count as a string, shows it, and turns a tap on a key into a new count. A
 * change of a key's toggle reaches KeyboardItem::SetValue, which finds the input above it,
 * announces the tap, hands over the value and closes the keypad.
 */
#include "editor/inputs/keyboard_input.h"

#include "editor/blocks/block.h"
#include "editor/bus/editor_event_bus.h"
#include "engine/ui/selectable.h"

namespace Zodur {

// Without the remapping, a copied input would go on using the popup and caption of the object it
// was copied from.
void KeyboardInput::OnInstantiated(const engine::InstantiateMap& map) {
    popupTemplate = map.Remap(popupTemplate);
    captionImage = map.Remap(captionImage);
    captionText = map.Remap(captionText);
    parentBlock = map.Remap(parentBlock);
}

void KeyboardInput::Awake() {
    KInput::Awake();
    if (value().empty()) Set(LOOP_ENDLESS, false);
}

void KeyboardInput::Configure(const BlockInputConfig& config) {
    id = config.id;
    // Awake has the same default; whichever runs first fills it in, and a count already set is
    // kept.
    if (value().empty()) Set(LOOP_ENDLESS, false);
}

void KeyboardInput::RefreshShownValue() {
    bool endless = value() == LOOP_ENDLESS;
    if (captionImage) captionImage->SetEnabled(endless);
    if (!captionText) return;
    // Without a picture of the endless sign, the sign is written.
    bool written = !endless || !captionImage;
    captionText->text = endless ? (captionImage ? "" : "\u221e") : value();
    captionText->SetEnabled(written);
}

void KeyboardInput::OnPointerClick(engine::PointerEventData& e) {
    KInput::OnPointerClick(e);
    if (parentBlock) EventBus::GetInstance().inputClick.Send({parentBlock.get()});
}

void KeyboardInput::CreatePopup() {
    engine::GameObject* keypad = engine::Instantiate(*popupTemplate, &transform(), false);
    keypad->name = "Loop Keyboard";
    keypad->SetActive(true);
    currText_.clear();
    SetPopup(keypad);
}

void KeyboardInput::SetWhileInputing(const std::string& typed) {
    if (typed == LOOP_ENDLESS) {
        currText_.clear();
        Set(LOOP_ENDLESS, true);
        return;
    }
    // Typing "1" and then "2" sets "1" and then "12", and the listener is told of both.
    currText_ += typed;
    Set(currText_, true);
}

void KeyboardItem::Start() {
    auto* toggle = gameObject()->GetComponent<engine::Toggle>();
    if (!toggle) return;
    engine::Ref<KeyboardItem> self(this);
    // The new state is ignored: a change to on or to off counts as a tap.
    toggle->onValueChanged.AddListener([self](bool) {
        if (self) self->SetValue();
    });
}

void KeyboardItem::SetValue() {
    if (!parent_) parent_ = gameObject()->GetComponentInParent<KeyboardInput>(true);
    KeyboardInput* input = parent_.get();
    if (!input) return;
    // The editor hears of the tap while the input still holds the old count.
    if (input->parentBlock) EventBus::GetInstance().itemClick.Send({input->parentBlock.get()});
    input->Set(value, true);
    input->Hide();
}

}  // namespace Zodur
