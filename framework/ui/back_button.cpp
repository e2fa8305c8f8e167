#include "framework/ui/back_button.h"

#include "framework/helpers/screen_tool.h"

void BackButton::Awake() { backBtn = GetComponent<UIButton>(); }

void BackButton::OnEnable() {
    imageElement = GetComponent<engine::Image>();
    if (engine::Image* image = imageElement.get())
        image->sprite = ScreenTool::IsTablet() ? iconBackPad : iconBackPhone;
}

void BackButton::AddClickEvent(std::function<void()> onClick) {
    if (UIButton* button = backBtn.get()) button->onClick().AddListener(std::move(onClick));
}

void BackButton::SetInteractable(bool enable) {
    if (UIButton* button = backBtn.get()) button->SetInteractable(enable);
}
