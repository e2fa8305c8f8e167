// The project store: the three ways a project opens, what a save writes and in
// which order, and what a damaged project or a failing save leaves behind.
#include "projects/qup_manager.h"

#include <gtest/gtest.h>

#include "model/projects/guid_text.h"
#include "model/projects/qup_json.h"
#include "projects/material_lib_manager.h"
#include "projects/project_files.h"
#include "stage/scene/k_scene.h"
#include "tests/projects/store_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace store_testing;
using Zorvat::Common::ProjectOperation;
using Zorvat::Def::QupProjectInfo;

// The members are public because the damage functions further down reach them through a
// QupManagerTest&, which a test's own derived class could not do with protected members.
class QupManagerTest : public StoreFixture {
  public:
    // Reads the file itself and does not ask the store, so that a check sees what was written and
    // not what the store remembers. If the read fails, the failure is recorded and the caller gets
    // an empty project.
    QupProjectInfo ReadProject(const std::string& id) {
        auto info = projects::LoadProjectFile(ProjectFile(id));
        EXPECT_TRUE(info) << id;
        return info.value_or(QupProjectInfo{});
    }
    // The default projects' file, rewritten through edit.
    template <class Edit>
    void Rewrite(const std::string& id, Edit edit) {
        // The whole file is read, changed and written back, so whatever edit leaves alone stays as
        // it was. The assertion is the reason this returns nothing.
        QupProjectInfo info = ReadProject(id);
        edit(info);
        ASSERT_TRUE(projects::SaveProjectFile(ProjectFile(id), info));
    }
    // For use once a project is open. The pointer is borrowed from the controller, which keeps the
    // actor.
    KActor* OnlyActor() {
        EXPECT_EQ(controller->actors.size(), 1u);
        return controller->actors.begin()->actor.get();
    }
};

TEST_F(QupManagerTest, ASavedProjectIsEditedInItsOwnFolderAndKeepsItsEntry) {
    // Copied out of the list, because the save changes the entry that Entry points to.
    const auto before = *Entry(kPark);
    ASSERT_TRUE(store().LoadProject(kPark)) << Log();
    EXPECT_EQ(store().projectOperation, ProjectOperation::Save);
    // Opened in place: the root is the project's own folder and not the temporary one, which is
    // still empty at the end of the save.
    EXPECT_EQ(PathHelper::currentRootPath(), PathHelper::ProjectPath(kPark));
    ASSERT_EQ(controller->allKScenes.size(), 1u);
    EXPECT_EQ(controller->GetCurrentKScene()->gameObject()->name,
              ReadProject(kPark).defaultSceneID);
    EXPECT_TRUE(controller->GetCurrentKScene()->preview);  // the packaged preview was read
    EXPECT_EQ(MaterialLibManager::Instance().GetAvatorInfo("default0")->hair, "HAIR_01");

    // These changes are made on the stage only, so the save has to collect them from the live
    // scene.
    OnlyActor()->transform().SetPosition({2.0f, 0.0f, 4.0f});
    controller->GetCurrentKScene()->LoadTerrian("Sand");
    controller->GetCurrentKScene()->LoadSkyBox("Sunset");
    h.AdvanceWallClock(3600);
    ASSERT_TRUE(store().Save());
    EXPECT_EQ(controller->programSaves, 1);
    const auto saved = ReadProject(kPark);
    EXPECT_EQ(saved.scenesInfo[0].actors[0]->position, glm::vec3(2.0f, 0.0f, 4.0f));
    EXPECT_EQ(saved.scenesInfo[0].terianName, "Sand");  // by the names they are loaded by
    EXPECT_EQ(saved.scenesInfo[0].skyboxName, "Sunset");
    EXPECT_EQ(saved.version, "v0");

    // The entry keeps what the list gave it; only the icon and the edit time move.
    const auto after = *Entry(kPark);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.version, before.version);
    EXPECT_EQ(after.createTime, before.createTime);
    EXPECT_NE(after.lastEditedTime, before.lastEditedTime);
    EXPECT_EQ(after.icon, kPark + "/ProjectsIcon/" + saved.defaultSceneID + ".png");
    auto list = projects::LoadProjectList(PathHelper::ProjectPreviewPath());
    ASSERT_TRUE(list);
    // Still two entries, read back from disk, with the edited one in its old place: the save
    // replaces an entry and does not add one.
    EXPECT_EQ(list->target.size(), 2u);
    EXPECT_EQ(list->target[0], after);
    EXPECT_TRUE(fs::is_empty(PathHelper::TempProjectPath()));

    // A second project opened in the same run keeps its own name, not the first's.
    OpenCreationScreen();
    ASSERT_TRUE(store().LoadProject(kBeach));
    ASSERT_TRUE(store().Save());
    EXPECT_EQ(Entry(kBeach)->name, "海边唱歌");
    EXPECT_EQ(Entry(kBeach)->createTime, "2024/5/2 16:40:00");
}

TEST_F(QupManagerTest, ATemplateBecomesANewProjectAtItsFirstSaveOnly) {
    ASSERT_TRUE(store().LoadTemplateProject(kEmptyTemplate));
    // The new id exists from the opening on, before anything is saved. The working copy in the
    // temporary folder already bears it, in the file's name as well, while the list still holds
    // its two packaged entries.
    const std::string id = store().GetNewProjectId();
    EXPECT_TRUE(projects::IsGuidText(id));
    EXPECT_EQ(store().projectOperation, ProjectOperation::SaveAs);
    EXPECT_EQ(store().GetCurrentProject().id, id);
    EXPECT_TRUE(fs::exists(PathHelper::TempProjectPath() + id + ".qup"));
    EXPECT_FALSE(fs::exists(PathHelper::TempProjectPath() + kEmptyTemplate + ".qup"));
    EXPECT_EQ(Entry(id), nullptr);
    EXPECT_EQ(store().GetPreviewList().size(), 2u);

    ASSERT_TRUE(store().Save());
    // The first save also changes how later ones work: the operation turns from SaveAs to Save and
    // the root moves from the temporary folder to the project's own, which is why the temporary
    // folder can be emptied.
    EXPECT_EQ(store().projectOperation, ProjectOperation::Save);
    EXPECT_EQ(PathHelper::currentRootPath(), PathHelper::ProjectPath(id));
    ASSERT_NE(Entry(id), nullptr);
    EXPECT_FALSE(Entry(id)->createTime.empty());
    EXPECT_EQ(Entry(id)->version, "v0");
    const auto saved = ReadProject(id);
    EXPECT_TRUE(fs::exists(PathHelper::ProjectRootPath() + Entry(id)->icon));
    EXPECT_EQ(saved.scenesInfo.size(), 1u);
    EXPECT_TRUE(fs::is_empty(PathHelper::TempProjectPath()));
    // The template itself is as packaged.
    EXPECT_TRUE(
        fs::exists(PathHelper::TemplateProjectPath(kEmptyTemplate) + kEmptyTemplate + ".qup"));

    ASSERT_TRUE(store().Save());
    // Two packaged entries and the new one; a store still in SaveAs could have added a fourth.
    EXPECT_EQ(store().GetPreviewList().size(), 3u);
}

TEST_F(QupManagerTest, AFirstSaveThatFailsAddsNoEntryAndCanBeDoneAgain) {
    ASSERT_TRUE(store().LoadTemplateProject(kEmptyTemplate));
    const std::string id = store().GetNewProjectId();
    // Kept as text, so that any rewriting of the list by the failed save would show, even one that
    // left its entries equal.
    const auto list = engine::ReadTextFile(PathHelper::ProjectPreviewPath());
    // A file where the project's folder must go: the copy cannot be made.
    const fs::path blocker = Data() / "Projects" / id;
    ASSERT_TRUE(engine::WriteFileAtomically(blocker, std::string("x")));
    EXPECT_FALSE(store().Save());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "is not saved"));
    EXPECT_EQ(Entry(id), nullptr);
    EXPECT_EQ(engine::ReadTextFile(PathHelper::ProjectPreviewPath()), list);
    // Staying in SaveAs is what makes the retry a first save again, with the same id and from the
    // same temporary copy.
    EXPECT_EQ(store().projectOperation, ProjectOperation::SaveAs);
    EXPECT_TRUE(fs::exists(PathHelper::TempProjectPath() + id + ".qup"));  // the work is kept

    fs::remove(blocker);
    ASSERT_TRUE(store().Save());
    EXPECT_NE(Entry(id), nullptr);
    EXPECT_EQ(store().GetPreviewList().size(), 3u);
}

TEST_F(QupManagerTest, ALessonProjectIsNeverSaved) {
    const fs::path lesson = Data() / "NewbieLessonProjects" / kPark;
    // Made first because fs::copy does not create missing parent folders.
    fs::create_directories(lesson.parent_path());
    // The lesson gets the id of a project that also exists under Projects, so a save that did
    // write would change that project and show in the snapshot.
    fs::copy(Data() / "Projects" / kPark, lesson, fs::copy_options::recursive);
    const auto before = Snapshot(Data() / "Projects");
    const auto list = engine::ReadTextFile(PathHelper::ProjectPreviewPath());

    ASSERT_TRUE(store().LoadNewbieProject(kPark));
    EXPECT_EQ(store().projectOperation, ProjectOperation::Read);
    EXPECT_EQ(PathHelper::currentRootPath(), PathHelper::TempProjectPath());
    // Having nothing to write counts as success: both calls return true.
    EXPECT_TRUE(store().Save());
    EXPECT_TRUE(store().UpdateMaterialLib({}));
    EXPECT_EQ(Snapshot(Data() / "Projects"), before);
    EXPECT_EQ(engine::ReadTextFile(PathHelper::ProjectPreviewPath()), list);
    // The working copy stays after this save, unlike after the first save of a template.
    EXPECT_TRUE(fs::exists(PathHelper::TempProjectPath() + kPark + ".qup"));
}

// Every way a project can be damaged fails its open, and leaves the project,
// its folder, the list, the stage and the store as they were.
TEST_F(QupManagerTest, ADamagedProjectFailsItsOpenAndTouchesNothing) {
    const std::string secondScene = "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a";
    // damage changes the files before the open. The last two cases leave the files alone and open
    // a bad id instead, which is why id has a default.
    struct Case {
        const char* name;
        std::function<void(QupManagerTest&)> damage;
        std::string id = kPark;
    };
    // Puts a damaged scene behind a good one. An open that built each scene as it read it would
    // already have the first on the stage when the second fails, and the check for an empty stage
    // would find it.
    auto addScene = [&](QupManagerTest& t, auto editActor) {
        t.Rewrite(kPark, [&](QupProjectInfo& info) {
            auto scene = info.scenesInfo[0];
            scene.name = secondScene;
            // Copying the scene copies only pointers to its actors. Without an actor of its own
            // here, editActor would damage the first scene too, and the case would no longer test
            // the second.
            scene.actors = {std::make_shared<Zorvat::Def::ActorInfo>(*scene.actors[0])};
            editActor(*scene.actors[0]);
            info.scenesInfo.push_back(scene);
        });
    };
    const Case cases[] = {
        {"no file", [](QupManagerTest& t) { fs::remove(t.ProjectFile(kPark)); }},
        {"not JSON",
         [](QupManagerTest& t) {
             engine::WriteFileAtomically(t.ProjectFile(kPark), std::string("{\"id\":"));
         }},
        {"a scene named as a path",
         [](QupManagerTest& t) {
             t.Rewrite(kPark, [](auto& i) { i.scenesInfo[0].name = "../x"; });
         }},
        {"a damaged program in the second scene",
         [&](QupManagerTest& t) {
             // Both tags are left open, so the program's text breaks off.
             addScene(t, [](auto& actor) { actor.blockEvents = "<ArrayOfKEvent><KEvent>"; });
         }},
        {"an actor of no template in the second scene",
         [&](QupManagerTest& t) { addScene(t, [](auto& actor) { actor.resName = "Dragon"; }); }},
        {"an id that climbs out", [](QupManagerTest&) {}, "../../UserData"},
        {"an id of no project", [](QupManagerTest&) {}, "0a0a0a0a-0000-4000-8000-000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCreationScreen();
        // Unpacking alone would not take away files that an earlier round added, so the folder is
        // removed first and then restored from the package.
        fs::remove_all(Data() / "Projects" / kPark);
        ASSERT_TRUE(ZipTool::Unpack(Package("DefaultProjects.zip"), Data()));
        c.damage(*this);
        // The log is cleared and the snapshot taken after the damage, so that neither an earlier
        // round's error nor the damage itself counts as the open's doing.
        h.ClearLog();
        const auto before = Snapshot(Data());
        EXPECT_FALSE(store().LoadProject(c.id));
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "cannot be opened"));
        EXPECT_TRUE(controller->allKScenes.empty());
        EXPECT_FALSE(controller->GetCurrentKScene());
        EXPECT_EQ(Snapshot(Data()), before);
        // A failed open must not leave a half-set store: with an operation or a root still in
        // place, a later save would have something to act on.
        EXPECT_EQ(store().projectOperation, ProjectOperation::None);
        EXPECT_FALSE(PathHelper::currentRootPath());
    }
    // The other project opens as ever.
    OpenCreationScreen();
    EXPECT_TRUE(store().LoadProject(kBeach));
}

TEST_F(QupManagerTest, ScenesAreSavedInTheirSceneListOrder) {
    Rewrite(kPark, [](QupProjectInfo& info) {
        for (const char* id :
             {"a0000000-0000-4000-8000-000000000001", "b0000000-0000-4000-8000-000000000002"}) {
            // A copy of the first scene under a new name and without actors, which brings the
            // project to three scenes.
            auto scene = info.scenesInfo[0];
            scene.name = id;
            scene.actors.clear();
            info.scenesInfo.push_back(scene);
        }
    });
    ASSERT_TRUE(store().LoadProject(kPark));
    ASSERT_EQ(controller->allKScenes.size(), 3u);
    // The child moved the scenes: indexes 2, 0, 1 in the file's order.
    std::vector<std::string> order;
    for (const auto& scene : ReadProject(kPark).scenesInfo) order.push_back(scene.name);
    // Scenes are looked up by name, so only index says where each belongs.
    controller->allKScenes[order[0]]->index = 2;
    controller->allKScenes[order[1]]->index = 0;
    controller->allKScenes[order[2]]->index = 1;
    ASSERT_TRUE(store().Save());
    const auto saved = ReadProject(kPark).scenesInfo;
    ASSERT_EQ(saved.size(), 3u);
    // Index 0 went to order[1], index 1 to order[2] and index 2 to order[0], and the file must now
    // follow that order.
    EXPECT_EQ(saved[0].name, order[1]);
    EXPECT_EQ(saved[1].name, order[2]);
    EXPECT_EQ(saved[2].name, order[0]);
    // Every saved scene needs its preview picture, not just the default one that the list shows.
    for (const auto& scene : saved)
        EXPECT_TRUE(fs::exists(PathHelper::ProjectPreviewPath(scene.name))) << scene.name;
}

TEST_F(QupManagerTest, RemovingTakesTheEntryTheFileAndTheFolderAndNothingElse) {
    // No project is open here; Remove works from the list entry alone.
    store().Remove(kPark);
    EXPECT_EQ(Entry(kPark), nullptr);
    EXPECT_FALSE(fs::exists(Data() / "Projects" / kPark));
    EXPECT_TRUE(fs::exists(ProjectFile(kBeach)));
    // Read again from disk, as the store's own list would not show whether the change was written.
    EXPECT_EQ(projects::LoadProjectList(PathHelper::ProjectPreviewPath())->target.size(), 1u);

    // An entry whose id or icon would name files outside its project only leaves the list.
    store().GetPreviewList().push_back(
        {"..", "x", "", kBeach + "/ProjectsIcon/../../x.png", "", ""});
    // Taken from the Projects folder, the id ".." leads to the data folder and "../Projects" back
    // to Projects itself, so a delete that simply joined the id to the path would take every
    // project with it.
    store().GetPreviewList().push_back({"../Projects", "y", "", "", "", ""});
    // Covers the Projects folder only, because the list file beside it may be rewritten by the
    // removals.
    const auto before = Snapshot(Data() / "Projects");
    store().Remove("..");
    store().Remove("../Projects");
    EXPECT_EQ(Snapshot(Data() / "Projects"), before);
    // One entry was left after the first removal, two were added and two removed.
    EXPECT_EQ(store().GetPreviewList().size(), 1u);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "no plain name"));
}

TEST_F(QupManagerTest, DressedCharactersJoinTheLibraryAndAreWrittenAtOnce) {
    ASSERT_TRUE(store().LoadProject(kPark));
    Zorvat::Def::MaterialLibInfo dressed;
    for (const char* name : {"c1", "c2"}) {
        auto actor = std::make_shared<Zorvat::Def::ActorBaseInfo>();
        actor->name = name;
        actor->isNewCreate = true;
        dressed.actors.push_back(actor);
    }
    ASSERT_TRUE(store().UpdateMaterialLib(dressed));
    // Read from the file with no call to Save in between. The two built-in characters keep indexes
    // 0 and 1, so the new ones follow in order at 2 and 3.
    const auto actors = ReadProject(kPark).materialLib.actors;
    ASSERT_EQ(actors.size(), 4u);
    EXPECT_EQ(actors[2]->name, "c1");
    EXPECT_EQ(actors[3]->name, "c2");
    MaterialLibManager::Instance().SetIsUsed("c1");
    // The mark set through MaterialLibManager has to show in the store's own library, where c1
    // stands at index 2.
    EXPECT_FALSE(store().GetMaterailLibInfo().actors[2]->isNewCreate);
    EXPECT_EQ(MaterialLibManager::Instance().GetAvatorInfo("nobody"), nullptr);
}

}  // namespace
