/*
 * Opens the address handed to the page in its web view and reports the outcome in the hint text.
 * Awake gathers the widgets, and Refresh reads the address and does the opening.
 */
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
    if (engine::Transform* text = gameObject->transform().Find("WebView/Hint"))
        hint = text->gameObject()->GetComponent<engine::Text>();
    BindUI();
}

void UIWebPage::BindUI() {
    engine::Transform* close = gameObject->transform().Find("Top/CloseBtn");
    UIButton* button = close ? close->gameObject()->GetComponent<UIButton>() : nullptr;
    if (button) button->onClick().AddListener([this] { OnClickClose(); });
}

void UIWebPage::OnClickClose() { UIPageManager::Instance().ClosePage<UIWebPage>(); }

void UIWebPage::Refresh() {
    // The pointer form of any_cast gives null instead of throwing when data is empty or holds
    // another type. A caller must pass a std::string; a const char* would count as no address.
    const std::string* url = std::any_cast<std::string>(&data);
    bool opened = false;
    if (url && webView) {
        if (ProtocolManager::IsAllowedAddress(*url)) {
            webView->LoadURL(*url);
            opened = webView->Show();
        } else {
            engine::Log::Warning(
                "The web page does not open \"{}\": not an https page of the "
                "account server",
                *url);
        }
    }
    // A missing address, a missing web view, a refused address and a failed Show all end in the
    // same failure text.
    if (hint) hint->text = opened ? "页面已在浏览器中打开" : "页面暂时打不开，请稍后再试";
}
