// A save of a five-scene project killed at random moments, 200 times: after
// every kill the project file, each scene's preview and the list read whole,
// and the next start opens every project.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "model/projects/qup_json.h"
#include "projects/project_files.h"
#include "projects/texture_tool.h"
#include "stage/scene/k_scene.h"
#include "tests/projects/store_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace store_testing;
using Zorvat::Def::ActorInfo;
using Zorvat::Def::QupProjectInfo;

constexpr int kScenes = 5;
constexpr int kActorsPerScene = 6;

// The trials' stage pictures are made on the CPU, never drawn: a process that
// has drawn cannot fork a child that draws (the software driver's threads stay
// behind in the parent), and a drawing context for each killed child would
// cost more than the trial. Without a stage layout a save keeps each scene's
// picture, and these are new ones, so every save writes every preview anew.
void PaintPreviews(stage_testing::FakeGameController& controller, uint8_t shade) {
    controller.stageLayout.reset();
    for (const auto& [id, scene] : controller.allKScenes) {
        auto picture = std::make_shared<engine::Texture2D>(64, 40);
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                picture->SetPixel(x, y, {shade, 90, 40, 255});
        scene->preview = std::move(picture);
    }
}

// Forks a child that does `work` and is then killed by the caller. The child
// is returned once it has begun, so a kill's moment is counted from the work's
// start, not from a fork that a busy machine makes slow.
template <class Work>
pid_t StartChild(Work work) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char started = 1;
        (void)!::write(ready[1], &started, 1);
        work();
        ::_exit(0);
    }
    ::close(ready[1]);
    char started = 0;
    (void)!::read(ready[0], &started, 1);
    ::close(ready[0]);
    return child;
}

class SaveKillTrial : public StoreFixture {
  public:
    // The park project made into five scenes of six actors each.
    void MakeBigProject() {
        auto info = projects::LoadProjectFile(ProjectFile(kPark));
        ASSERT_TRUE(info);
        const auto scene = info->scenesInfo[0];
        const ActorInfo actor = *scene.actors[0];
        info->scenesInfo.clear();
        for (int s = 0; s < kScenes; ++s) {
            auto copy = scene;
            copy.name = "scene-" + std::to_string(s);
            copy.actors.clear();
            for (int a = 0; a < kActorsPerScene; ++a) {
                auto one = std::make_shared<ActorInfo>(actor);
                one->name = copy.name + "-actor-" + std::to_string(a);
                one->position = {a * 0.5f, 0.0f, s * 0.5f};
                copy.actors.push_back(one);
            }
            copy.defaultActorID = copy.actors[0]->name;
            info->scenesInfo.push_back(copy);
        }
        info->defaultSceneID = "scene-0";
        ASSERT_TRUE(projects::SaveProjectFile(ProjectFile(kPark), *info));
    }

    // Everything the kill may have cut reads whole.
    void ExpectWhole(int trial) {
        auto text = engine::ReadTextFile(ProjectFile(kPark));
        ASSERT_TRUE(text) << trial;
        const QupProjectInfo info = projects::ParseProjectFile(*text);  // throws when torn
        ASSERT_EQ(info.scenesInfo.size(), static_cast<size_t>(kScenes)) << trial;
        for (const auto& scene : info.scenesInfo) {
            ASSERT_EQ(scene.actors.size(), static_cast<size_t>(kActorsPerScene)) << trial;
            ASSERT_TRUE(TextureTool::LoadTexture(PathHelper::ProjectPreviewPath(scene.name), {}))
                << "torn preview of " << scene.name << ", trial " << trial;
        }
        auto list = engine::ReadTextFile(PathHelper::ProjectPreviewPath());
        ASSERT_TRUE(list) << trial;
        const auto entries = projects::ParseProjectList(*list).target;
        ASSERT_EQ(entries.size(), 2u) << trial;
        for (const auto& entry : entries)
            ASSERT_TRUE(fs::exists(PathHelper::ProjectRootPath() + entry.icon)) << trial;
    }
};

TEST_F(SaveKillTrial, ASaveKilledAtAnyMomentLeavesEveryFileWholeAndEveryProjectOpens) {
    MakeBigProject();
    ASSERT_TRUE(store().LoadProject(kPark));
    PaintPreviews(*controller, 0);
    ASSERT_TRUE(store().Save());    // every scene has its preview from here on
    PaintPreviews(*controller, 1);  // a save as the child's: every preview new
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store().Save());
    const auto saveTime = std::chrono::steady_clock::now() - start;

    std::mt19937 random(20261229);
    std::uniform_int_distribution<long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 3).count() + 500);
    int saved = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const pid_t child = StartChild([&] {
            for (float step = 0.1f;; step += 0.1f) {
                for (const auto& [id, scene] : controller->allKScenes)
                    for (const auto& entry : scene->allKActor)
                        entry.actor->transform().SetPosition({step, 0.0f, 1.0f});
                PaintPreviews(*controller, static_cast<uint8_t>(step * 10));
                store().Save();
            }
        });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ExpectWhole(trial);
        const auto text = engine::ReadTextFile(ProjectFile(kPark));
        saved += text->find("\"x\":0.1") != std::string::npos;
    }
    EXPECT_GT(saved, 0) << "no save was ever finished";

    // The next start: the temporaries of the cut writes go, and every project opens.
    engine::RemoveLeftoverTemporaryFiles(data.path());
    for (const auto& entry : Snapshot(Data()))
        EXPECT_EQ(entry.first.find(".damaged-"), std::string::npos) << entry.first;
    for (const std::string& id : {kPark, kBeach}) {
        OpenCreationScreen();
        EXPECT_TRUE(store().LoadProject(id)) << id << "\n" << Log();
    }
}

// The first save of a new project killed at random moments: the list names the
// new project only once its folder and file are whole, and every listed
// project opens.
TEST_F(SaveKillTrial, AFirstSaveKilledAtAnyMomentListsTheProjectOnlyWhole) {
    ASSERT_TRUE(store().LoadTemplateProject(kEmptyTemplate));
    PaintPreviews(*controller, 0);
    const std::string id = store().GetNewProjectId();
    std::mt19937 random(1229);
    std::uniform_int_distribution<long> moment(0, 20000);
    int listed = 0;
    for (int trial = 0; trial < 100; ++trial) {
        const pid_t child = StartChild([&] {
            store().Save();  // the first save, from the working copy
            ::pause();
        });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        auto list = engine::ReadTextFile(PathHelper::ProjectPreviewPath());
        ASSERT_TRUE(list) << trial;
        const auto entries = projects::ParseProjectList(*list).target;
        for (const auto& entry : entries) {
            auto text = engine::ReadTextFile(ProjectFile(entry.id));
            ASSERT_TRUE(text) << entry.id << ", trial " << trial;
            projects::ParseProjectFile(*text);  // throws when torn
            ASSERT_TRUE(TextureTool::LoadTexture(PathHelper::ProjectRootPath() + entry.icon, {}))
                << trial;
        }
        if (entries.size() == 3u) {
            ++listed;
            // The next trial starts from a list without it, as a kill before it had.
            ASSERT_TRUE(projects::SaveProjectList(
                PathHelper::ProjectPreviewPath(),
                Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo>(
                    {entries[0], entries[1]})));
        }
        // The working copy a finished save emptied, back as the parent has it.
        if (!fs::exists(PathHelper::TempProjectPath() + id + ".qup")) {
            fs::copy(PathHelper::TemplateProjectPath(kEmptyTemplate) + kEmptyTemplate + ".qup",
                     PathHelper::TempProjectPath() + id + ".qup");
        }
    }
    EXPECT_GT(listed, 0) << "no first save was ever finished";
    engine::RemoveLeftoverTemporaryFiles(data.path());
    store().LoadLocalInfos();
    for (const auto& entry : store().GetPreviewList()) {
        OpenCreationScreen();
        EXPECT_TRUE(store().LoadProject(entry.id)) << entry.id << "\n" << Log();
    }
}

}  // namespace
