#pragma once
// A pop-up page that shows one web address (handed to ShowPage as text). Only
// https addresses on the account server's host are opened (the agreement
// pages, whose addresses come from the server); anything else is logged.
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/web_view.h"
#include "framework/ui/ui_page.h"

class UIWebPage : public UIPage {
  public:
    static constexpr const char* NAME = "UIWebPage";

    engine::Ref<engine::WebView> webView;
    engine::Ref<engine::Text> title;  // not filled
    engine::Ref<engine::Text> hint;   // whether the page opened

    UIWebPage();
    void Awake() override;
    void Refresh() override;
    void BindUI();
    void OnClickClose();
};
