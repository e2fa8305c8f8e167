// The course pages and the other lobby pages, opened through the page stack
// (nothing in the lobby's own flow opens them) and walked as a child would.
#include <gtest/gtest.h>

#include "engine/files/file_util.h"
#include "lessons/course/interactive_lesson_controller.h"
#include "lessons/course/lesson_manager.h"
#include "lessons/course/newbie_lesson_manager.h"
#include "projects/user_manager.h"
#include "screens/lobby/ui_interactive_lesson_list_page.h"
#include "screens/lobby/ui_main_page.h"
#include "screens/lobby/ui_newbie_page.h"
#include "screens/lobby/ui_setting_page.h"
#include "screens/lobby/ui_start_page.h"
#include "screens/lobby/ui_template_page.h"
#include "tests/screens/lobby_fixture.h"

namespace {

using namespace lobby_testing;
using InteractiveLessonListPage::Cell;
using lessons::LessonInfo;
using lessons::LessonState;
using lessons::NewbieLessonManager;

// Drives the lobby's pages through UIPageManager and the harness's pointer, then checks what their
// widgets show and what the lesson, user and project managers hold. A test that needs content of
// its own writes it to the data folder before EnterLobby. It then opens the page with Show and
// runs frames until the cards are there, because they can arrive later than the page. Loading the
// "Lobby" scene a second time stands for coming back from a lesson, so those tests fetch the page
// again afterwards.
class CoursePagesTest : public LobbyFixture {
  public:
    // A beginner course of n lessons, the first unlocked, as the seed leaves it.
    static void SeedBeginnerCourse(int n) {
        // Called before EnterLobby, so the list is already on disk when the lobby comes up.
        // SeedBeginnerCourse(3) gives L0 unlocked, and L1 and L2 locked.
        std::vector<LessonInfo> lessons;
        for (int i = 0; i < n; ++i) {
            LessonInfo lesson;
            lesson.index = i;
            lesson.lessonId = "L" + std::to_string(i);
            lesson.lessonState = i == 0 ? LessonState::Unlocked : LessonState::Locked;
            lesson.awards = {{"HAIR_03"}};
            lessons.push_back(lesson);
            std::filesystem::create_directories(
                PathHelper::NewbieLessonProjectPath(lesson.lessonId));
        }
        // Written once, after the loop, so the file holds the whole course and every lesson it
        // names already has its folder.
        engine::WriteFileAtomically(
            PathHelper::NewbieLessonProjectRootPath() + "/newbieLessonProject_list.json",
            lessons::LessonListText(lessons));
    }
    // The two frames let a new page do its first work. Content loaded on worker threads may still
    // be missing on return, so callers wait for what they need before indexing cards.
    template <class T>
    T* Show() {
        T* shown = UIPageManager::Instance().ShowPage<T>();
        h.Frames(2);
        return shown;
    }
    // The path starts below the page's root object and names each level, as in
    // "ModeContent/SubjectBtn".
    engine::GameObject& On(UIPage& shown, const std::string& path) {
        engine::Transform* found = shown.gameObject->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return *found->gameObject();
    }
    // A null image counts as not showing, and so does one whose parent is hidden, because
    // activeInHierarchy takes the parents into account.
    static bool Showing(engine::Image* image) {
        return image && image->gameObject()->activeInHierarchy();
    }
    // Matches the whole text exactly and returns null while no such alert exists, so it can serve
    // directly as a wait condition.
    static KButtonAlert* AlertSaying(const std::string& text) {
        for (KButtonAlert* alert : engine::GameObject::FindObjectsOfType<KButtonAlert>())
            if (alert->contentText && alert->contentText->text == text) return alert;
        return nullptr;
    }
};

TEST_F(CoursePagesTest, OnAFreshDataFolderTheFirstLessonIsOpenAndTheRestLocked) {
    EnterLobby();  // the packaged course is seeded when the page is built
    auto* newbie = Show<UINewbiePage>();
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return newbie->newbieItems.size() == 4; }))
        << Log();
    h.Frames(3);
    const auto& cards = newbie->newbieItems;
    EXPECT_TRUE(Showing(cards[0]->giftCloseImage.get()));
    EXPECT_FALSE(Showing(cards[0]->lockerImage.get()));
    // Padlock and closed gift exclude each other: the first card shows only the gift, these three
    // only the padlock.
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Showing(cards[i]->lockerImage.get())) << i;
        EXPECT_FALSE(Showing(cards[i]->giftCloseImage.get())) << i;
    }
    EXPECT_EQ(newbie->currentPageIndex, 0);             // the first unlocked lesson is centred
    // Four lessons and the closing card make five children, while newbieItems holds only the four
    // lessons. Index 4 is therefore the closing card.
    EXPECT_EQ(newbie->contentParent->childCount(), 5);  // and the closing card
    EXPECT_FLOAT_EQ(cards[0]->gameObject()->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(cards[1]->gameObject()->transform().localScale().x, 0.7f);
    // Every card shows the one dressed guide: the child itself, on a clear ground.
    auto* guide = cards[0]->kidBody->GetComponent<engine::Image>();
    ASSERT_TRUE(guide && guide->enabled() && guide->sprite && guide->sprite->texture);
    const engine::Texture2D& picture = *guide->sprite->texture;
    // A pixel near the corner must be fully transparent and the middle one opaque, which tells a
    // cut-out figure from a filled rectangle.
    EXPECT_EQ(picture.GetPixel(2, 2).a, 0);
    EXPECT_EQ(picture.GetPixel(picture.width() / 2, picture.height() / 2).a, 255);
    EXPECT_EQ(cards[3]->kidBody->GetComponent<engine::Image>()->sprite, guide->sprite);

    // A side card glides to the centre; tapped again, its padlock shakes.
    h.Tap(*cards[1]->gameObject());
    // The index changes with the tap itself; the two seconds that follow let the glide end before
    // the card is tapped as the centred one.
    EXPECT_EQ(newbie->currentPageIndex, 1);
    h.RunFor(2.0);
    h.Tap(*cards[1]->gameObject());
    h.RunFor(0.05);
    // The shake is sampled three times after the tap: right of its origin at 0.05 s, left of it at
    // 0.15 s, and back at rest at 0.45 s.
    EXPECT_GT(cards[1]->lockerRect->anchoredPosition().x, cards[1]->lockerOriginPosX);
    h.RunFor(0.1);
    EXPECT_LT(cards[1]->lockerRect->anchoredPosition().x, cards[1]->lockerOriginPosX);
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(cards[1]->lockerRect->anchoredPosition().x, cards[1]->lockerOriginPosX);
    EXPECT_FALSE(NewbieLessonManager::Instance().entering());

    // The closing card is no lesson.
    newbie->OnClickItem(4);
    // Called twice because a first tap may only centre a card; the second is the one that would
    // enter a lesson.
    newbie->OnClickItem(4);
    EXPECT_FALSE(NewbieLessonManager::Instance().entering());
}

TEST_F(CoursePagesTest, ACompletedLessonShowsOpenAndTheNextIsCentredOnReturn) {
    SeedBeginnerCourse(3);
    EnterLobby();
    NewbieLessonManager& course = NewbieLessonManager::Instance();
    // Completing L0 also unlocks L1, so the three cards below are expected open, closed and locked
    // in that order.
    course.CompleteLesson("L0");
    course.currentLessonId = "L0";  // the lesson just left
    // The lobby comes back after the lesson: the page is built again.
    h.LoadScene("Lobby");
    auto* newbie = Show<UINewbiePage>();
    ASSERT_TRUE(h.WaitFor([&] { return newbie->newbieItems.size() == 3; }));
    h.Frames(3);
    EXPECT_TRUE(Showing(newbie->newbieItems[0]->giftOpenImage.get()));
    EXPECT_TRUE(Showing(newbie->newbieItems[1]->giftCloseImage.get()));
    EXPECT_TRUE(Showing(newbie->newbieItems[2]->lockerImage.get()));
    // The lesson just left wins over the first unlocked one, so the row stands on L0 although L1
    // is now open. The page then clears currentLessonId, which is why the next showing centres L1.
    EXPECT_EQ(newbie->currentPageIndex, 0);
    EXPECT_EQ(course.currentLessonId, "");
    // Shown later, the first unlocked lesson is centred.
    UIPageManager::Instance().ClosePage();
    Show<UINewbiePage>();
    h.Frames(3);
    EXPECT_EQ(newbie->currentPageIndex, 1);
}

TEST_F(CoursePagesTest, TheInteractiveListUnlocksTheFirstLessonAndGoesOnAfterIt) {
    EnterLobby();
    auto* list = Show<UIInteractiveLessonListPage>();
    ASSERT_TRUE(fixtures::RunFramesUntil(
        h, [&] { return list->scrollView && list->scrollView->cells.size() == 4; }));
    h.Frames(3);
    auto& cells = list->scrollView->cells;
    EXPECT_EQ(list->status->text, UIInteractiveLessonListPage::OFFLINE);
    EXPECT_EQ(list->context().SelectedIndex, 0);
    EXPECT_EQ(cells[0]->state, LessonState::Unlocked);
    // All four channels are zero, so the mask is invisible; the locked cards' 0.4 applies to the
    // alpha too and dims them.
    EXPECT_EQ(cells[0]->lockerMask->color, glm::vec4(0.0f));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(cells[i]->state, LessonState::Locked);
        EXPECT_EQ(cells[i]->lockerMask->color, glm::vec4(0.4f));
    }
    EXPECT_TRUE(cells[0]->previewImage->sprite);

    // Offline, a lesson not yet downloaded says so and the card stays enterable.
    h.Tap(*cells[0]->gameObject());
    ASSERT_TRUE(h.RunUntil([&] {
        return AlertSaying(lessons::InteractiveLessonDownloadController::NO_LESSON_SERVER);
    }));
    h.Frames(12);
    h.Tap(*AlertSaying(lessons::InteractiveLessonDownloadController::NO_LESSON_SERVER)
               ->confirmButton->gameObject());
    // The card must accept clicks again once the alert is confirmed, as the taps below use the
    // same card.
    EXPECT_FALSE(cells[0]->isClicking);

    // Downloaded already: two taps start the lesson once.
    std::filesystem::create_directories(PathHelper::InteractiveLessonPath() + "interactive_01");
    // The folder made above is empty; its existence is enough for the lesson to count as
    // downloaded.
    h.Tap(*cells[0]->gameObject());
    h.Tap(*cells[0]->gameObject());
    // Declared outside the wait so the page found there stays available for the rest of the test.
    UIInteractiveLessonPage* lessonPage = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            lessonPage = UIPageManager::Instance().GetPage<UIInteractiveLessonPage>();
            return lessonPage && lessonPage->isActive();
        },
        600));
    h.Frames(30);
    // A lesson started twice would leave two alerts here, and so would the offline alert had it
    // not closed.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<KButtonAlert>().size(), 1u);  // one video step
    EXPECT_EQ(list->playingLesson(), "interactive_01");

    // The lesson's end (its video steps watched): the reward panel, then the
    // row with the next lesson.
    engine::Destroy(engine::GameObject::FindObjectOfType<KButtonAlert>()->gameObject());
    h.Frame();
    list->LessonFinished();
    engine::Transform* panel = lessonPage->transform()->Find("PresentPanel(Clone)");
    // If no child bears the clone's name, the last child is taken, as the one most recently added.
    if (!panel)
        panel = lessonPage->transform()->GetChild(lessonPage->transform()->childCount() - 1);
    ASSERT_TRUE(panel && panel->Find("Button"));
    h.RunFor(4.0);
    h.Tap(*panel->Find("Button")->gameObject());
    EXPECT_FALSE(lessonPage->isActive());
    ASSERT_TRUE(h.RunUntil([&] { return list->context().SelectedIndex == 1; }, 300));
    EXPECT_EQ(cells[0]->state, LessonState::Completed);
    EXPECT_EQ(cells[1]->state, LessonState::Unlocked);
    // The manager's record must move on as well as the cards, or a rebuilt page would return to
    // the finished lesson.
    EXPECT_EQ(lessons::LessonManager::GetInstance()->GetCurrentLesson(
                  lessons::LessonType::Interactive, cells[0]->packageId),
              "interactive_02");
}

TEST_F(CoursePagesTest, ARebuiltListListensOnceAndAMissingCurrentLessonFallsBack) {
    EnterLobby();
    auto* list = Show<UIInteractiveLessonListPage>();
    // Captures list by reference, so after the reload the same condition watches the new page.
    auto ready = [&] { return list->scrollView && list->scrollView->cells.size() == 4; };
    ASSERT_TRUE(fixtures::RunFramesUntil(h, ready));
    // The learner finished the first lesson; the current one is no longer offered.
    const std::string package = list->scrollView->cells[0]->packageId;
    auto* manager = lessons::LessonManager::GetInstance();
    manager->LessonCompleted(lessons::LessonType::Interactive, package, "interactive_01");
    // Set after LessonCompleted, so that "withdrawn" is the value left standing when the data is
    // saved.
    manager->SetCurrentLesson(lessons::LessonType::Interactive, package, "withdrawn");
    UserManager::GetInstance()->Save();

    // Back in the lobby after a lesson: the page is built again.
    h.LoadScene("Lobby");
    list = Show<UIInteractiveLessonListPage>();
    ASSERT_TRUE(fixtures::RunFramesUntil(h, ready));
    h.Frames(3);
    EXPECT_TRUE(h.LogContains("\"withdrawn\" is not in the catalogue"));
    EXPECT_EQ(list->context().SelectedIndex, 1);  // the first lesson not yet done
    EXPECT_EQ(list->scrollView->cells[1]->state, LessonState::Unlocked);

    // One listener however often the page was built: each refresh reads the data once.
    std::filesystem::remove(PathHelper::UserDataPath() + UserManager::USER_DATA_FILE);
    // With the user data file gone, each attempt to read it logs one line, so counting lines
    // counts reads. A listener left from the first page would make it two.
    h.ClearLog();
    lessons::EventHandler::GetInstance().lessonSelected.Send({1});
    size_t reads = 0;
    for (const auto& line : h.log())
        if (line.text.find("cannot be read again") != std::string::npos) ++reads;
    EXPECT_EQ(reads, 1u);
}

TEST_F(CoursePagesTest, AnUnreadableCatalogueIsSaidOnThePage) {
    // The JSON stops after a key, so parsing fails. It is written before the lobby is entered, so
    // the page meets it on its first load.
    engine::WriteFileAtomically(
        PathHelper::InteractiveLessonConfigPath() + "InteractiveLessonConfig.json", "[{\"index\":");
    EnterLobby();
    auto* list = Show<UIInteractiveLessonListPage>();
    ASSERT_TRUE(h.RunUntil([&] {
        return list->status && list->status->text == UIInteractiveLessonListPage::CATALOGUE_FAILED;
    }));
    EXPECT_TRUE(list->scrollView->cells.empty());
}

TEST_F(CoursePagesTest, TheMainPageLeadsToTheSettingsTheTemplatesAndTheCourse) {
    SeedBeginnerCourse(2);
    EnterLobby();
    auto* menu = Show<UIMainPage>();
    ASSERT_TRUE(h.WaitFor([&] { return UserManager::GetInstance()->userData != nullptr; }));
    h.Frames(2);
    h.Tap(On(*menu, "SettingBtn"));
    EXPECT_TRUE(UIPageManager::Instance().GetPage<UISettingPage>()->isActive());
    UIPageManager::Instance().ClosePage();
    h.Tap(On(*menu, "ModeContent/SubjectBtn"));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] {
        auto* newbie = UIPageManager::Instance().GetPage<UINewbiePage>();
        return newbie && newbie->isActive();
    }));
    UIPageManager::Instance().ClosePage();
    h.Tap(On(*menu, "ModeContent/CreationBtn"));
    auto* templates = UIPageManager::Instance().GetPage<UITemplatePage>();
    ASSERT_TRUE(templates && templates->isActive());
    // Two archives are still to be unpacked. The click below comes before any further frame runs,
    // so it is refused with a log line.
    EXPECT_EQ(templates->needLoadTemplateCount, 2);
    // Before the archives are unpacked nothing opens.
    templates->OnClickItem(0);
    EXPECT_TRUE(h.LogContains(UITemplatePage::TEMPLATE_UNFINISHED));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return templates->needLoadTemplateCount == 0; }));
    for (const auto& [title, id] : templates->templatesName)
        EXPECT_TRUE(std::filesystem::exists(PathHelper::TemplateProjectRootPath() + id + "/" + id +
                                            ".qup"));
    h.Tap(*templates->itemGrid->transform().GetChild(1)->gameObject());
    // The fixture's "IDE" scene raises creationVisits, so exactly 1 means the tap opened the
    // creation scene once.
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return creationVisits == 1; }));
    h.Frames(3);
    // The sky identifies the project opened: it must be that of the second tile, child 1 of the
    // grid.
    EXPECT_EQ(store().GetCurrentProject().scenesInfo[0].skyboxName, "Sunset");
}

TEST_F(CoursePagesTest, TheTemplateGridSpacingFollowsTheScreen) {
    // The spacing is 68 at a width of 1920 and scales in proportion: 960 gives 34, and 980 gives
    // 34.7, rounded to 35 where truncation would give 34.
    EXPECT_EQ(UITemplatePage::GridSpacingX(1920), 68);
    EXPECT_EQ(UITemplatePage::GridSpacingX(960), 34);
    EXPECT_EQ(UITemplatePage::GridSpacingX(980), 35);
}

TEST_F(CoursePagesTest, TheStartPageKeepsItsDialogHiddenWhenTheServerDoesNotAnswer) {
    EnterLobby();
    auto* start = Show<UIStartPage>();
    ASSERT_TRUE(start->dialog);
    // The page itself shows nothing when the request fails, so the wait watches the log; only then
    // does a hidden dialog prove anything.
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return h.LogContains("message:"); }));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "text:"));
    EXPECT_FALSE(start->dialog->gameObject()->activeSelf());
}

}  // namespace
