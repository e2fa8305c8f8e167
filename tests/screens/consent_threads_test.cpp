// Consent to the user agreements against an account server on the loopback:
// what the list page shows for each answer the server may give, and what the
// dialog's buttons do.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/files/player_prefs.h"
#include "engine/network/curl_http_client.h"
#include "framework/helpers/player_prefs_tool.h"
#include "framework/network/deployment_settings.h"
#include "screens/lobby/protocol_manager.h"
#include "screens/lobby/ui_web_page.h"
#include "tests/fixtures/loopback_server.h"
#include "tests/screens/lobby_fixture.h"

namespace {

using namespace lobby_testing;

// Sends the lobby's request through the curl client to an HTTP server in this process, so the
// tests cover the request body, the parsing of the answer and the dialog together. A test sets the
// answer and any earlier consent first, then calls EnterAndAsk, as the request goes out on
// entering the lobby.
class ConsentTest : public LobbyFixture {
  public:
    ConsentTest() {
        server.server().Post(ProtocolList(),
                             [this](const httplib::Request& q, httplib::Response& r) {
                                 // The handler runs on a thread of the server while the test
                                 // thread changes the same members, so both sides take the lock.
                                 std::lock_guard guard(lock);
                                 request = q.body;
                                 r.status = status;
                                 r.set_content(answer, "application/json");
                             });
        server.Start();
        DeploymentSettings settings;
        settings.apiDomain = server.Url("");
        // This value comes back as "pid" in the request body that the first test compares.
        settings.apiPid = "AB12CD34";
        DeploymentSettings::Install(settings);
        h.engine().services().http() = std::make_shared<engine::CurlHttpClient>();
    }
    static const char* ProtocolList() { return "/wespa/v3/app/accounts/protocol/list"; }

    // The server's answer with both agreements at these versions.
    void Answer(int userService, int privacy, int code = 200) {
        std::lock_guard guard(lock);
        status = code;
        // Each version goes into the address as well as into latestProtocol, so Answer(3, 4)
        // yields u3.html and p4.html and a test can tell which answer an address came from.
        answer = R"({"protocolList":[{"id":1,"protocolCode":"userserviceProtocol",)"
                 R"("protocolName":"用户协议","protocolAddress":"https://127.0.0.1/u)" +
                 std::to_string(userService) + R"(.html","latestProtocol":)" +
                 std::to_string(userService) +
                 R"(},{"id":2,"protocolCode":"privacyProtocol","protocolName":"隐私政策",)"
                 R"("protocolAddress":"https://127.0.0.1/p)" +
                 std::to_string(privacy) + R"(.html","latestProtocol":)" + std::to_string(privacy) +
                 "}]}";
    }
    void Agreed(int userService, int privacy) {
        // Writes the preferences that an earlier consent would have left, without going through
        // the dialog.
        PlayerPrefsTool::SetBool(ProtocolManager::AGREE_KEY, true);
        PlayerPrefsTool::SetInt(ProtocolManager::USER_SERVICE_VERSION_KEY, userService);
        PlayerPrefsTool::SetInt(ProtocolManager::PRIVACY_VERSION_KEY, privacy);
    }
    // Enters the lobby and waits for the answer (the wrapper goes).
    void EnterAndAsk() {
        EnterLobby();
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on with
        // its own checks.
        ASSERT_TRUE(fixtures::RunFramesUntil(
            h, [&] { return !Shown(Part("Wrapper")); }, 4000))
            << Log();
    }
    ProtocolDialog& Dialog() { return *page()->dialog; }

    // Guards status, answer and request, which the server's handler shares with the test.
    std::mutex lock;
    int status = 200;
    std::string answer;
    std::string request;
    fixtures::LoopbackServer server;  // last: it stops before what its handler uses goes
};

TEST_F(ConsentTest, TheDialogShowsUntilTheChildHasAgreedToTheVersionsTheServerNames) {
    struct Case {
        const char* name;
        std::function<void(ConsentTest&)> before;
        bool dialog;
    };
    // The dialog shows when consent is absent or either version differs from the server's, even if
    // the server's is lower. Without a usable answer it stays hidden, although nothing has been
    // agreed to in those cases.
    const Case cases[] = {
        {"first start", [](ConsentTest& t) { t.Answer(3, 4); }, true},
        {"agreed to these versions", [](ConsentTest& t) { t.Agreed(3, 4), t.Answer(3, 4); }, false},
        {"a newer agreement", [](ConsentTest& t) { t.Agreed(3, 4), t.Answer(3, 5); }, true},
        {"an older agreement", [](ConsentTest& t) { t.Agreed(3, 4), t.Answer(2, 4); }, true},
        {"no answer",  // nothing listens there
         [](ConsentTest& t) {
             // The server would name versions not yet agreed to, so the dialog would show if the
             // request still reached it.
             t.Answer(3, 4);
             DeploymentSettings settings = DeploymentSettings::Current();
             settings.apiDomain = "http://127.0.0.1:1";
             DeploymentSettings::Install(settings);
         },
         false},
        {"an error answer", [](ConsentTest& t) { t.Answer(3, 4, 500); }, false},
        {"a refused answer",
         [](ConsentTest& t) {
             t.Answer(3, 4);
             // The lock is taken only after Answer has returned, because Answer locks the same
             // mutex and std::mutex must not be locked twice by one thread.
             std::lock_guard guard(t.lock);
             t.status = 403;
             t.answer = R"({"message":"产品不存在"})";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored and points the settings back at the server, which
        // one case turns away from it. This has to come before c.before, which writes preferences
        // and settings of its own.
        engine::PlayerPrefs::DeleteAll();
        DeploymentSettings settings = DeploymentSettings::Current();
        settings.apiDomain = server.Url("");
        DeploymentSettings::Install(settings);
        c.before(*this);
        EnterAndAsk();
        EXPECT_EQ(Shown(Part("ProtocolDialog")), c.dialog);
        // Leaves the lobby, so that the next case enters it anew and sends a new request.
        h.LoadScene("IDE");
    }
    // Holds the body of the last request that reached the server, that of the refused answer.
    std::lock_guard guard(lock);
    EXPECT_EQ(request,
              R"({"codeList":["userserviceProtocol","privacyProtocol"],"pid":"AB12CD34"})");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "message:产品不存在"));
}

// The versions and addresses are stored as soon as the answer arrives, separately from the consent
// flag. Matching versions alone therefore do not mean that the child has agreed.
TEST_F(ConsentTest, TheNewVersionsAreKeptBeforeTheChildAnswers) {
    Answer(3, 4);
    EnterAndAsk();
    ProtocolManager& consent = *ProtocolManager::GetInstance();
    EXPECT_EQ(consent.GetUserServiceProtocolVersion(), 3);
    EXPECT_EQ(consent.GetUserPrivacyProtocolVersion(), 4);
    EXPECT_EQ(consent.GetUserServiceProtocolURL(), "https://127.0.0.1/u3.html");
    EXPECT_EQ(consent.GetPrivacyProtocolURL(), "https://127.0.0.1/p4.html");
    EXPECT_FALSE(consent.IsUserAgreed());
}

TEST_F(ConsentTest, AddressesOffTheAccountServerAreNotKept) {
    {
        // The first address names another host; the second has the right host but uses http where
        // https is needed. Each breaks one rule, so both conditions are covered.
        std::lock_guard guard(lock);
        answer = R"({"protocolList":[{"protocolCode":"userserviceProtocol",)"
                 R"("protocolAddress":"https://evil.example.org/u.html","latestProtocol":7},)"
                 R"({"protocolCode":"privacyProtocol",)"
                 R"("protocolAddress":"http://127.0.0.1/p.html","latestProtocol":8}]})";
    }
    EnterAndAsk();
    ProtocolManager& consent = *ProtocolManager::GetInstance();
    // Only the address is dropped: the version beside it is still taken, and the page falls back
    // to the built-in address.
    EXPECT_EQ(consent.GetUserServiceProtocolVersion(), 7);
    EXPECT_EQ(consent.GetUserServiceProtocolURL(),
              "https://127.0.0.1/agreements/user_agreement.html");
    EXPECT_EQ(consent.GetPrivacyProtocolURL(),
              "https://127.0.0.1/agreements/user_privacy_agreement.html");
}

TEST_F(ConsentTest, AgreeingNeedsTheBoxCheckedAndDisagreeingEndsTheApp) {
    Answer(3, 4);
    EnterAndAsk();
    ASSERT_TRUE(Shown(Part("ProtocolDialog")));
    ProtocolDialog& dialog = Dialog();
    auto alpha = [](UIButton& button) {
        return button.gameObject()->GetComponent<engine::Image>()->color.a;
    };
    // Half alpha shows the button as disabled while the box is unchecked; the tap that follows
    // must change neither the dialog nor the consent.
    EXPECT_FLOAT_EQ(alpha(*dialog.agreeButton), 0.5f);
    h.Tap(*dialog.agreeButton->gameObject());
    EXPECT_TRUE(Shown(Part("ProtocolDialog")));  // the box is not checked
    EXPECT_FALSE(ProtocolManager::GetInstance()->IsUserAgreed());

    h.Tap(*dialog.privacyProtocol->gameObject());
    // The link opens the address from the server's answer, version 4 here, not the built-in one.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://127.0.0.1/p4.html"});
    UIPageManager::Instance().ClosePage<UIWebPage>();

    h.Tap(*dialog.toggle->gameObject());
    EXPECT_FLOAT_EQ(alpha(*dialog.agreeButton), 1.0f);
    EXPECT_FLOAT_EQ(alpha(*dialog.disagreeButton), 1.0f);
    h.Tap(*dialog.disagreeButton->gameObject());
    // Quitting is only counted in the test, so the dialog stays usable and the close button can be
    // shown to count as disagreeing too.
    EXPECT_EQ(quits, 1);
    h.Tap(*dialog.closeButton->gameObject());
    EXPECT_EQ(quits, 2);
    // The box is still checked from the tap above, so this time the tap is accepted, hides the
    // dialog and stores the consent.
    h.Tap(*dialog.agreeButton->gameObject());
    EXPECT_FALSE(Shown(Part("ProtocolDialog")));
    EXPECT_TRUE(ProtocolManager::GetInstance()->IsUserAgreed());

    // The next start asks again and, with the same versions, shows nothing.
    h.LoadScene("IDE");
    // The server still names versions 3 and 4, which were stored at the first answer, so together
    // with the consent flag nothing is left to ask.
    EnterAndAsk();
    EXPECT_FALSE(Shown(Part("ProtocolDialog")));
}

}  // namespace
