// Asking for the microphone: the host's answer, the dialog the child closes or
// confirms, and exactly one answer for each request.
#include "creation/screen/recording/microphone_permission.h"

#include <gtest/gtest.h>

#include "creation/screen/recording/recording_layout.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace {

// A host that holds the permission or not and answers a request when the test says.
class FakeBridge : public NativeBase {
  public:
    void Init(const std::string&) override {}
    float GetBattery() override { return 1.0f; }
    bool CheckPermission(const std::string& permission) override {
        checked.push_back(permission);
        return held;
    }
    std::optional<std::vector<int>> GetNotch() override { return std::nullopt; }
    // Only keeps the callback, so a test can act between the request and the host's answer.
    void RequestPermission(NativePermission, std::function<void(bool)> callBack) override {
        ++requests;
        pending = std::move(callBack);
    }
    std::optional<std::string> SendInteractiveVideoMsg(const std::string&) override {
        return std::nullopt;
    }
    NetworkStatus GetNetworkStatus() override { return NetworkStatus::WIFI; }

    // The new state is set first, so a check made from inside the callback already sees it. The
    // callback is moved out before it runs, so a request it makes in turn keeps its own callback
    // for the next Answer. With nothing pending, only the state changes.
    void Answer(bool granted) {
        held = granted;
        auto answer = std::move(pending);
        if (answer) answer(granted);
    }

    bool held = false;
    int requests = 0;
    std::vector<std::string> checked;
    std::function<void(bool)> pending;
};

// Wires the permission singleton to the fake host and a bare canvas, then notes each outcome as a
// word in answers and each fail event in a counter. Comparing the whole list shows both which
// answer came and that it came once.
class MicrophonePermissionTest : public ::testing::Test {
  protected:
    MicrophonePermissionTest() {
        // The event system and the canvas's raycaster are what let the harness's taps reach the
        // dialog's buttons.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create<engine::RectTransform>("WSCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        permission = MicrophonePermission::GetInstance();
        permission->native = bridge;
        permission->dialogParent = canvas;
        permission->makeDialog = BuildMicrophonePermissionDialog;
        permission->AddPermissionFailEvent([this] { ++failEvents; });
        h.Frames(1);
    }

    void Request() {
        permission->RequestMicrophonePermission([this] { answers.push_back("granted"); },
                                                [this] { answers.push_back("refused"); });
        h.Frames(1);
    }
    engine::GameObject* Dialog() { return engine::GameObject::Find("MicrophonePermissionDialog"); }
    // The assertion leaves only this helper, so the calling test goes on after a missing dialog.
    // The button is looked up by its path under the dialog, such as Card/CloseButton.
    void TapInDialog(const char* button) {
        engine::GameObject* dialog = Dialog();
        ASSERT_TRUE(dialog);
        h.Tap(*dialog->transform().Find(std::string("Card/") + button)->gameObject());
        h.Frames(1);
    }

    engine::test::Harness h;
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    engine::GameObject* canvas = nullptr;
    MicrophonePermission* permission = nullptr;
    std::vector<std::string> answers;
    int failEvents = 0;
};

TEST_F(MicrophonePermissionTest, AHeldPermissionIsGrantedAtOnceWithoutADialog) {
    bridge->held = true;
    Request();
    EXPECT_EQ(answers, std::vector<std::string>{"granted"});
    // The host is asked once whether the permission is held, and that alone settles the request.
    EXPECT_EQ(bridge->checked, std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    EXPECT_FALSE(Dialog());
    EXPECT_TRUE(h.LogContains("Microphone found"));
}

TEST_F(MicrophonePermissionTest, ClosingTheDialogRefusesOnceAndRaisesTheFailEvent) {
    Request();
    ASSERT_TRUE(Dialog());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(h.LogContains("Microphone permission is not found"));
    TapInDialog("CloseButton");
    EXPECT_EQ(answers, std::vector<std::string>{"refused"});
    EXPECT_EQ(failEvents, 1);
    EXPECT_FALSE(Dialog());
    // Closing the dialog never troubles the host; only the confirm button does.
    EXPECT_EQ(bridge->requests, 0);
}

TEST_F(MicrophonePermissionTest, TheHostsAnswerToTheConfirmSettlesTheRequest) {
    // Each case holds the host's answer, the word expected in answers and the number of fail
    // events.
    const std::tuple<bool, const char*, int> cases[] = {{true, "granted", 0},
                                                        {false, "refused", 1}};
    for (auto [granted, answer, fails] : cases) {
        SCOPED_TRACE(answer);
        answers.clear();
        failEvents = 0;
        // The first pass leaves the permission held, and then the second Request would be granted
        // at once with no dialog to tap.
        bridge->held = false;
        Request();
        TapInDialog("ConfirmButton");
        ASSERT_EQ(bridge->pending != nullptr, true);
        EXPECT_TRUE(Dialog());         // open until the host answers
        TapInDialog("ConfirmButton");  // a second tap asks nothing more
        bridge->Answer(granted);
        h.Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{answer});
        EXPECT_EQ(failEvents, fails);
        EXPECT_FALSE(Dialog());
    }
    // Two passes with two confirm taps each make two requests, not four.
    EXPECT_EQ(bridge->requests, 2);
}

TEST_F(MicrophonePermissionTest, ASecondRequestWhileTheDialogIsOpenIsDropped) {
    Request();
    // The callbacks of this second request are never called: closing the dialog gives one refusal,
    // not two.
    Request();
    TapInDialog("CloseButton");
    EXPECT_EQ(answers, std::vector<std::string>{"refused"});
    EXPECT_EQ(failEvents, 1);
}

TEST_F(MicrophonePermissionTest, AnAnswerAfterTheChildClosedTheDialogChangesNothing) {
    Request();
    TapInDialog("ConfirmButton");
    // The request to the host is still pending here, but closing already answers the child's
    // request with a refusal.
    TapInDialog("CloseButton");
    // The host grants too late: its callback runs, yet no "granted" may follow the refusal.
    bridge->Answer(true);
    h.Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"refused"});
}

}  // namespace
