#include "screens/lobby/ui_web_page.h"

#include <string>

#include "engine/core/log.h"
#include "framework/ui/ui_button.h"
#include "screens/lobby/protocol_manager.h"

UIWebPage::UIWebPage() : UIPage(UIType::PopUp, UIMode::DoNothing) {
    uiPath = "Prefab/Lobby/" + platform() + "/" + NAME;
}

void UIWebPage::Awake() {
    webView = gameObject->GetComponentInChildren<engine::WebView>(true);
    if (engine::Transform* text = gameObject->transform().Find("Top/TitleText"))
        title = text->gameObject()->GetComponent<engine::Text>();
    BindUI();
}

void UIWebPage::BindUI() {
    engine::Transform* close = gameObject->transform().Find("Top/CloseBtn");
    UIButton* button = close ? close->gameObject()->GetComponent<UIButton>() : nullptr;
    if (button) button->onClick().AddListener([this] { OnClickClose(); });
}

void UIWebPage::OnClickClose() { UIPageManager::Instance().ClosePage<UIWebPage>(); }

void UIWebPage::Refresh() {
    const std::string* url = std::any_cast<std::string>(&data);
    if (!url || !webView) return;
    if (!ProtocolManager::IsAllowedAddress(*url)) {
        engine::Log::Warning(
            "The web page does not open \"{}\": not an https page of the account "
            "server",
            *url);
        return;
    }
    webView->LoadURL(*url);
    webView->Show();
}
