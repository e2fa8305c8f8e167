/*
 * Holds a value supplied through callbacks from the block's configuration: Show hands the input to
 * onRequireInput, and the answer comes back through Set. RefreshShownValue lets
 * onRefreshShownValue draw the caption and falls back to the error picture. An empty answer is
 * ignored when a value is already there and otherwise removes the block.
 */
#include "editor/inputs/interactive_input.h"

#include "editor/blocks/block.h"
#include "editor/bus/editor_event_bus.h"
#include "editor/slots/then_slot.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"

namespace Zodur {

void InteractiveInput::OnInstantiated(const engine::InstantiateMap& map) {
    captionImage = map.Remap(captionImage);
    captionText = map.Remap(captionText);
    parentBlock = map.Remap(parentBlock);
}

void InteractiveInput::Configure(const BlockInputConfig& config) {
    id = config.id;
    onRefreshShownValue = config.onRefreshShownValue;
    onRequireInput = config.onRequireInput;
    // There is nothing to draw until a value arrives.
    if (captionImage) captionImage->SetEnabled(false);
}

void InteractiveInput::Start() {
    if (captionImage) {
        captionImage->SetEnabled(false);
        captionImage->preserveAspect = true;
    }
    KInput::Start();
}

void InteractiveInput::SetCaptionSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!captionImage) return;
    captionImage->sprite = std::move(sprite);
    captionImage->SetEnabled(true);
}

// Null when the input sits in no ThenSlot.
KActor* InteractiveInput::ThenSectionTarget() const {
    ThenSlot* section = gameObject()->GetComponentInParent<ThenSlot>();
    return section ? section->GetTarget() : nullptr;
}

// The two Set overloads pass to each other without looping: this one forwards only a non-empty
// answer, the other only an empty one.
void InteractiveInput::Set(const std::optional<std::string>& answer, bool sendCallback) {
    if (answer && !answer->empty()) {
        Set(*answer, sendCallback);
        return;
    }
    // A block dropped (or stored) before its first answer has nothing to do.
    if (KInput::value().empty() && parentBlock) parentBlock->RemoveSelf();
}

void InteractiveInput::Set(const std::string& answer, bool sendCallback) {
    if (answer.empty()) {
        Set(std::optional<std::string>(), sendCallback);
        return;
    }
    KInput::Set(answer, sendCallback);
}

void InteractiveInput::RefreshShownValue() {
    // Without a value the caption stays as it is, with no error picture.
    if (KInput::value().empty()) return;
    if (captionImage) captionImage->SetEnabled(true);
    bool shown = false;
    try {
        // No callback counts as drawn; a false or an exception leads to the error picture.
        shown = !onRefreshShownValue || onRefreshShownValue(*this);
    } catch (const std::exception&) {
        shown = false;
    }
    if (!shown) SetCaptionSprite(engine::Resources::Load<engine::Sprite>(INPUT_ERROR_PICTURE));
}

void InteractiveInput::Show() {
    if (!onRequireInput) return;
    // The request receives shared ownership, so the input object lives on for as long as that
    // pointer is kept.
    onRequireInput(std::dynamic_pointer_cast<InteractiveInput>(shared_from_this()));
}

void InteractiveInput::OnPointerClick(engine::PointerEventData&) {
    Show();
    if (parentBlock) EventBus::GetInstance().inputClick.Send({parentBlock.get()});
}

// Show is overridden here and opens no popup, so a call to this is logged as an error.
void InteractiveInput::CreatePopup() {
    engine::Log::Error("Trying to create popup in interactive input");
}

}  // namespace Zodur
