/*
 * Shows the app's version and opens one of three agreements in a web page. Awake fills in the
 * version line and wires the buttons through BindUI; each handler asks ProtocolManager for its
 * address at the moment of the tap and passes it to UIWebPage.
 */
#include "screens/lobby/ui_setting_page.h"

#include "framework/ui/ui_button.h"
#include "screens/lobby/protocol_manager.h"
#include "screens/lobby/ui_web_page.h"

UISettingPage::UISettingPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UISettingPage";
}

// Static, so the line can be had without a page; a version text of "1.2" gives "版本1.2".
std::string UISettingPage::VersionLine() { return std::string("版本") + STORYSTAGE_APP_VERSION; }

void UISettingPage::Awake() {
    if (engine::Transform* text = gameObject->transform().Find("VersionText"))
        versionText = text->gameObject()->GetComponent<engine::Text>();
    if (versionText) versionText->text = VersionLine();
    BindUI();
}

void UISettingPage::BindUI() {
    // A path without an object or a button leaves that one entry unbound, and the others still
    // work. Each call adds listeners, so BindUI should run once per page object.
    auto bind = [this](const char* path, void (UISettingPage::*handler)()) {
        engine::Transform* found = gameObject->transform().Find(path);
        UIButton* button = found ? found->gameObject()->GetComponent<UIButton>() : nullptr;
        if (button) button->onClick().AddListener([this, handler] { (this->*handler)(); });
    };
    bind("ProtocolContent/UserServiceProtocolBtn", &UISettingPage::OnClickUserServiceProtocolBtn);
    bind("ProtocolContent/PrivacyProtocolBtn", &UISettingPage::OnClickPrivacyProtocolBtn);
    bind("ProtocolContent/ChildrenPrivacyProtocolBtn",
         &UISettingPage::OnClickChildrenPrivacyProtocolBtn);
}

void UISettingPage::OnClickUserServiceProtocolBtn() {
    UIPageManager::Instance().ShowPage<UIWebPage>(
        ProtocolManager::GetInstance()->GetUserServiceProtocolURL());
}

void UISettingPage::OnClickPrivacyProtocolBtn() {
    UIPageManager::Instance().ShowPage<UIWebPage>(
        ProtocolManager::GetInstance()->GetPrivacyProtocolURL());
}

void UISettingPage::OnClickChildrenPrivacyProtocolBtn() {
    UIPageManager::Instance().ShowPage<UIWebPage>(
        ProtocolManager::GetInstance()->GetChildrenPrivacyProtocolURL());
}
