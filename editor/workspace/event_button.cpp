/*
 * Draws the event chooser, adjusts its grid of choices and animates the object beside it.
 * RefreshShownValue asks whether the value is one of the options, derives picture, caption, width
 * and colour from the answer, and passes it on to the workspace to show or hide the column.
 * CreatePopup lets KDropdown build the popup, then captions the items and blocks events that other
 * tabs use. Opening and closing share targetTween_, so each kills what the other left running
 * there.
 */
#include "editor/workspace/event_button.h"

#include "editor/tabs/event_panel.h"
#include "editor/workspace/workspace.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/helpers/screen_tool.h"
#include "model/editor/block_data.h"

namespace Zodur {

namespace {
// Opacity of a grid item whose event another tab already uses.
constexpr float kDimmedAlpha = 0.3f;
}

// The names here are what RefreshShownValue accepts as a choice; an event outside the options is
// treated as none chosen.
std::vector<OptionData> EventButton::eventsList() {
    return {{KEventTypeName(KEventType::onEnterScene), "icon_event_start"},
            {KEventTypeName(KEventType::onActorClicked), "icon_event_click"}};
}

int EventButton::switchWidth() { return ScreenTool::IsTablet() ? 52 : 63; }

int EventButton::addWidth() { return ScreenTool::IsTablet() ? 164 : 222; }

// Any name but these two, the empty one included, gets the prompt to choose an event.
std::string EventCaption(const std::string& eventName) {
    if (eventName == KEventTypeName(KEventType::onEnterScene)) return "场景开始时";
    if (eventName == KEventTypeName(KEventType::onActorClicked)) return "点击角色时";
    return "选择事件";
}

void EventButton::Awake() {
    KDropdown::Awake();
    // Options set beforehand are kept; the standard events only fill an empty list.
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
    // On a phone the chooser narrows from 222 to 63 once an event is chosen. The height is kept as
    // it is.
    if (auto* rect = engine::RectTransform::Of(*gameObject()))
        rect->SetSizeDelta(
            {static_cast<float>(chosen ? switchWidth() : addWidth()), rect->sizeDelta().y});
    // Words stand in whenever there is no sprite, which also covers a chosen event whose picture
    // could not be had.
    const bool pictured = captionImage && captionImage->sprite;
    if (caption) caption->text = pictured ? "" : EventCaption(chosen ? value() : std::string());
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
        // The selected tab's own event stays open to choice, and a tab without an event blocks
        // nothing. The type of an unselected tab is current, since it was saved when the tab was
        // left or set when it was made.
        if (!tab || tab->IsSelected() || !tab->type) continue;
        for (const auto& item : items_) {
            if (!item || item->id != KEventTypeName(*tab->type)) continue;
            if (item->imageCanvasGroup) item->imageCanvasGroup->alpha = kDimmedAlpha;
            if (item->toggle) item->toggle->SetInteractable(false);
        }
    }
}

void EventButton::PlayOpenSound() const {
    if (AudioEffectController* effects = AudioEffectController::instance())
        effects->Play(OPEN_SOUND);
}

// The object beside the chooser shrinks and fades away while the grid is open.
void EventButton::AnimateShow() {
    PlayOpenSound();
    if (engine::GameObject* target = animationTarget.get()) {
        // Stops a return still pending from a quick close, which would otherwise grow the object
        // back while the grid is open.
        targetTween_.Kill();
        engine::Ref<engine::GameObject> shrunk(target);
        // The scale runs only to half while the object fades out over the same 0.2; the jump to
        // zero comes at the end, when a faded object can no longer be seen.
        targetTween_ = engine::Tweens::Scale(target->transform(), 0.5f, 0.2f)
                           .SetUnscaled()
                           .OnComplete([shrunk] {
                               if (shrunk) shrunk->transform().SetLocalScale(glm::vec3(0.0f));
                           });
        if (auto* group = target->GetComponent<engine::CanvasGroup>())
            engine::UITweens::Fade(*group, 0.0f, 0.2f).SetUnscaled();
    }
    KDropdown::AnimateShow();
}

// The grid shrinks away; once it has, the object beside the chooser comes
// back. The return is timed on the chooser, not the popup, so that it
// happens even when the popup goes early.
void EventButton::AnimateHide() {
    PlayOpenSound();
    engine::GameObject* p = popup();
    auto* group = p ? p->GetComponent<engine::CanvasGroup>() : nullptr;
    // Starts from the popup's present alpha, so closing it halfway through its fade-in causes no
    // flash.
    AnimateAlpha(alphaFadeDuration, group ? group->alpha : 1.0f, 0.0f);
    AnimateScale(0.15f, 1.0f, 0.4f, engine::Ease::InBack);
    engine::GameObject* target = animationTarget.get();
    if (!target) return;
    targetTween_.Kill();
    engine::Ref<engine::GameObject> back(target);
    // The wait equals the 0.15 given to AnimateScale above. With the 0.15 of growth after it, the
    // object is back 0.3 after closing began.
    targetTween_ = engine::Tweens::NewSequence().AppendInterval(0.15f).AppendCallback([back] {
        if (!back) return;
        engine::Tweens::Scale(back->transform(), 1.0f, 0.15f)
            .SetEase(engine::Ease::OutCubic)
            .SetUnscaled();
        if (auto* fade = back->GetComponent<engine::CanvasGroup>())
            engine::UITweens::Fade(*fade, 1.0f, 0.15f).SetUnscaled();
    });
    targetTween_.SetUnscaled().SetLink(this);
}

}  // namespace Zodur
