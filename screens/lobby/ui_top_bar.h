#pragma once
// The bar above every lobby page. Its close button goes back one page, and
// shows only while there is a page to go back to.
#include "engine/core/ref.h"
#include "framework/ui/ui_button.h"
#include "framework/ui/ui_page.h"

class UITopBar : public UIPage {
  public:
    engine::Ref<UIButton> closeBtn;

    UITopBar();
    void Awake() override;
    void Refresh() override;
    void BindUI();
    void OnClickClose();

  private:
    void ShowClose(int stackedPages);
    bool listening_ = false;  // the page-change listener, once for the process
};
