#pragma once
// The consent dialog: a check box, agree and disagree, a close button, and the
// three agreement pages. Agree takes effect only with the box checked (the two
// answer buttons look dimmed until it is); disagree and close end the app.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "framework/ui/ui_button.h"

class ProtocolDialog : public engine::Component {
  public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<UIButton> agreeButton;
    engine::Ref<UIButton> disagreeButton;
    engine::Ref<UIButton> closeButton;
    engine::Ref<UIButton> userServiceProtocol;
    engine::Ref<UIButton> privacyProtocol;
    engine::Ref<UIButton> childrenPrivacyProtocol;

    // Showing it dims the answer buttons again.
    void SetActive(bool active);

    void AgreeEvent();
    void DisAgreeEvent();
    void ToggleChangedEvent(bool change);
    void ViewUserServiceProtocol();
    void ViewPrivacyProtocol();
    void ViewChildrendPrivacyProtocol();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    // Colours the buttons' pictures and those of their "Text" children.
    void SetButtonsColor(float alpha);
    bool bound_ = false;
};
