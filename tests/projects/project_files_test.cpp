/*
 * Saves, loads and damages project files and the project list on a real disk. A load that cannot
 * make sense of a file gives nothing and moves the file to a set-aside name in the same folder, so
 * its text is kept; HoldsFileOfItsOwn does not count such copies. The last test forks a child that
 * rewrites both files through engine::WriteFileAtomically until it is killed, while the parent
 * checks that whole versions remain. It compares against texts made beforehand by ProjectFileText
 * and ProjectListText.
 */
#include "projects/project_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/files/file_util.h"
#include "engine/testing/harness.h"
#include "model/projects/qup_json.h"
#include "tests/projects/data_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace Zorvat::Def;

// Sorted because directory_iterator gives entries in no fixed order. It does not go into
// subfolders.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProjectFiles, SaveAndLoadTheProjectAndTheList) {
    engine::test::Harness h;
    fixtures::TempDir dir;
    QupProjectInfo info;
    info.id = "p";
    info.scenesInfo.push_back({"s", "", {std::make_shared<ActorInfo>()}, "Sky", "Ground"});
    ASSERT_TRUE(projects::SaveProjectFile(dir.path() / "p.qup", info));
    // The loaded project holds actor objects of its own, so equality has to compare what the
    // pointers lead to.
    EXPECT_EQ(projects::LoadProjectFile(dir.path() / "p.qup"), info);
    ListSerialization<QupPreviewInfo> list({{"p", "n", "", "", "", ""}});
    ASSERT_TRUE(projects::SaveProjectList(dir.path() / "project_list.json", list));
    EXPECT_EQ(projects::LoadProjectList(dir.path() / "project_list.json")->ToList(), list.ToList());
    EXPECT_FALSE(projects::LoadProjectFile(dir.path() / "missing.qup"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "missing.qup"));
}

TEST(ProjectFiles, EveryDamagedCopyIsSetAsideAndKept) {
    engine::test::Harness h;
    fixtures::TempDir dir;
    const fs::path file = dir.path() / "p.qup";
    // Three kinds of damage follow: text that breaks off, valid JSON that is no object, and a
    // number that cannot be held.
    dir.Write("p.qup", "{\"id\":");
    EXPECT_FALSE(projects::LoadProjectFile(file));
    dir.Write("p.qup", "[1,2]");
    EXPECT_FALSE(projects::LoadProjectFile(file));
    dir.Write("p.qup", "{\"id\":\"p\",\"n\":1e400}");  // beyond a double
    EXPECT_FALSE(projects::LoadProjectFile(file));
    const auto names = FilesIn(dir.path());
    // The three loads can fall within one second, the finest unit in a name such as the one used
    // in the next test, so three files mean that no copy replaced another.
    ASSERT_EQ(names.size(), 3u);
    for (const auto& name : names) EXPECT_TRUE(projects::IsSetAsideName(name)) << name;
    std::set<std::string> contents;
    for (const auto& name : names) contents.insert(*engine::ReadTextFile(dir.path() / name));
    EXPECT_EQ(contents, (std::set<std::string>{"{\"id\":", "[1,2]", "{\"id\":\"p\",\"n\":1e400}"}));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "p.qup is damaged"));
}

TEST(ProjectFiles, AFolderOfOnlySetAsideCopiesHoldsNoFileOfItsOwn) {
    fixtures::TempDir dir;
    EXPECT_FALSE(projects::HoldsFileOfItsOwn(dir.path()));
    dir.Write("sub/file.txt", "not in the folder itself");
    dir.Write("UserData.json.damaged-20260101T000000Z", "x");
    EXPECT_FALSE(projects::HoldsFileOfItsOwn(dir.path()));
    dir.Write("other.txt", "x");
    EXPECT_TRUE(projects::HoldsFileOfItsOwn(dir.path()));
}

// Two versions of a project and of the list, large enough that a kill often
// lands inside a write.
struct Versions {
    // Index 0 is the version on disk before the first trial, index 1 the other one.
    std::string project[2];
    std::string list[2];
};

Versions MakeVersions() {
    Versions v;
    for (int i = 0; i < 2; ++i) {
        QupProjectInfo info;
        info.id = "version-" + std::to_string(i);
        SceneInfo scene;
        // The versions differ in length as well as in letters: 400 actors against 700 here, 2000
        // list entries against 3000 below. A short text written over the start of a long one would
        // therefore match neither.
        for (int a = 0; a < 400 + 300 * i; ++a) {
            auto actor = std::make_shared<ActorInfo>();
            actor->name = std::to_string(a);
            actor->blockEvents = std::string(200, static_cast<char>('a' + i));
            scene.actors.push_back(actor);
        }
        info.scenesInfo.push_back(scene);
        v.project[i] = projects::ProjectFileText(info);
        std::vector<QupPreviewInfo> entries(
            2000 + 1000 * i, QupPreviewInfo{"id", "name" + std::to_string(i), "", "", "", ""});
        v.list[i] = projects::ProjectListText(ListSerialization<QupPreviewInfo>(entries));
    }
    return v;
}

// Kills a process that saves both files over and over at a random moment, 200
// times: each file must then hold one whole version, and the temporary files
// the kills left must be the only ones the next start clears.
TEST(ProjectFiles, AWriterKilledAtAnyMomentLeavesEveryFileOldOrNew) {
    engine::test::Harness h;
    fixtures::DataFolder data;
    const fs::path project = data.path() / "Data/Projects/p/p.qup";
    const fs::path list = data.path() / "Data/project_list.json";
    const Versions v = MakeVersions();
    // Written before the first fork, so a child killed before it finishes any write still leaves a
    // whole version to find.
    ASSERT_TRUE(engine::WriteFileAtomically(project, v.project[0]));
    ASSERT_TRUE(engine::WriteFileAtomically(list, v.list[0]));

    // The fixed seed repeats the same delays of 0 to 4000 microseconds on each run; where a kill
    // lands still depends on the scheduler.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> micros(0, 4000);
    int changed = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the test's checks. It
            // starts at n = 1 and so with version 1, since version 0 is already there; n = 2
            // writes version 0 again.
            for (int n = 1;; ++n) {
                engine::WriteFileAtomically(project, v.project[n % 2]);
                engine::WriteFileAtomically(list, v.list[n % 2]);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The wait has ended, so nobody writes while the files are read. A child that had exited
        // by itself fails here.
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto p = engine::ReadTextFile(project);
        const auto l = engine::ReadTextFile(list);
        ASSERT_TRUE(p && (*p == v.project[0] || *p == v.project[1]))
            << "torn project, trial " << trial;
        // Each file is judged alone: a kill between the two writes may leave a new project beside
        // an old list.
        ASSERT_TRUE(l && (*l == v.list[0] || *l == v.list[1])) << "torn list, trial " << trial;
        // Counts the trials that ended with version 1 in the project file. At 0 the test would
        // have shown nothing, as no finished write would ever have been seen.
        changed += *p == v.project[1];
    }
    EXPECT_GT(changed, 0) << "the writer never got a save done";

    const std::string mark(engine::kTemporaryFileMark);
    auto leftovers = [&] {
        int count = 0;
        for (auto& e : fs::recursive_directory_iterator(data.path()))
            count += e.path().filename().string().find(mark) != std::string::npos;
        return count;
    };
    // The number varies from run to run and may be 0; what counts is that the cleanup reports the
    // same number.
    const int left = leftovers();
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(data.path()), left);
    EXPECT_EQ(leftovers(), 0);
    EXPECT_TRUE(fs::exists(project));
    EXPECT_TRUE(fs::exists(list));
}

}  // namespace
