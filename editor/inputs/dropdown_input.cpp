/*
 * Adapts the generic dropdown to a block: options come from the block's configuration, and clicks
 * and choices are announced on the editor's event bus after the base class has handled them. A
 * caption that ends up without a picture gets the error picture, and the popup is resized to its
 * number of options.
 */
#include "editor/inputs/dropdown_input.h"

#include <cmath>
#include <stdexcept>

#include "editor/blocks/block.h"
#include "editor/bus/editor_event_bus.h"
#include "engine/files/resources.h"

namespace Zodur {

IBlockInput* AsBlockInput(KInput* input) { return dynamic_cast<IBlockInput*>(input); }

void DropdownInput::OnInstantiated(const engine::InstantiateMap& map) {
    KDropdown::OnInstantiated(map);
    parentBlock = map.Remap(parentBlock);
}

void DropdownInput::Configure(const BlockInputConfig& config) {
    id = config.id;
    if (config.options.empty())
        throw std::invalid_argument("the picture grid \"" + id + "\" has no options");
    // Replaces earlier options. The new ones must be in before Set, which ignores values while the
    // list is empty.
    options.clear();
    AddOptions(config.options);
    Set(options.front().id, false);
}

void DropdownInput::RefreshShownValue() {
    try {
        KDropdown::RefreshShownValue();
    } catch (const std::exception&) {
        // Drops the old picture, so a failed load ends in the error picture below.
        if (captionImage) captionImage->sprite = nullptr;
    }
    // A value no option stands for (or a missing picture) shows the error
    // picture rather than an empty square.
    if (captionImage && !captionImage->sprite) {
        captionImage->sprite = engine::Resources::Load<engine::Sprite>(INPUT_ERROR_PICTURE);
        captionImage->SetEnabled(true);
    }
}

void DropdownInput::OnPointerClick(engine::PointerEventData& e) {
    KDropdown::OnPointerClick(e);
    if (parentBlock) EventBus::GetInstance().inputClick.Send({parentBlock.get()});
}

void DropdownInput::CreatePopup() {
    KDropdown::CreatePopup();
    engine::GameObject* list = popup();
    if (!list) return;
    const int n = static_cast<int>(options.size());
    const int k = std::max(1, itemPerRow);
    // Rounds up: 7 options at 3 per row give (7 + 2) / 3 = 3 rows and a height of 18 + 147 = 165.
    // No options still count as one row.
    const int rows = std::max(1, (n + k - 1) / k);
    engine::RectTransform* rect = engine::RectTransform::Of(*list);
    glm::vec2 size = rect->sizeDelta();
    size.y = 18.0f + rows * 49.0f;
    // A single short row narrows the list: 2 options at 4 per row give 18 + 96 = 114.
    if (n > 0 && n < k) size.x = 18.0f + n * 48.0f;
    rect->SetSizeDelta(size);
    auto background =
        engine::Resources::Load<engine::Sprite>("Block/bg_dropdown_" + std::to_string(n) + "@3x");
    // The template's own background stays when there is no picture for this count.
    if (auto* image = list->GetComponent<engine::Image>(); image && background)
        image->sprite = background;
}

void DropdownInput::OnSelectItem(const std::string& chosen, engine::Toggle& toggle) {
    KDropdown::OnSelectItem(chosen, toggle);
    if (parentBlock) EventBus::GetInstance().itemClick.Send({parentBlock.get()});
}

}  // namespace Zodur
