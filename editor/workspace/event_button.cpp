#include "editor/workspace/event_button.h"

#include "editor/tabs/event_panel.h"
#include "editor/workspace/workspace.h"
#include "engine/files/resources.h"
#include "model/editor/block_data.h"

namespace Zodur {

namespace {
constexpr float kDimmedAlpha = 0.3f;
}

std::vector<OptionData> EventButton::eventsList() {
    return {{KEventTypeName(KEventType::onEnterScene), "icon_event_start"},
            {KEventTypeName(KEventType::onActorClicked), "icon_event_click"}};
}

std::string EventCaption(const std::string& eventName) {
    if (eventName == KEventTypeName(KEventType::onEnterScene)) return "When the scene starts";
    if (eventName == KEventTypeName(KEventType::onActorClicked)) return "When tapped";
    return "Choose an event";
}

void EventButton::Awake() {
    KDropdown::Awake();
    if (options.empty()) AddOptions(eventsList());
    itemPerRow = 2;
}

void EventButton::RefreshShownValue() {
    bool chosen = false;
    for (const OptionData& option : options) chosen = chosen || option.id == value();
    if (captionImage) {
        captionImage->sprite = chosen ? ChosenPicture() : nullptr;
        captionImage->SetEnabled(captionImage->sprite != nullptr);
    }
    if (caption) caption->text = EventCaption(chosen ? value() : std::string());
    if (background)
        background->color =
            chosen ? glm::vec4(0.99f, 0.8f, 0.3f, 1.0f) : glm::vec4(0.98f, 0.62f, 0.25f, 1.0f);
    // Blocks go only under a chosen event.
    if (Workspace* ws = workspace.get()) ws->ShowColumn(chosen);
}

void EventButton::CreatePopup() {
    KDropdown::CreatePopup();
    for (const auto& item : items_) {
        if (!item) continue;
        if (engine::Transform* label = item->gameObject()->transform().Find("Item Image/Label"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>())
                text->text = EventCaption(item->id);
    }
    EventPanel* panel = eventPanel.get();
    if (!panel) return;
    // An event another tab already starts with cannot start this one too.
    for (const auto& tab : panel->items()) {
        if (!tab || tab->IsSelected() || !tab->type) continue;
        for (const auto& item : items_) {
            if (!item || item->id != KEventTypeName(*tab->type)) continue;
            if (item->imageCanvasGroup) item->imageCanvasGroup->alpha = kDimmedAlpha;
            if (item->toggle) item->toggle->SetInteractable(false);
        }
    }
}

}  // namespace Zodur
