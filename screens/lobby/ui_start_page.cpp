/*
 * Asks for the remote agreement data as the page wakes and shows the consent dialog when
 * ProtocolManager says so. Awake hides the dialog before the request goes out, and the reply comes
 * back through UpdateProtocol.
 */
#include "screens/lobby/ui_start_page.h"

#include "engine/core/log.h"
#include "screens/lobby/protocol_dialog.h"
#include "screens/lobby/protocol_manager.h"

UIStartPage::UIStartPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIStartPage";
}

void UIStartPage::Awake() {
    engine::Transform* found = gameObject->transform().Find("ProtocolDialog");
    dialog = found ? found->gameObject()->GetComponent<ProtocolDialog>() : nullptr;
    if (dialog) dialog->SetActive(false);
    // The callback uses a raw this, so it also carries a Ref to the page object and tests it
    // before calling in.
    engine::Ref<engine::GameObject> page = gameObject;
    ProtocolManager::GetInstance()->GetRemoteProtocolData(
        [this, page](const std::string& text) {
            if (page) UpdateProtocol(text);
        },
        [](const std::string& text, const std::string& message) {
            engine::Log::Info("text:{}", text);
            engine::Log::Info("message:{}", message);
        });
}

void UIStartPage::UpdateProtocol(const std::string& protocolData) {
    const bool show = ProtocolManager::GetInstance()->UpdateProtocol(protocolData);
    if (show && dialog) dialog->SetActive(true);
}
