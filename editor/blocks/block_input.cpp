/*
 * Keeps an input's value and its caption in step. Configure comes first, because Set and
 * RefreshShownValue both branch on the type it stores. Set is the one place that writes the value;
 * it then refreshes the caption and, if asked, tells the listener. A tap on an interactive input
 * hands the input itself to the request handler, so the answer can come back through Set.
 */
#include "editor/blocks/block_input.h"

#include <stdexcept>

#include "editor/blocks/block.h"
#include "editor/bus/editor_event_bus.h"
#include "editor/slots/then_slot.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"

namespace Zodur {

namespace {
constexpr const char* kErrorPicture = "Block/icon_interactive_input_error";
constexpr const char* kEndless = "Infinity";
}  // namespace

void BlockInput::Configure(const BlockInputConfig& config) {
    type = config.type;
    id = config.id;
    switch (type) {
        case BlockInputType::Dropdown:
            // Refused here because front() below needs at least one option.
            if (config.options.empty())
                throw std::invalid_argument("the picture grid \"" + id + "\" has no options");
            options = config.options;
            Set(options.front().id, false);
            break;
        case BlockInputType::Interactive:
            onRefreshShownValue = config.onRefreshShownValue;
            onRequireInput = config.onRequireInput;
            // No picture is shown until there is a value; RefreshShownValue and SetCaptionSprite
            // switch it on again.
            if (captionImage) captionImage->SetEnabled(false);
            break;
        case BlockInputType::Keyboard:
            Set(std::string(kEndless), false);
            break;
    }
}

void BlockInput::SetCaptionSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!captionImage) return;
    captionImage->sprite = std::move(sprite);
    captionImage->SetEnabled(true);
}

// Searched anew on each call, so the answer follows the block when it moves; null outside such a
// section.
KActor* BlockInput::ThenSectionTarget() const {
    ThenSlot* section = gameObject()->GetComponentInParent<ThenSlot>();
    return section ? section->GetTarget() : nullptr;
}

// An empty answer never overwrites a value. An interactive input that holds "a" keeps it when the
// request is cancelled, while one that holds nothing removes its block; during set-up that removal
// waits for Setup to finish. Setting the present value again neither redraws nor calls back.
void BlockInput::Set(const std::optional<std::string>& value, bool sendCallback) {
    bool none = !value || value->empty();
    if (type == BlockInputType::Interactive && none) {
        // A block dropped (or stored) before its first answer has nothing to do.
        if (value_.empty() && parentBlock) parentBlock->RemoveSelf();
        return;
    }
    if (none || *value == value_) return;
    // Stored before the refresh, whose handler receives this input and may read value().
    value_ = *value;
    RefreshShownValue();
    if (sendCallback && onValueChanged) onValueChanged(value_);
}

void BlockInput::RefreshShownValue() {
    switch (type) {
        case BlockInputType::Dropdown:
            // A value that matches no option leaves the caption picture as it was.
            for (const OptionData& option : options)
                if (option.id == value_ && captionImage)
                    captionImage->sprite = engine::Resources::Load<engine::Sprite>(option.image);
            break;
        case BlockInputType::Interactive: {
            if (value_.empty()) return;
            if (captionImage) captionImage->SetEnabled(true);
            bool shown = false;
            try {
                // No handler counts as shown. A handler that returns false or throws a standard
                // exception gets the error picture, so one bad value does not stop the block from
                // loading.
                shown = !onRefreshShownValue || onRefreshShownValue(*this);
            } catch (const std::exception&) {
                shown = false;
            }
            if (!shown) SetCaptionSprite(engine::Resources::Load<engine::Sprite>(kErrorPicture));
            break;
        }
        case BlockInputType::Keyboard:
            if (captionText) captionText->text = value_ == kEndless ? "\u221e" : value_;
            break;
    }
}

void BlockInput::Show() {
    if (type != BlockInputType::Interactive || !onRequireInput) return;
    // Shared ownership lets the handler hold on to the input until the answer arrives.
    auto self = std::dynamic_pointer_cast<BlockInput>(shared_from_this());
    onRequireInput(self);
}

void BlockInput::OnPointerClick(engine::PointerEventData&) {
    // Show does nothing for the grid and the keys, so for them the event is the tap's whole
    // effect.
    Show();
    if (parentBlock) EventBus::GetInstance().inputClick.Send({parentBlock.get()});
}

}  // namespace Zodur
