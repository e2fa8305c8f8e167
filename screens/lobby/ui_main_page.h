#pragma once
// The lobby's menu: the settings, new projects from the example templates and
// the beginner course. No page of the lobby's own flow opens it.
#include "framework/ui/ui_page.h"

class UIMainPage : public UIPage {
  public:
    UIMainPage();
    void Awake() override;
    void BindUI();
    void OnClickSetting();
    void OnClickCreation();
    void OnClickSubject();
};
