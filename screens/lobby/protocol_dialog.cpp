/*
 * Connects the consent dialog's buttons and check box to their handlers and keeps the two answer
 * buttons as bright as the check box says. Agreeing is recorded through ProtocolManager and hides
 * the dialog, refusing goes to AppQuit, and the agreement links open a UIWebPage on an address
 * ProtocolManager supplies. The box's state is read afresh on each showing rather than kept here.
 */
#include "screens/lobby/protocol_dialog.h"

#include "engine/ui/graphic.h"
#include "framework/ui/ui_page.h"
#include "screens/lobby/app_quit.h"
#include "screens/lobby/protocol_manager.h"
#include "screens/lobby/ui_web_page.h"

void ProtocolDialog::Start() {
    // OnEnable calls Start as well, so the flag keeps each listener from being added twice;
    // otherwise one click would run its handler twice.
    if (bound_) return;
    bound_ = true;
    auto bind = [this](const engine::Ref<UIButton>& button, void (ProtocolDialog::*handler)()) {
        if (!button) return;
        engine::Ref<ProtocolDialog> self(this);
        button->onClick().AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(agreeButton, &ProtocolDialog::AgreeEvent);
    bind(disagreeButton, &ProtocolDialog::DisAgreeEvent);
    bind(closeButton, &ProtocolDialog::DisAgreeEvent);
    bind(userServiceProtocol, &ProtocolDialog::ViewUserServiceProtocol);
    bind(privacyProtocol, &ProtocolDialog::ViewPrivacyProtocol);
    bind(childrenPrivacyProtocol, &ProtocolDialog::ViewChildrendPrivacyProtocol);
    if (toggle) {
        engine::Ref<ProtocolDialog> self(this);
        toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->ToggleChangedEvent(on);
        });
    }
}

void ProtocolDialog::OnEnable() {
    Start();
    SetButtonsColor(toggle && toggle->isOn() ? 1.0f : 0.5f);
}

void ProtocolDialog::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (active) SetButtonsColor(toggle && toggle->isOn() ? 1.0f : 0.5f);
}

void ProtocolDialog::SetButtonsColor(float alpha) {
    for (const engine::Ref<UIButton>& button : {agreeButton, disagreeButton}) {
        if (!button) continue;
        // The picture's tint is replaced by white at this alpha, while the label below keeps its
        // own hue and changes only its alpha.
        if (auto* picture = button->gameObject()->GetComponent<engine::Image>())
            picture->color = {1.0f, 1.0f, 1.0f, alpha};
        if (engine::Transform* text = button->transform().Find("Text")) {
            if (auto* label = text->gameObject()->GetComponent<engine::Graphic>())
                label->color.a = alpha;
        }
    }
}

void ProtocolDialog::ToggleChangedEvent(bool change) { SetButtonsColor(change ? 1.0f : 0.5f); }

void ProtocolDialog::AgreeEvent() {
    // Dimming changes colours only and does not disable the button, so this test is what holds
    // consent back; a dialog without a toggle cannot record it.
    if (!toggle || !toggle->isOn()) return;
    ProtocolManager::GetInstance()->SetUsersAgreement(true);
    SetActive(false);
}

void ProtocolDialog::DisAgreeEvent() { AppQuit::Quit(); }

void ProtocolDialog::ViewUserServiceProtocol() {
    UIPageManager::Instance().ShowPage<UIWebPage>(
        ProtocolManager::GetInstance()->GetUserServiceProtocolURL());
}

void ProtocolDialog::ViewPrivacyProtocol() {
    UIPageManager::Instance().ShowPage<UIWebPage>(
        ProtocolManager::GetInstance()->GetPrivacyProtocolURL());
}

void ProtocolDialog::ViewChildrendPrivacyProtocol() {
    UIPageManager::Instance().ShowPage<UIWebPage>(
        ProtocolManager::GetInstance()->GetChildrenPrivacyProtocolURL());
}
