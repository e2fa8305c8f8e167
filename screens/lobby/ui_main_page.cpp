/*
 * Connects the three menu buttons to the pages they open. Awake asks for the user data first and
 * BindUI runs in its callback, so the buttons have no handlers until that data has arrived.
 */
#include "screens/lobby/ui_main_page.h"

#include <functional>

#include "dressup/actor_dress_up_manager.h"
#include "framework/ui/ui_button.h"
#include "projects/user_manager.h"
#include "screens/lobby/ui_newbie_page.h"
#include "screens/lobby/ui_setting_page.h"
#include "screens/lobby/ui_template_page.h"

namespace {

void Bind(UIPage& page, const char* path, std::function<void()> handler) {
    engine::Transform* found = page.gameObject->transform().Find(path);
    UIButton* button = found ? found->gameObject()->GetComponent<UIButton>() : nullptr;
    // A path that is not found, or an object without a UIButton, is passed over silently, so a
    // renamed object in the prefab shows only as a dead button.
    if (button) button->onClick().AddListener(std::move(handler));
}

}  // namespace

UIMainPage::UIMainPage() : UIPage(UIType::Normal, UIMode::HideOther) {
    uiPath = "Prefab/Lobby/" + platform() + "/UIMainPage";
}

void UIMainPage::Awake() {
    engine::Ref<engine::GameObject> page = gameObject;
    UserManager::GetInstance()->InitData([this, page] {
        if (page) BindUI();
    });
}

void UIMainPage::BindUI() {
    Bind(*this, "SettingBtn", [this] { OnClickSetting(); });
    Bind(*this, "ModeContent/CreationBtn", [this] { OnClickCreation(); });
    Bind(*this, "ModeContent/SubjectBtn", [this] { OnClickSubject(); });
}

void UIMainPage::OnClickSetting() { UIPageManager::Instance().ShowPage<UISettingPage>(); }
void UIMainPage::OnClickCreation() { UIPageManager::Instance().ShowPage<UITemplatePage>(); }

void UIMainPage::OnClickSubject() {
    // The beginner page opens from the callback, so it waits for the dress-up data.
    ActorDressUpManager::GetInstance()->InitData(
        [] { UIPageManager::Instance().ShowPage<UINewbiePage>(); });
}
