// The top bar, the settings page and the web page, walked as a child would.
#include <gtest/gtest.h>

#include "framework/network/deployment_settings.h"
#include "screens/lobby/protocol_manager.h"
#include "screens/lobby/ui_setting_page.h"
#include "screens/lobby/ui_web_page.h"
#include "tests/screens/lobby_fixture.h"

namespace {

using namespace lobby_testing;

// Walks the settings and web pages through simulated taps and checks the result in the pages'
// fields and in `opener`, which records each address handed to the browser. The constructor runs
// before the test body and installs the account server's domain, so it is in place when EnterLobby
// is called and the expected addresses can be written out in full. Both tests enter the lobby
// first, because the page manager's pages are looked up and shown from there.
class LobbyPagesTest : public LobbyFixture {
  public:
    LobbyPagesTest() {
        // The engine's offline client sends nothing: every request fails.
        DeploymentSettings settings;
        settings.apiDomain = "https://accounts.example.org";
        DeploymentSettings::Install(settings);
    }
    // The path starts below the page's own object: "Top/CloseBtn" is the CloseBtn inside the
    // page's Top child.
    engine::GameObject& On(UIPage& shown, const std::string& path) {
        engine::Transform* found = shown.gameObject->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return *found->gameObject();
    }
};

TEST_F(LobbyPagesTest, SettingsShowTheVersionAndOpenTheAgreementsInTheBrowser) {
    EnterLobby();
    h.Tap(Part("SettingBtn"));
    auto* settings = UIPageManager::Instance().GetPage<UISettingPage>();
    ASSERT_TRUE(settings && settings->isActive());
    EXPECT_FALSE(page()->isActive());
    EXPECT_EQ(settings->versionText->text, UISettingPage::VersionLine());
    // rfind with start 0 can match only at the very beginning, so a result of 0 means the text has
    // this prefix.
    EXPECT_EQ(settings->versionText->text.rfind("版本1.", 0), 0u);  // no blank between
    EXPECT_TRUE(Shown(*topBar()->closeBtn->gameObject()));

    struct Case {
        const char* button;
        const char* url;
    };
    const Case cases[] = {
        {"ProtocolContent/UserServiceProtocolBtn",
         "https://accounts.example.org/agreements/user_agreement.html"},
        {"ProtocolContent/PrivacyProtocolBtn",
         "https://accounts.example.org/agreements/user_privacy_agreement.html"},
        {"ProtocolContent/ChildrenPrivacyProtocolBtn",
         "https://accounts.example.org/agreements/privacy-children.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        h.Tap(On(*settings, c.button));
        auto* web = UIPageManager::Instance().GetPage<UIWebPage>();
        ASSERT_TRUE(web && web->isActive());
        ASSERT_FALSE(opener->opened.empty());
        EXPECT_EQ(opener->opened.back(), c.url);
        EXPECT_EQ(web->hint->text, "页面已在浏览器中打开");
        h.Tap(On(*web, "Top/CloseBtn"));
        EXPECT_FALSE(web->isActive());
        EXPECT_TRUE(settings->isActive());  // the page below, as it was
    }
    // back() alone would miss an address opened twice; three cases must leave exactly three
    // entries.
    EXPECT_EQ(opener->opened.size(), 3u);

    // Back to the list; the top bar has nothing to go back to.
    h.Tap(*topBar()->closeBtn->gameObject());
    EXPECT_TRUE(page()->isActive());
    EXPECT_FALSE(Shown(*topBar()->closeBtn->gameObject()));
}

TEST_F(LobbyPagesTest, OnlyHttpsPagesOfTheAccountServerAreOpened) {
    EnterLobby();
    // In the third address the text before the @ is user information, so the host is
    // evil.example.org; a plain prefix comparison would accept it.
    for (const char* url : {"http://accounts.example.org/a.html", "https://evil.example.org/a.html",
                            "https://accounts.example.org@evil.example.org/", "file:///etc/passwd",
                            "javascript:alert(1)", ""}) {
        SCOPED_TRACE(url);
        UIPageManager::Instance().ShowPage<UIWebPage>(std::string(url));
        UIPageManager::Instance().ClosePage<UIWebPage>();
    }
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_EQ(UIPageManager::Instance().GetPage<UIWebPage>()->hint->text,
              "页面暂时打不开，请稍后再试");
    // The same host on another port is opened, so the port takes no part in the match.
    UIPageManager::Instance().ShowPage<UIWebPage>(
        std::string("https://accounts.example.org:8443/agreements/new.html"));
    EXPECT_EQ(opener->opened.size(), 1u);
}

}  // namespace
