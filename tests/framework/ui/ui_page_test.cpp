// The page stack, the interface root, the panel registry and the back button.
#include "framework/ui/ui_page.h"

#include <gmock/gmock.h>

#include <any>
#include <string>
#include <vector>

#include "engine/files/resources.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/back_button.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace stack_test {

// A page of the tests with a template of its own name and a count of its
// set-ups and fills.
class TestPage : public UIPage {
  public:
    // The resulting path has to match a key registered by RegisterTemplates. For example, "PageA"
    // gives "Prefab/Test/PageA", and a name missing from that list leaves the page without an
    // object.
    TestPage(UIType type, UIMode mode, const char* templateName) : UIPage(type, mode) {
        uiPath = std::string("Prefab/Test/") + templateName;
    }
    // Counts how often the page got a game object. A page that is hidden and shown again keeps its
    // count, and one whose object was lost and rebuilt goes up by one.
    void Awake() override { ++awakes; }
    void Refresh() override { ++refreshes; }
    int awakes = 0;
    int refreshes = 0;
};

// Normal pages go on the back stack, and HideOther makes showing this one hide the pages already
// there. Two such pages are needed to watch one replace the other.
struct PageA : TestPage {
    PageA() : TestPage(UIType::Normal, UIMode::HideOther, "PageA") {}
};
struct PageB : TestPage {
    PageB() : TestPage(UIType::Normal, UIMode::HideOther, "PageB") {}
};
struct PageKeep : TestPage {  // shows over the others without hiding them
    PageKeep() : TestPage(UIType::Normal, UIMode::DoNothing, "PageKeep") {}
};
struct TopBar : TestPage {
    TopBar() : TestPage(UIType::Fixed, UIMode::DoNothing, "TopBar") {}
};
struct WebPage : TestPage {
    WebPage() : TestPage(UIType::PopUp, UIMode::DoNothing, "WebPage") {}
};
// Its template name is left out of RegisterTemplates on purpose, so loading it fails while the
// page itself is still a proper stackable one.
struct Broken : TestPage {
    Broken() : TestPage(UIType::Normal, UIMode::HideOther, "NoSuchTemplate") {}
};

}  // namespace stack_test

namespace {

using namespace stack_test;

void RegisterTemplates() {
    for (const char* name : {"PageA", "PageB", "PageKeep", "TopBar", "WebPage"})
        engine::Resources::RegisterTemplate(std::string("Prefab/Test/") + name, [name] {
            // The lambda keeps the bare pointer by value. That holds up after the loop because the
            // names are string literals, which live as long as the program.
            return engine::GameObject::Create<engine::RectTransform>(name);
        });
}

// Page instances and the manager outlive a single test, while the harness with its scenes is new
// for each one. The constructor therefore has to bring the pages back to a known state before
// anything is counted.
class PageStackTest : public ::testing::Test {
  protected:
    PageStackTest() {
        RegisterTemplates();
        // Pages live for the process: start each test with an empty stack and hidden pages.
        pages.ClearPages();
        // GetPage gives null for a page that has not been shown yet, as in the first test of a
        // run, hence the null check inside the loop.
        for (UIPage* p : std::vector<UIPage*>{pages.GetPage<PageA>(), pages.GetPage<PageB>(),
                                              pages.GetPage<PageKeep>(), pages.GetPage<TopBar>(),
                                              pages.GetPage<WebPage>(), pages.GetPage<Broken>()})
            if (p) {
                p->Hide();
                // The cast holds because each of the six types listed above derives from TestPage.
                // A page of another base added to the list would break it.
                auto* t = static_cast<TestPage*>(p);
                t->awakes = t->refreshes = 0;
            }
        // The listener is added after the clean-up, so nothing announced while clearing can land
        // in counts. Each entry is the stack size that the manager reported with a change.
        listener = pages.onPageChangeEvent.Add([this](int count) { counts.push_back(count); });
        h.engine().scenes().Register("Lobby", [](engine::Scene&) {});
        h.engine().scenes().Register("Other", [](engine::Scene&) {});
        // The tests begin in a loaded scene, and "Other" exists so that one of them can leave it
        // and destroy the objects of its pages.
        h.LoadScene("Lobby");
    }
    // The callback holds this fixture's address, and the manager stays alive after the fixture is
    // gone. Left registered, it would write into a dead vector at the next page change.
    ~PageStackTest() override { pages.onPageChangeEvent.Remove(listener); }

    // Lists the stack from bottom to top, keeping what follows the last colon of each page name. A
    // name without a colon stays whole: rfind gives npos, and npos + 1 wraps round to 0.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (UIPage* p : pages.GetCurrentPages())
            names.push_back(p->name().substr(p->name().rfind(':') + 1));
        return names;
    }

    // Declared first, so the engine is running before the constructor body registers templates and
    // loads a scene, and it goes down after the other members.
    engine::test::Harness h;
    UIPageManager& pages = UIPageManager::Instance();
    std::vector<int> counts;
    framework::HandlerRegistry<int>::Id listener = 0;
};

TEST_F(PageStackTest, ShowingAndClosingWalksTheBackStack) {
    // The page is given data here so that the later checks for an empty value prove that hiding
    // dropped it.
    PageA* a = pages.ShowPage<PageA>(std::any(7));
    PageB* b = pages.ShowPage<PageB>();
    EXPECT_THAT(Stack(), ElementsAre("PageA", "PageB"));
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(a->gameObject->activeSelf());
    EXPECT_FALSE(a->data.has_value());  // dropped when hidden
    EXPECT_TRUE(b->isActive());
    EXPECT_THAT(counts, ElementsAre(1, 2));

    pages.ClosePage();
    EXPECT_THAT(Stack(), ElementsAre("PageA"));
    EXPECT_TRUE(a->isActive());
    // Coming back to a page does not bring its old data back: it is refreshed with none.
    EXPECT_FALSE(a->data.has_value());
    EXPECT_FALSE(b->isActive());
    EXPECT_FALSE(b->gameObject->activeSelf());
    EXPECT_EQ(a->awakes, 1);  // its object was kept, only shown again
    // One refresh came from the first show and one from the return when PageB closed.
    EXPECT_EQ(a->refreshes, 2);
    EXPECT_THAT(counts, ElementsAre(1, 2, 1));

    pages.ClosePage();  // the bottom page stays
    EXPECT_THAT(Stack(), ElementsAre("PageA"));
    EXPECT_TRUE(a->isActive());
    // No fourth entry: a close that changes nothing on the stack is not announced either.
    EXPECT_THAT(counts, ElementsAre(1, 2, 1));
}

TEST_F(PageStackTest, ShowingAStackedPageAgainMovesItToTheTop) {
    PageA* a = pages.ShowPage<PageA>();
    PageB* b = pages.ShowPage<PageB>();
    pages.ShowPage<PageA>();
    EXPECT_THAT(Stack(), ElementsAre("PageB", "PageA"));
    EXPECT_TRUE(a->isActive());
    EXPECT_FALSE(b->isActive());
    // The third show moves a page instead of adding one, so the size stays at 2, yet the change is
    // still announced.
    EXPECT_THAT(counts, ElementsAre(1, 2, 2));
}

TEST_F(PageStackTest, APageThatHidesNothingLeavesThePagesBelowShown) {
    PageA* a = pages.ShowPage<PageA>();
    pages.ShowPage<PageKeep>();
    EXPECT_TRUE(a->isActive());
    pages.ShowPage<PageB>();
    EXPECT_FALSE(a->isActive());
    // PageB hides the whole stack below it, not just its direct neighbour: both PageA and PageKeep
    // are inactive now.
    EXPECT_FALSE(pages.GetPage<PageKeep>()->isActive());
}

TEST_F(PageStackTest, FixedAndPopUpPagesAreNeverStackedAndLieInTheirLayers) {
    PageA* a = pages.ShowPage<PageA>();
    TopBar* bar = pages.ShowPage<TopBar>();
    WebPage* web = pages.ShowPage<WebPage>();
    EXPECT_THAT(Stack(), ElementsAre("PageA"));
    // One entry for three shows, since the fixed and the pop-up page neither change the stack nor
    // raise its event.
    EXPECT_THAT(counts, ElementsAre(1));
    EXPECT_TRUE(a->isActive() && bar->isActive() && web->isActive());
    // needBack follows the same split as the stack: the Normal page takes part in going back, the
    // Fixed one does not.
    EXPECT_FALSE(bar->needBack());
    EXPECT_TRUE(a->needBack());

    UIRoot* root = UIRoot::Instance();
    // The parent is chosen by UIType: Normal, Fixed and PopUp each have a layer of their own under
    // the interface root.
    EXPECT_EQ(a->transform()->parent(), root->normalRoot);
    EXPECT_EQ(bar->transform()->parent(), root->fixedRoot);
    EXPECT_EQ(web->transform()->parent(), root->popupRoot);
}

TEST_F(PageStackTest, ShowingAgainKeepsTheInstanceAndTakesTheNewData) {
    PageA* first = pages.ShowPage<PageA>(std::any(std::string("one")));
    PageA* second = pages.ShowPage<PageA>(std::any(std::string("two")));
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::any_cast<std::string>(second->data), "two");
    // A show without data clears what the previous show left, so a page can't mistake old data for
    // new.
    pages.ShowPage<PageA>();
    EXPECT_FALSE(second->data.has_value());
    EXPECT_EQ(second->awakes, 1);
}

TEST_F(PageStackTest, AfterASceneChangeTheSamePageBuildsANewObjectAndWakesAgain) {
    PageA* a = pages.ShowPage<PageA>();
    // Kept as a plain address for the comparison further down. The object dies with the scene, so
    // this pointer must not be followed afterwards.
    engine::GameObject* before = a->gameObject.get();
    h.LoadScene("Other");
    // The page survives the scene change but its object does not, and the page's handle then reads
    // as null. That is what tells the next show to build again.
    EXPECT_EQ(a->gameObject.get(), nullptr);
    h.LoadScene("Lobby");
    EXPECT_EQ(pages.ShowPage<PageA>(), a);
    ASSERT_NE(a->gameObject.get(), nullptr);
    EXPECT_NE(a->gameObject.get(), before);
    // One Awake for each object built: the first in the old lobby, the second after returning.
    EXPECT_EQ(a->awakes, 2);
    EXPECT_EQ(a->transform()->parent(), UIRoot::Instance()->normalRoot);
}

TEST_F(PageStackTest, AMissingTemplateIsLoggedYetThePageIsStacked) {
    PageA* a = pages.ShowPage<PageA>();
    Broken* broken = pages.ShowPage<Broken>();
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "加载UI失败:Prefab/Test/NoSuchTemplate"));
    EXPECT_EQ(broken->gameObject.get(), nullptr);
    EXPECT_EQ(broken->awakes, 0);
    // The failed load does not stop the show: the page goes on the stack and hides PageA, although
    // it has no object of its own to display.
    EXPECT_THAT(Stack(), ElementsAre("PageA", "Broken"));
    EXPECT_FALSE(a->isActive());
}

TEST_F(PageStackTest, ShowingWithoutAPageOrANameOnlyLogs) {
    // Its template exists, so the refusal below can come from the empty name alone. Being a local
    // type, it is known to no other test.
    struct Unshown : TestPage {
        Unshown() : TestPage(UIType::Normal, UIMode::HideOther, "PageA") {}
    };
    // The two calls fail for different reasons, a page without a name and then a name without a
    // page. Both must leave the stack and the page registry untouched.
    pages.ShowPage("", std::make_unique<Unshown>(), nullptr, {});
    pages.ShowPage("Nothing", std::unique_ptr<UIPage>(), nullptr, {});
    struct Nameless : UIPage {};
    // The temporary unique_ptr lives until the end of this statement, so the raw pointer stays
    // valid throughout the call.
    pages.ShowPage(std::make_unique<Nameless>().get());
    // The text after the colon is the name that was passed, which tells this message from the one
    // for an empty name.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error,
                              "[UI] show page error with :Nothing maybe null instance."));
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "[UI] show page error with : maybe null instance."));
    EXPECT_THAT(Stack(), IsEmpty());
    // A refused page must not be remembered either, or a later show would find it by type.
    EXPECT_EQ(pages.GetPage<Unshown>(), nullptr);
    EXPECT_THAT(counts, IsEmpty());
}

TEST_F(PageStackTest, ClosingAChosenPage) {
    PageA* a = pages.ShowPage<PageA>();
    PageKeep* keep = pages.ShowPage<PageKeep>();
    PageB* b = pages.ShowPage<PageB>();
    // PageB had hidden this page. Active() shows it again without touching the stack, which sets
    // up the case of an active page that is not on top.
    keep->Active();  // shown again though below the top

    pages.ClosePage(keep);  // active, not the top: leaves the stack and hides
    EXPECT_THAT(Stack(), ElementsAre("PageA", "PageB"));
    EXPECT_FALSE(keep->isActive());

    pages.ClosePage(a);  // hidden already: leaves the stack, not hidden again
    EXPECT_THAT(Stack(), ElementsAre("PageB"));

    pages.ClosePage(b);  // the only page: hidden, yet stays
    EXPECT_THAT(Stack(), ElementsAre("PageB"));
    EXPECT_FALSE(b->isActive());

    // The stack is now PageB, hidden, with PageA over it, so the next close has a page to go back
    // to and must activate it again.
    pages.ShowPage<PageA>();
    pages.ClosePage<PageA>();  // the top: back to the page below, then hidden
    EXPECT_THAT(Stack(), ElementsAre("PageB"));
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(a->isActive());

    // A fixed page has no place on the stack, so closing it comes down to hiding it.
    TopBar* bar = pages.ShowPage<TopBar>();
    pages.ClosePage(bar);
    EXPECT_FALSE(bar->isActive());
    EXPECT_THAT(Stack(), ElementsAre("PageB"));
}

TEST_F(PageStackTest, TheAsynchronousShowCompletesWhenTheLoaderDelivers) {
    // Holds the completion callback the page hands to its loader, so the test decides when the
    // template arrives.
    std::function<void(UIPage::Template)> deliver;
    UIPage::delegateAsyncLoadUI() = [&](const std::string& path, auto done) {
        EXPECT_EQ(path, "Prefab/Test/PageA");
        deliver = done;
    };
    bool called = false;
    // The page is returned at once, though it is not on the stack and its callback has not run
    // until the template is there.
    PageA* a = pages.ShowPage<PageA>([&] { called = true; });
    h.Frames(3);
    EXPECT_FALSE(called);
    EXPECT_THAT(Stack(), IsEmpty());

    deliver(engine::Resources::Load<engine::ObjectTemplate>("Prefab/Test/PageA"));
    // The waiting show is given a frame to notice the delivered template and finish.
    h.Frame();
    EXPECT_TRUE(called);
    EXPECT_TRUE(a->isAsyncUI);
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(a->awakes, 1);
    EXPECT_THAT(Stack(), ElementsAre("PageA"));
}

TEST_F(PageStackTest, TheAsynchronousShowGivesUpAfterTenSeconds) {
    // This loader never calls back, which leaves the timeout as the way out of the waiting.
    UIPage::delegateAsyncLoadUI() = [](const std::string&, auto) {};
    bool called = false;
    pages.ShowPage<PageB>([&] { called = true; });
    // The two runs bracket the limit: 9.9 seconds stay below ten, and 0.2 more make 10.1.
    h.RunFor(9.9);
    EXPECT_FALSE(h.LogContains("timeout"));
    h.RunFor(0.2);
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "[UI] WTF async load your ui prefab timeout!"));
    // After the timeout the show is dropped: no callback, and nothing was stacked that would need
    // undoing.
    EXPECT_FALSE(called);
    EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(PageStackTest, WithoutAnAsynchronousLoaderTheShowHappensAtOnce) {
    bool called = false;
    PageB* b = pages.ShowPage<PageB>([&] { called = true; });
    // With no loader set, the callback runs before ShowPage returns, so no frame has to pass.
    EXPECT_TRUE(called);
    EXPECT_TRUE(b->isActive());
    EXPECT_THAT(Stack(), ElementsAre("PageB"));
}

// ---- the interface root ----

TEST(UIRootTest, BuildsTheCanvasCameraLayersAndOneEventSystem) {
    engine::test::Harness h;
    // An event system is there before the root is built. The root has to take it in rather than
    // add a second one, as the child list and the count below show.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* o = root->gameObject();
    EXPECT_EQ(o->name, "UIRoot");
    EXPECT_EQ(o->layer, UIRoot::UI_LAYER);

    auto* canvas = o->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), root->uiCamera.get());
    EXPECT_NE(o->GetComponent<engine::GraphicRaycaster>(), nullptr);
    auto* scaler = o->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1024, 768));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);

    engine::Camera* camera = root->uiCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name, "UICamera");
    EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0, 0, -300));
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);

    std::vector<std::string> children;
    for (int i = 0; i < root->root->childCount(); ++i)
        children.push_back(root->root->GetChild(i)->gameObject()->name);
    // The order counts as well as the names: ElementsAre compares child by child, with the adopted
    // event system last.
    EXPECT_THAT(children,
                ElementsAre("UICamera", "NormalRoot", "FixedRoot", "PopupRoot", "EventSystem"));
    auto* normal = engine::RectTransform::Of(*root->normalRoot->gameObject());
    // Anchors from 0 to 1 with zero offsets make the layer fill its parent at any size.
    EXPECT_EQ(normal->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(normal->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(normal->offsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(normal->offsetMax(), glm::vec2(0, 0));

    EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::EventSystem>().size(), 1u);
    EXPECT_EQ(UIRoot::Instance(), root);
    // With the root's object gone, Instance() must build a new root instead of handing out the
    // dead one.
    engine::DestroyImmediate(o);
    UIRoot* rebuilt = UIRoot::Instance();
    EXPECT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->IsDestroyed());
}

// ---- panels ----

struct UIRandomDress : UIBase {
    // Counts the call before passing the arguments on to the base, which keeps them in args. A
    // panel that is reactivated must not come through here again.
    void Init(std::vector<std::any> a) override {
        ++inits;
        UIBase::Init(std::move(a));
    }
    void OnShowing() override { calls->push_back("showing"); }
    void OnShowed() override { calls->push_back("showed"); }
    void OnClosing() override { calls->push_back("closing"); }
    void OnClosed() override { calls->push_back("closed"); }
    // Templates create the panel through AddComponent without arguments, so the list to write to
    // has to be reached through a static.
    static inline std::vector<std::string>* calls;
    int inits = 0;
};
// Shares the hooks and the counter but is a type of its own, which lets the two panels be cached
// differently.
struct UICustomDress : UIRandomDress {};

class PanelTest : public ::testing::Test {
  protected:
    PanelTest() {
        // The static pointer is set anew for each test, as the list of the previous fixture is
        // gone.
        UIRandomDress::calls = &calls;
        engine::Resources::RegisterTemplate("Prefab/UI/UIRandomDress", [] {
            auto* o = engine::GameObject::Create("UIRandomDress");
            o->AddComponent<UIRandomDress>();
            return o;
        });
        engine::Resources::RegisterTemplate("Prefab/UI/UICustomDress", [] {
            auto* o = engine::GameObject::Create("UICustomDress");
            o->AddComponent<UICustomDress>();
            return o;
        });
        panelRoot = engine::GameObject::Create("DressUpRoot");
        // The manager is given this test's root, the parent its panels are placed under.
        UIManager::GetInstance()->Init(panelRoot);
    }
    engine::test::Harness h;
    std::vector<std::string> calls;
    engine::GameObject* panelRoot;
};

TEST_F(PanelTest, ACachedPanelIsReactivatedAnOtherIsBuiltAgain) {
    UIManager* ui = UIManager::GetInstance();
    auto* random = ui->Show<UIRandomDress>({std::any(1)});
    auto* custom = ui->Show<UICustomDress>();
    ASSERT_TRUE(random && custom);
    EXPECT_EQ(random->transform().parent(), &panelRoot->transform());
    EXPECT_EQ(random->args.size(), 1u);
    // Both hooks have run by the time Show returns, and the first panel is complete before the
    // second starts.
    EXPECT_THAT(calls, ElementsAre("showing", "showed", "showing", "showed"));

    ui->Close<UIRandomDress>();
    ui->Close<UICustomDress>();
    // The frame gives a destruction that is put off to the frame's end time to happen before the
    // handle is checked.
    h.Frame();
    EXPECT_FALSE(random->gameObject()->activeSelf());
    EXPECT_EQ(ui->UIResources["UICustomDress"].Instance.get(), nullptr);

    // The same pointer comes back and inits stays at 1: the cached panel is switched on again
    // without a second Init.
    EXPECT_EQ(ui->Show<UIRandomDress>(), random);
    EXPECT_TRUE(random->gameObject()->activeSelf());
    EXPECT_EQ(random->inits, 1);
    auto* again = ui->Show<UICustomDress>();
    ASSERT_NE(again, nullptr);
    // A newly built panel starts its counter at zero, so 1 stands for its own single Init.
    EXPECT_EQ(again->inits, 1);
}

TEST_F(PanelTest, UnregisteredPanelsAndClosedOnesDoNothing) {
    struct UIUnknown : UIBase {};
    EXPECT_EQ(UIManager::GetInstance()->Show<UIUnknown>(), nullptr);
    // Closing a registered panel that was never shown runs no closing hooks.
    UIManager::GetInstance()->Close<UICustomDress>();
    EXPECT_THAT(calls, IsEmpty());
}

// ---- back button ----

TEST(BackButtonTest, ShowsTheArrowOfTheScreenShapeAndClicks) {
    struct Shape {
        int width, height;
        bool pad;
    };
    // The choice follows the shape of the screen: 1024 by 768 is about 1.33 and takes the pad
    // icon, 1920 by 1080 is about 1.78 and takes the phone icon.
    for (Shape s : {Shape{1024, 768, true}, Shape{1920, 1080, false}}) {
        engine::test::Harness h;
        engine::Screen::SetResolution(s.width, s.height);
        auto pad = std::make_shared<engine::Sprite>();
        auto phone = std::make_shared<engine::Sprite>();
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* o = engine::GameObject::Create<engine::RectTransform>("Back");
        o->transform().SetParent(&canvas->transform(), false);
        engine::RectTransform::Of(*o)->SetSizeDelta({80, 80});
        // The object stays inactive while it is put together, so the button starts up with both
        // icons already assigned. Activated earlier, it would pick its sprite before there was
        // one.
        o->SetActive(false);
        o->AddComponent<engine::Image>();
        o->AddComponent<UIButton>()->audioId = 0;
        auto* back = o->AddComponent<BackButton>();
        back->iconBackPad = pad;
        back->iconBackPhone = phone;
        o->SetActive(true);
        h.Frame();
        EXPECT_EQ(back->imageElement->sprite, s.pad ? pad : phone);

        int clicks = 0;
        back->AddClickEvent([&] { ++clicks; });
        h.Tap(*o);
        // The second tap lands on a disabled button, so the count must stay at 1.
        back->SetInteractable(false);
        h.Tap(*o);
        EXPECT_EQ(clicks, 1);
    }
}

}  // namespace
