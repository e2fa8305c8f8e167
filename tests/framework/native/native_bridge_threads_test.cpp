/*
 * Checks the bridge between the game and its platform, with FakeHost on the Android side.
 * AndroidTool calls through the host interface, which the fake answers from a table while it
 * records calls, arguments and releases; PCTool gives the desktop's answers without a host. In the
 * other direction, named messages reach NativeTool, which passes them to handlers, and a
 * permission listener brings its answer to the main thread through the action queue. That is why
 * the fixture loads a scene and initialises ThreadTool first, and why some tests step frames
 * before they look at a result.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/core/thread_tool.h"
#include "framework/native/android_tool.h"
#include "framework/native/native_tool.h"
#include "framework/native/pc_tool.h"

namespace {

// A host that answers from a table, records every call and every release,
// and fails the methods it is told to.
class FakeHost : public AndroidHost {
  public:
    // The stored type has to match exactly, because std::any_cast does not convert: a string where
    // a bool is expected makes it throw std::bad_any_cast.
    std::map<std::string, std::any> answers;  // by method name
    std::set<std::string> failing;            // method names that throw
    std::vector<std::string> calls;           // "Class.method" in order, getInstance included
    std::vector<Arguments> arguments;         // of each instance call
    std::vector<Object> released;
    std::shared_ptr<AndroidListener> listener;  // the last one handed to requestPermission

    // The class handle 1 and the activity handle 7 are fixed values outside the numbering of
    // next_, so Unreleased does not count them as handed out.
    Object PlayerClass() override { return 1; }
    Object FindClass(const std::string& name) override {
        calls.push_back("find " + name);
        return next_++;
    }
    Object GetStaticField(Object, const std::string& field) override {
        calls.push_back("static " + field);
        return 7;  // the activity
    }
    Object CallStatic(Object, const std::string& method, const Arguments& args) override {
        calls.push_back(method);
        // The activity has to be the first argument. An empty list would make at throw, and a
        // value of another type would make the cast throw.
        EXPECT_EQ(std::any_cast<Object>(args.at(0)), 7);
        return next_++;
    }
    std::any Call(Object, const std::string& method, const Arguments& args) override {
        calls.push_back(method);
        arguments.push_back(args);
        // Comes after the recording, so a failing call still shows in calls and arguments.
        if (failing.count(method)) throw std::runtime_error("host failed in " + method);
        // The pointer form of any_cast gives null for another type instead of throwing, so the
        // listener can be picked out among mixed arguments.
        for (auto& a : args)
            if (auto l = std::any_cast<std::shared_ptr<AndroidListener>>(&a)) listener = *l;
        auto found = answers.find(method);
        // An empty any is the answer of a method missing from the table.
        return found == answers.end() ? std::any() : found->second;
    }
    void Release(Object object) noexcept override { released.push_back(object); }

    // The objects handed out by FindClass and CallStatic that were not released.
    size_t Unreleased() const { return size_t(next_ - 100) - released.size(); }

  private:
    // Unreleased subtracts this same starting number, so the two must change together. With two
    // objects handed out next_ is 102, and two releases bring the result to 0.
    Object next_ = 100;
};

class NativeBridgeTest : public ::testing::Test {
  protected:
    NativeBridgeTest() {
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.LoadScene("Lobby");
        ThreadTool::GetInstance()->Init();
        // The host exists already, although it is declared below, because member initialisers run
        // before the constructor body.
        host->answers = {{"getNotchHeight", std::vector<int>{1, 80}},
                         {"getBattery", 0.5f},
                         {"checkPermission", true},
                         {"requestPermission", true},
                         {"getNetworkStatus", 1},
                         {"getNetStrength", 3},
                         {"savePhoto", true},
                         {"takePhoto", true}};
    }

    engine::test::Harness h;
    // Shared with the bridge, so a test can change answers and read the records while the bridge
    // is using the host.
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
};

TEST_F(NativeBridgeTest, EveryHostCallObtainsClassAndObjectAnewAndReleasesThem) {
    auto tool = AndroidTool::Create(host);
    EXPECT_TRUE(h.LogContains("是否刘海屏：True"));
    EXPECT_EQ(tool->currentActivity, 7);
    // Creating the tool calls the host already, for the activity and the notch. Clearing leaves
    // only the calls made below.
    host->calls.clear();
    host->arguments.clear();

    EXPECT_EQ(tool->GetBattery(), 0.5f);
    EXPECT_TRUE(tool->CheckPermission("android.permission.CAMERA"));
    EXPECT_EQ(tool->GetNetworkStatus(), NetworkStatus::WWAN);
    EXPECT_EQ(tool->GetNetStrength(), 3.0f);
    tool->SavePhoto("/photos/a.png");
    // Three entries per call show that nothing is cached: the class is found and its instance
    // fetched again each time, even when the same class comes twice in a row.
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{
                  "find com.zorvat.Tools.SystemTool", "getInstance", "getBattery",
                  "find com.zorvat.Tools.PermissionTool", "getInstance", "checkPermission",
                  "find com.zorvat.Tools.Network.NetworkTool", "getInstance", "getNetworkStatus",
                  "find com.zorvat.Tools.SystemTool", "getInstance", "getNetStrength",
                  "find com.zorvat.Tools.SystemTool", "getInstance", "savePhoto"}));
    // There is one argument list per instance call, so index 1 is CheckPermission, the second
    // call, and index 4 is SavePhoto, the fifth.
    EXPECT_EQ(std::any_cast<std::string>(host->arguments[1].at(0)), "android.permission.CAMERA");
    EXPECT_EQ(std::any_cast<std::string>(host->arguments[4].at(0)), "/photos/a.png");
    EXPECT_EQ(host->Unreleased(), 0u);
}

TEST_F(NativeBridgeTest, AFailingHostCallReleasesItsObjectsAndReachesTheCaller) {
    auto tool = AndroidTool::Create(host);
    host->failing = {"getBattery"};
    EXPECT_THROW(tool->GetBattery(), std::runtime_error);
    // Here the host call succeeds and the failure comes from reading its answer. In both cases the
    // class and instance are already held, so they must be released while the exception passes
    // through.
    host->answers["checkPermission"] = std::string("not a bool");
    EXPECT_THROW(tool->CheckPermission("x"), std::bad_any_cast);
    EXPECT_EQ(host->Unreleased(), 0u);
}

TEST_F(NativeBridgeTest, TheNotchLogSaysTrueOnlyForAFirstElementOfOne) {
    // Only a vector of int that starts with 1 reads as true. An empty vector, no value or another
    // type must give False without an exception leaving Create.
    const std::pair<std::any, const char*> cases[] = {
        {std::vector<int>{1}, "True"},
        {std::vector<int>{0, 1}, "False"},
        {std::vector<int>{}, "False"},
        {std::any(), "False"},    // no answer at all
        {std::any(80), "False"},  // an answer of another kind
        {std::any(std::string("80")), "False"},
    };
    for (auto& [answer, shown] : cases) {
        // Without this, a False line from an earlier case would satisfy the later ones.
        h.ClearLog();
        host->answers["getNotchHeight"] = answer;
        AndroidTool::Create(host);
        EXPECT_TRUE(h.LogContains(std::string("是否刘海屏：") + shown)) << shown;
    }
}

TEST_F(NativeBridgeTest, VideoMessagesAndOtherPermissionsReachNoHostMethod) {
    auto tool = AndroidTool::Create(host);
    host->calls.clear();
    EXPECT_EQ(tool->SendInteractiveVideoMsg(R"({"cmd":"play"})"), "");
    bool called = false;
    tool->RequestPermission(NativePermission::Location, [&](bool) { called = true; });
    // Gives an answer posted to the main thread time to run, so called staying false means that
    // none was posted, not even a refusal.
    h.Frames(2);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_FALSE(called);
}

TEST_F(NativeBridgeTest, TheMicrophoneAnswerRunsOnTheMainThreadWithWhatTheHostHolds) {
    auto tool = AndroidTool::Create(host);
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        // onCallBack carries no result, so the bridge asks checkPermission again when it is
        // called, and this entry decides what the callback receives.
        host->answers["checkPermission"] = granted;
        std::vector<bool> answers;
        std::thread::id calledOn;
        tool->RequestPermission(NativePermission::Microphone, [&](bool answer) {
            answers.push_back(answer);
            calledOn = std::this_thread::get_id();
        });
        ASSERT_TRUE(host->listener);
        EXPECT_EQ(std::any_cast<std::string>(host->arguments.back().at(0)),
                  "android.permission.RECORD_AUDIO");
        // Calls the listener from another thread and waits for it, so the answer is already queued
        // when the next line checks that it has not run.
        std::thread([listener = host->listener] { listener->onCallBack(); }).join();
        EXPECT_TRUE(answers.empty());  // not on the host's thread
        h.Frames(2);
        EXPECT_EQ(answers, std::vector<bool>{granted});
        EXPECT_EQ(calledOn, std::this_thread::get_id());
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "microphone permission was refused"));
}

TEST_F(NativeBridgeTest, AnAnswerNobodyCanConfirmIsARefusal) {
    auto tool = AndroidTool::Create(host);
    host->answers["checkPermission"] = true;
    std::vector<bool> answers;
    tool->RequestPermission(NativePermission::Microphone,
                            [&](bool answer) { answers.push_back(answer); });
    ASSERT_TRUE(host->listener);
    // The host's shared pointer keeps the listener alive after the tool is gone. With no bridge
    // left to ask, the true in the table is never read and the callback gets false.
    tool.reset();  // the bridge was replaced before the host answered
    host->listener->onCallBack();
    h.Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(NativeBridgeTest, TheDesktopBridgeGivesFixedAnswers) {
    using engine::InternetReachability;
    // The desktop does not tell a carrier network from a local one: both are reported as WIFI.
    const std::pair<InternetReachability, NetworkStatus> cases[] = {
        {InternetReachability::NotReachable, NetworkStatus::NotReachable},
        {InternetReachability::ViaCarrierDataNetwork, NetworkStatus::WIFI},
        {InternetReachability::ViaLocalAreaNetwork, NetworkStatus::WIFI},
    };
    // The init-capture copies the value under a name of its own, as a structured binding cannot be
    // captured directly before C++20.
    for (auto [reachability, status] : cases)
        EXPECT_EQ(PCTool([r = reachability] { return r; }).GetNetworkStatus(), status);
    PCTool pc;
    EXPECT_EQ(pc.GetBattery(), 1.0f);
    EXPECT_FALSE(pc.GetNotch());
    EXPECT_FALSE(pc.SendInteractiveVideoMsg("{}"));
}

TEST_F(NativeBridgeTest, TheDesktopGrantsTheMicrophoneAtOnceExactlyWhenThereIsOne) {
    for (bool microphone : {true, false}) {
        SCOPED_TRACE(microphone);
        // The second argument replaces the check for a microphone. It decides only the audio
        // permission here; the camera is granted in both rounds.
        PCTool pc(engine::CurrentInternetReachability, [microphone] { return microphone; });
        EXPECT_EQ(pc.CheckPermission("android.permission.RECORD_AUDIO"), microphone);
        EXPECT_TRUE(pc.CheckPermission("android.permission.CAMERA"));
        std::vector<bool> answers;
        pc.RequestPermission(NativePermission::Microphone,
                             [&](bool answer) { answers.push_back(answer); });
        // The answer is given inside the call, whereas the Android bridge waits for its listener
        // and a frame.
        EXPECT_EQ(answers, std::vector<bool>{microphone});  // before any frame
    }
    // The engine's own sound device decides by default: the null device has one.
    EXPECT_TRUE(PCTool().CheckPermission("android.permission.RECORD_AUDIO"));
}

TEST_F(NativeBridgeTest, NetworkChangeLogsTheStatusAndRaisesTheEvent) {
    auto* native = NativeTool::GetInstance();
    std::vector<NetworkStatus> raised;
    auto id = native->onNetworkChange.Add([&](NetworkStatus s) { raised.push_back(s); });
    // A number without a named status is still passed on: 7 is logged as a number and raised as a
    // status of value 7.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1", "网络发生变化WWAN", 1},
        {"0", "网络发生变化NotReachable", 0},
        {"7", "网络发生变化7", 7},
    };
    for (auto [state, logged, value] : cases) {
        raised.clear();
        EXPECT_TRUE(native->Receive("NetworkChange", state));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, logged)) << logged;
        EXPECT_EQ(raised, std::vector<NetworkStatus>{static_cast<NetworkStatus>(value)});
    }
    // The whole text has to be a number. A trailing letter or a leading space makes the message
    // count as unreadable, and it is dropped with neither a log line nor an event.
    for (const char* bad : {"", "wifi", "1x", " 1"}) {
        h.ClearLog();
        raised.clear();
        native->NetworkChange(bad);
        EXPECT_TRUE(raised.empty()) << bad;
        EXPECT_TRUE(h.log().empty()) << bad;
    }
    // The handler refers to a local vector, so it is taken off before the test ends. The message
    // below still logs without it.
    native->onNetworkChange.Remove(id);
    native->NetworkChange("2");
    EXPECT_TRUE(h.LogContains("网络发生变化WIFI"));
}

TEST_F(NativeBridgeTest, MessagesWithoutTheirHandlerDoNothing) {
    auto* native = NativeTool::GetInstance();
    native->Init();  // no host: the desktop bridge
    EXPECT_TRUE(dynamic_cast<PCTool*>(native->native.get()));
    native->TakePhotoCallback("photo.png");
    native->OnInteractiveVideoMsg("{}");
    // The result tells whether the message name is known, not whether a handler took it.
    EXPECT_FALSE(native->Receive("Unknown", "x"));

    std::vector<std::string> got;
    native->onInteractiveVideoMsg = [&](const std::string& m) { got.push_back("first " + m); };
    // This is a single slot, so assigning replaces the first handler, unlike onNetworkChange,
    // which keeps as many as are added.
    native->onInteractiveVideoMsg = [&](const std::string& m) { got.push_back("video " + m); };
    native->Receive("OnInteractiveVideoMsg", "{\"state\":1}");

    native->Init(host);
    // The cast relies on the Init just above having made an AndroidTool. Init replaces the
    // previous bridge, so the pointer must be taken after it.
    auto* android = static_cast<AndroidTool*>(native->native.get());
    // The callback is kept until the TakePhotoCallback message arrives, while the extra values go
    // to the host as arguments.
    android->TakePhoto([&](const std::string& m) { got.push_back("photo " + m); }, {std::any(3)});
    EXPECT_EQ(std::any_cast<int>(host->arguments.back().at(0)), 3);
    native->Receive("TakePhotoCallback", "done");
    EXPECT_EQ(got, (std::vector<std::string>{"video {\"state\":1}", "photo done"}));
}

TEST_F(NativeBridgeTest, HandlersAddedAndRemovedFromManyThreadsAreAllKept) {
    auto* native = NativeTool::GetInstance();
    std::atomic<int> calls = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread works on a list of its own and needs no lock.
    std::vector<std::vector<framework::HandlerRegistry<NetworkStatus>::Id>> ids(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                ids[t].push_back(native->onNetworkChange.Add([&](NetworkStatus) { ++calls; }));
            for (int i = 0; i < 25; ++i) native->onNetworkChange.Remove(ids[t][i]);
        });
    // How many handlers these calls reach depends on timing, so the count is not checked and is
    // set back to zero after the join.
    for (int i = 0; i < 20; ++i) native->NetworkChange("2");  // raised meanwhile
    for (auto& t : threads) t.join();
    calls = 0;
    native->NetworkChange("2");
    // Each of the 4 threads added 50 handlers and removed 25, which leaves 100 to be called once.
    EXPECT_EQ(calls, 100);
}

}  // namespace
