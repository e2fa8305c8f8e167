/*
 * Keeps the close button in step with the page stack: Refresh and the page-change event both end
 * in ShowClose, which shows the button from two stacked pages up.
 */
#include "screens/lobby/ui_top_bar.h"

UITopBar::UITopBar() : UIPage(UIType::Fixed, UIMode::DoNothing) {
    uiPath = "Prefab/Lobby/" + platform() + "/UITopBar";
}

void UITopBar::Awake() { BindUI(); }

void UITopBar::BindUI() {
    engine::Transform* close = gameObject->transform().Find("CloseBtn");
    closeBtn = close ? close->gameObject()->GetComponent<UIButton>() : nullptr;
    if (closeBtn) closeBtn->onClick().AddListener([this] { OnClickClose(); });
    // Keeps a repeated BindUI from subscribing this bar twice.
    if (!listening_) {
        listening_ = true;
        UIPageManager::Instance().onPageChangeEvent.Add(
            [this](int stacked) { ShowClose(stacked); });
    }
}

void UITopBar::Refresh() {
    ShowClose(static_cast<int>(UIPageManager::Instance().GetCurrentPages().size()));
}

void UITopBar::OnClickClose() { UIPageManager::Instance().ClosePage(); }

void UITopBar::ShowClose(int stackedPages) {
    if (closeBtn) closeBtn->gameObject()->SetActive(stackedPages > 1);
}
