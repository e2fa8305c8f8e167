// A save of a five-scene project killed at random moments, 200 times: after
// every kill the project file, each scene's preview and the list read whole,
// and the next start opens every project.
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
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

// How a child of the trials ended: killed, or done with its work in the
// processor time that took.
struct ChildEnd {
    bool killed = false;
    std::chrono::nanoseconds cpu{0};
};

std::chrono::nanoseconds ProcessorTime(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The processor time this thread has spent.
std::chrono::nanoseconds ThreadTime() { return ProcessorTime(CLOCK_THREAD_CPUTIME_ID); }

// Forks a child that does `work`, killed once the work has spent killAfter of
// processor time (never without it), and waits for its end. The moment is
// counted on the work's own processor clock, so a kill lands at the same
// point of the work however busy the machine is: a moment on the wall clock,
// on a loaded machine, passes while the child waits for a processor or for
// the disk, and the kills all come before the work's end. A watching thread in
// the child reads that clock, as the kernel's own processor timers fire only
// at its ticks, coarser than a whole save. Null when no child could be made.
template <class Work>
std::optional<ChildEnd> RunChild(Work work, std::optional<std::chrono::nanoseconds> killAfter) {
    int done[2];
    if (::pipe(done) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(done[0]);
        if (killAfter) {
            clockid_t worker;
            if (::pthread_getcpuclockid(::pthread_self(), &worker) != 0) ::_exit(2);
            std::thread([worker, at = *killAfter] {
                while (ProcessorTime(worker) < at)  // a spin would slow the work it times
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                ::kill(::getpid(), SIGKILL);
            }).detach();
        }
        work();
        const long long took = ThreadTime().count();
        (void)!::write(done[1], &took, sizeof took);
        ::_exit(0);
    }
    ::close(done[1]);
    if (child < 0) {
        ::close(done[0]);
        return std::nullopt;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    long long took = 0;
    const bool reported = ::read(done[0], &took, sizeof took) == sizeof took;
    ::close(done[0]);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd{true, {}};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reported) return std::nullopt;
    return ChildEnd{false, std::chrono::nanoseconds(took)};
}

// Kill moments in microseconds, from the start of a child's work to `times`
// the processor time the work took whole, and half a millisecond.
std::uniform_int_distribution<long> KillMoments(std::chrono::nanoseconds work, int times) {
    return std::uniform_int_distribution<long>(
        0, std::chrono::duration_cast<std::chrono::microseconds>(work * times).count() + 500);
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
    const auto start = ThreadTime();
    ASSERT_TRUE(store().Save());
    auto moment = KillMoments(ThreadTime() - start, 3);

    std::mt19937 random(20261229);
    int saved = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const auto end = RunChild(
            [&] {
                for (float step = 0.1f;; step += 0.1f) {
                    for (const auto& [id, scene] : controller->allKScenes)
                        for (const auto& entry : scene->allKActor)
                            entry.actor->transform().SetPosition({step, 0.0f, 1.0f});
                    PaintPreviews(*controller, static_cast<uint8_t>(step * 10));
                    store().Save();
                }
            },
            std::chrono::microseconds(moment(random)));
        ASSERT_TRUE(end && end->killed) << trial;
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
    auto firstSave = [&] { store().Save(); };  // from the working copy
    // What the list names after a child's end, each entry whole.
    auto listed = [&](int trial) {
        auto list = engine::ReadTextFile(PathHelper::ProjectPreviewPath());
        EXPECT_TRUE(list) << trial;
        const auto entries = projects::ParseProjectList(list.value_or("")).target;
        for (const auto& entry : entries) {
            auto text = engine::ReadTextFile(ProjectFile(entry.id));
            EXPECT_TRUE(text) << entry.id << ", trial " << trial;
            projects::ParseProjectFile(text.value_or(""));  // throws when torn
            EXPECT_TRUE(TextureTool::LoadTexture(PathHelper::ProjectRootPath() + entry.icon, {}))
                << trial;
        }
        return entries;
    };
    // Back to before the first save, as a kill before it had left it: the
    // list without the new project, the working copy a finished save emptied
    // as the parent has it.
    auto unsave = [&](const std::vector<Zorvat::Def::QupPreviewInfo>& entries) {
        if (entries.size() == 3u) {
            EXPECT_TRUE(projects::SaveProjectList(
                PathHelper::ProjectPreviewPath(),
                Zorvat::Def::ListSerialization<Zorvat::Def::QupPreviewInfo>(
                    {entries[0], entries[1]})));
        }
        if (!fs::exists(PathHelper::TempProjectPath() + id + ".qup")) {
            fs::copy(PathHelper::TemplateProjectPath(kEmptyTemplate) + kEmptyTemplate + ".qup",
                     PathHelper::TempProjectPath() + id + ".qup");
        }
    };

    // A first save left whole, for the time it takes.
    const auto whole = RunChild(firstSave, std::nullopt);
    ASSERT_TRUE(whole && !whole->killed);
    const auto afterWhole = listed(-1);
    ASSERT_EQ(afterWhole.size(), 3u) << "a whole first save lists the project";
    unsave(afterWhole);

    std::mt19937 random(1229);
    auto moment = KillMoments(whole->cpu, 2);
    int finished = 0;
    for (int trial = 0; trial < 100; ++trial) {
        ASSERT_TRUE(RunChild(firstSave, std::chrono::microseconds(moment(random)))) << trial;
        const auto entries = listed(trial);
        finished += entries.size() == 3u;
        unsave(entries);
        if (HasFailure()) return;
    }
    EXPECT_GT(finished, 0) << "no first save was ever finished";
    engine::RemoveLeftoverTemporaryFiles(data.path());
    store().LoadLocalInfos();
    for (const auto& entry : store().GetPreviewList()) {
        OpenCreationScreen();
        EXPECT_TRUE(store().LoadProject(entry.id)) << entry.id << "\n" << Log();
    }
}

}  // namespace
