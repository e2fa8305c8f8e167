// The project list page as a child uses it: the first start's projects, pages
// of six, snapping, delete mode with undo, opening and making projects.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/file_util.h"
#include "framework/ui/k_alert.h"
#include "tests/screens/lobby_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace lobby_testing;
using Zorvat::Common::ProjectOperation;

// Takes the list page through whole visits: EnterLobby brings it up, Part and Tile find what to
// tap, and the outcome is read from the page's fields, from store() and from the files under the
// data directory. Tests that need a certain number of projects call SaveProjects before
// EnterLobby; the others use the two default projects. Opening or making a project leads to the
// creation scene, which is awaited through `controller` and counted in creationVisits.
class ProjectListPageTest : public LobbyFixture {};

TEST_F(ProjectListPageTest, TheFirstStartUnpacksTheDefaultProjectsAndTheEmptyTemplate) {
    // Another page's template: the list page unpacks its own beside it.
    const std::string other =
        PathHelper::TemplateProjectRootPath() + "bd3abac9-bf3e-445e-b3cd-86ed9682c603";
    // It has to exist before the lobby starts: a page that took an existing template folder as a
    // sign of finished unpacking would skip its own and fail the emptyTemplate check below.
    fs::create_directories(other);
    EnterLobby();
    EXPECT_TRUE(fs::is_directory(other));
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"海边唱歌", "公园散步"}));  // newest first
    ASSERT_TRUE(Tile("3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f")->icon->sprite);
    EXPECT_TRUE(fs::is_directory(PathHelper::TemplateProjectRootPath() +
                                 page()->templateRes["emptyTemplate"]));
    EXPECT_FALSE(Shown(Part("EmptyElement")));
    EXPECT_TRUE(Shown(Part("DeleteMode/DeleteBtn")));
    EXPECT_FALSE(Shown(Part("DeleteMode/ConfirmBtn")));
    EXPECT_FALSE(Shown(*topBar()->closeBtn->gameObject()));  // nothing to go back to
    // No account server: no dialog, and the projects can be used.
    EXPECT_FALSE(Shown(Part("ProtocolDialog")));
    EXPECT_FALSE(Shown(Part("Wrapper")));

    // A second start finds the same list and unpacks nothing.
    h.LoadScene("IDE");
    EnterLobby();
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"海边唱歌", "公园散步"}));
}

TEST_F(ProjectListPageTest, ProjectsLieSixAPageInTwoRowsUpToTheLimit) {
    struct Case {
        int projects;
        int pages;
        int firstRowOfLast;  // tiles in the first row of the last page
        bool addable;
    };
    // Pages are the count divided by six, rounded up, and a row holds three tiles. With 47
    // projects, seven full pages take 42 and the eighth holds five, three of them in its first
    // row; 48 fill all eight pages, and then no project can be added.
    const Case cases[] = {
        {0, 0, 0, true}, {6, 1, 3, true}, {7, 2, 1, true}, {47, 8, 3, true}, {48, 8, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projects);
        SaveProjects(c.projects);
        EnterLobby();
        EXPECT_EQ(page()->pageCount, c.pages);
        EXPECT_EQ(page()->indexItems.size(), static_cast<size_t>(c.pages));
        EXPECT_EQ(page()->projectsPageItems.size(), static_cast<size_t>(c.pages));
        const auto& values = page()->projectsScrollRect->listPageValue;
        // The scroll positions run from 0 for the first page to 1 for the last. An empty list has
        // no page but still keeps one position, 0, hence the max with 1.
        EXPECT_EQ(values.size(), static_cast<size_t>(std::max(c.pages, 1)));
        EXPECT_EQ(values.front(), 0.0f);
        if (c.pages > 1) EXPECT_EQ(values.back(), 1.0f);
        // With no projects there is no last page, and back() on an empty vector is undefined.
        if (c.pages > 0) {
            auto& last = *page()->projectsPageItems.back();
            // Page objects are numbered from zero, so the last of eight is "Page7".
            EXPECT_EQ(last.gameObject()->name, "Page" + std::to_string(c.pages - 1));
            EXPECT_EQ(last.firstRow->childCount(), c.firstRowOfLast);
        }
        EXPECT_EQ(Shown(Part("EmptyElement")), c.projects == 0);
        EXPECT_EQ(Shown(Part("DeleteMode/DeleteBtn")), c.projects > 0);
        EXPECT_EQ(page()->newProjectBtn->button->interactable(), c.addable);
        h.LoadScene("IDE");  // the next case's lobby is a new visit
    }
}

TEST_F(ProjectListPageTest, ADragSnapsToThePageItEndsTowards) {
    SaveProjects(18);
    EnterLobby();
    ProjectsScrollRect& view = *page()->projectsScrollRect;
    EXPECT_EQ(page()->currentPageIndex, 0);
    engine::GameObject& viewport = Part("Projects/ScrollView/ViewPort");
    h.PressAt(viewport);
    // Eighteen projects make three pages with stops at 0, 0.5 and 1. Moving the finger left pulls
    // the next page in, so the drag aims at page 1.
    h.MoveBy({-200.0f, 0.0f}, 8);
    h.Release();
    EXPECT_EQ(page()->currentPageIndex, 1);
    // The index changes with the release, but the view still has to glide; only after some time
    // does it rest at the middle stop, 0.5.
    h.RunFor(3.0);
    EXPECT_NEAR(view.sRect->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_TRUE(page()->indexItems[1]->indexImage->color.a == 1.0f);
    EXPECT_NEAR(page()->indexItems[0]->indexImage->color.a, 0.6f, 1e-6f);

    // A drag that ends where it began goes one page back.
    h.PressAt(viewport);
    h.MoveBy({30.0f, 0.0f}, 3);
    // The two moves cancel out, so the net distance is 0. That counts as backwards, and page 1
    // gives way to page 0.
    h.MoveBy({-30.0f, 0.0f}, 3);
    h.Release();
    EXPECT_EQ(page()->currentPageIndex, 0);
}

TEST_F(ProjectListPageTest, RemovalsWaitForConfirmAndTheLatestFiveCanBeUndone) {
    SaveProjects(8);
    EnterLobby();
    // This copy is compared after the seven removals, to show that hiding tiles leaves the stored
    // list as it was.
    const auto before = store().GetPreviewList();
    h.Tap(Part("DeleteMode/DeleteBtn"));
    EXPECT_TRUE(page()->deleteMode());
    EXPECT_TRUE(Shown(Part("DeleteMode/ConfirmBtn")));
    EXPECT_FALSE(topBar()->gameObject->activeSelf());
    EXPECT_FALSE(Shown(Part("NewProjectBtn")));

    std::vector<std::string> removed;
    for (int i = 0; i < 7; ++i) {
        // Removed tiles are hidden but stay in projectItems, so index i keeps meaning the same
        // tile while the loop removes others.
        ProjectItem* tile = page()->projectItems[i].get();
        removed.push_back(tile->id);
        if (i == 6) {  // the last tile lies on the second page
            // Tiles 0 to 5 fill the first page; the frame after SetIndex lets the second page come
            // into view before the tap.
            page()->projectsScrollRect->SetIndex(1);
            h.Frame();
        }
        h.Tap(*tile->deleteBtn->gameObject());
        EXPECT_FALSE(tile->gameObject()->activeSelf()) << i;
    }
    EXPECT_EQ(store().GetPreviewList(), before);  // nothing has left storage
    for (const auto& id : removed) EXPECT_TRUE(fs::exists(PathHelper::ProjectPath(id)));

    engine::GameObject& revoke = Part("DeleteMode/RevokeBtn");
    // Undo works from the latest removal backwards: five taps bring back removed[6] down to
    // removed[2]. The two oldest have dropped out of the history, so the button goes dead although
    // two tiles are still hidden.
    for (int i = 0; i < 5; ++i) h.Tap(revoke);
    EXPECT_FALSE(revoke.GetComponent<UIButton>()->interactable());
    for (int i = 2; i < 7; ++i) EXPECT_TRUE(Tile(removed[i])->gameObject()->activeSelf()) << i;
    EXPECT_FALSE(Tile(removed[0])->gameObject()->activeSelf());
    EXPECT_EQ(page()->currentPageIndex, 0);  // glided back to the undone tile's page

    h.Tap(Part("DeleteMode/ConfirmBtn"));
    EXPECT_FALSE(page()->deleteMode());
    EXPECT_TRUE(topBar()->gameObject->activeSelf());
    // Only the two removals that were not undone are carried out: 8 - 2 = 6.
    EXPECT_EQ(store().GetPreviewList().size(), 6u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(store().previewHandler.Find(removed[i]), nullptr);
        EXPECT_FALSE(fs::exists(data.path() / "Data/Projects" / removed[i]));
    }
    // The page gets two frames to bring its tiles in line with the shorter list.
    h.Frames(2);
    EXPECT_EQ(page()->projectItems.size(), 6u);
    // Reading the list again from its file shows that the removal was saved and not only made in
    // memory.
    EXPECT_EQ(projects::LoadProjectList(PathHelper::ProjectPreviewPath())->target.size(), 6u);
}

TEST_F(ProjectListPageTest, ATileOpensItsProjectInTheCreationSceneOnce) {
    EnterLobby();
    const std::string park = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
    engine::GameObject& open = *Tile(park)->openProjectBtn->gameObject();
    h.Tap(open);
    // The second tap comes while the first one's opening is under way and must not start another
    // visit.
    h.Tap(open);
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return controller.has_value(); })) << Log();
    // A second visit would have these extra frames to show up in creationVisits.
    h.Frames(2);
    EXPECT_EQ(creationVisits, 1);
    // Save together with the tile's own id means that the project is edited in place; a new
    // project gets SaveAs and a fresh id instead.
    EXPECT_EQ(store().projectOperation, ProjectOperation::Save);
    EXPECT_EQ(store().GetNewProjectId(), park);
    EXPECT_EQ(controller->allKScenes.size(), 1u);
    ASSERT_TRUE(controller->GetCurrentKScene());
}

TEST_F(ProjectListPageTest, TheNewProjectButtonStartsFromTheEmptyTemplate) {
    EnterLobby();
    h.Tap(Part("NewProjectBtn"));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return controller.has_value(); })) << Log();
    h.Frames(2);
    EXPECT_EQ(store().projectOperation, ProjectOperation::SaveAs);
    // The new id is already set, yet the list has no preview under it: starting a project does not
    // by itself add it to the list.
    EXPECT_EQ(store().previewHandler.Find(store().GetNewProjectId()), nullptr);
    EXPECT_EQ(controller->allKScenes.size(), 1u);
}

TEST_F(ProjectListPageTest, TheNewProjectButtonWaitsForThePackagedProjects) {
    h.LoadScene("Lobby");  // the packages are still being read
    ASSERT_TRUE(page());
    // Calling the handler directly keeps the click at this early moment. It is refused with a
    // logged error, and five frames later no creation scene has been visited.
    page()->OnClickItem();
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, UIProjectListPage::TEMPLATE_UNFINISHED));
    h.Frames(5);
    EXPECT_EQ(creationVisits, 0);
}

TEST_F(ProjectListPageTest, ADamagedProjectBringsTheLobbyBackAndTouchesNothing) {
    EnterLobby();
    const std::string park = "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f";
    const fs::path file = data.path() / "Data/Projects" / park / (park + ".qup");
    // The text is valid JSON, but scenesInfo is a number, so the damage lies in the content and
    // not in the syntax.
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("{\"scenesInfo\":7}")));
    h.Tap(*Tile(park)->openProjectBtn->gameObject());
    // Both waits are needed, in this order. The lobby is still up right after the tap, with no
    // controller and the list ready, so the second condition alone could be met before the
    // creation scene was ever entered.
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return creationVisits == 1; }));
    ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return !controller && ListReady(); }));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "cannot be opened"));
    // The file must be unchanged to the letter: a failed opening may not save anything over it.
    EXPECT_EQ(engine::ReadTextFile(file), "{\"scenesInfo\":7}");
    EXPECT_EQ(store().GetPreviewList().size(), 2u);
    h.Frames(3);
    EXPECT_EQ(TileNames().size(), 2u);
    // The child is told, in the lobby.
    auto* alert = engine::GameObject::FindObjectOfType<KButtonAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->contentText->text, UIProjectListPage::OPEN_FAILED);
}

}  // namespace
