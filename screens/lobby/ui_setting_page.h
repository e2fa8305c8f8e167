#pragma once
// The settings page: the app's version and the three agreement pages.
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_page.h"

class UISettingPage : public UIPage {
  public:
    engine::Ref<engine::Text> versionText;

    UISettingPage();
    void Awake() override;
    void BindUI();
    void OnClickUserServiceProtocolBtn();
    void OnClickPrivacyProtocolBtn();
    void OnClickChildrenPrivacyProtocolBtn();

    // "版本" and the version text, without a blank.
    static std::string VersionLine();
};
