#pragma once
// The agreement check on a page of its own: the consent dialog shows when the
// account server's agreements changed or consent was never given.
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/ui_page.h"

class ProtocolDialog;

class UIStartPage : public UIPage {
  public:
    engine::Ref<ProtocolDialog> dialog;

    UIStartPage();
    void Awake() override;
    void UpdateProtocol(const std::string& protocolData);
};
