// Saving and restoring a large scene: 30 actors (a third each of the character,
// sprite and prop templates) with 4 programs of 30 blocks each. Save takes the
// actors' records (programs as XML) and writes their texts as one file;
// restore reads that file and brings the actors back into a fresh scene,
// templates and carrier links included. The Raw pair writes and reads the same
// bytes with plain file I/O (one write, one read of the whole file); the goal is
// at most five times Raw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "model/editor/xml_helper.h"
#include "stage/scene/k_scene.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"

namespace {

using Zorvat::Def::ActorInfo;
// BLOCKS counts the event block too, so a full scene holds 30 x 4 x 30 = 3600 blocks.
constexpr int ACTORS = 30, PROGRAMS = 4, BLOCKS = 30;

std::vector<KEvent> ActorPrograms() {
    std::vector<KEvent> programs;
    for (int program = 0; program < PROGRAMS; ++program) {
        std::vector<BlockData> blocks{
            BlockData{"", BlockKind::EVENT, "onEnterScene", false, {}, std::nullopt}};
        // Starts at 1 because the event block already fills the first place: 29 goTo blocks follow
        // it, each with its own z, so block 7 aims at (1.5, 0.0, 7.0).
        for (int block = 1; block < BLOCKS; ++block)
            blocks.push_back(BlockData{"",
                                       BlockKind::COMMON,
                                       "goTo",
                                       false,
                                       {{"TARGET", "(1.5, 0.0, " + std::to_string(block) + ".0)"}},
                                       {{}}});
        programs.push_back(KEvent(KEventType::onEnterScene, std::nullopt, blocks, 0).Clone(true));
    }
    return programs;
}

struct Stage {
    engine::Engine engine;
    Stage() {
        engine::Log::SetConsoleOutput(false);
        engine.scenes().Register("IDE", [](engine::Scene&) {});
        // The load is asynchronous, so frames are run until it reports done; only then is the
        // stage set up.
        auto op = engine.scenes().LoadSceneAsync("IDE");
        while (!op->isDone()) engine.Frame(1.0 / 60.0);
        stage_testing::SetUpStage();
    }

    // The pool is assigned by hand here because callers pass GetKActorPool() to their controller
    // straight after this returns.
    static KScene* NewScene(const std::string& id) {
        engine::GameObject* object = engine::GameObject::Create(id);
        engine::GameObject* pool = engine::GameObject::Create("KActorPool");
        pool->transform().SetParent(&object->transform(), false);
        KScene* scene = object->AddComponent<KScene>();
        scene->kActorPool = pool;
        return scene;
    }
};

// Fills the scene with actors on a grid six wide, x from -3 to 2 and z from -2 to 2. Actor 13, for
// instance, is a Bird (13 % 3 = 1) at x = 1 - 3 = -2, z = 2 - 2 = 0. The same id goes to the
// controller and the scene's map. Returns the scene it was given, so that calls can be chained.
KScene* FullScene(stage_testing::FakeGameController& controller, KScene* scene) {
    const char* kinds[] = {"KBody", "Bird", "Box"};
    for (int i = 0; i < ACTORS; ++i) {
        const std::string id = engine::NewGuid();
        KActor* actor = controller.AddKActor(kinds[i % 3], id, "", {i % 6 - 3.0f, 0, i / 6 - 2.0f},
                                             glm::vec3(1), glm::quat(1, 0, 0, 0));
        actor->eventsData = ActorPrograms();
        scene->allKActor.Set(id, actor);
    }
    return scene;
}

// The process id keeps two runs at once from writing to the same file. Cases within one run share
// the path, and each removes the file when it ends.
std::filesystem::path FilePath() {
    return std::filesystem::temp_directory_path() /
           ("storystage-scene-bench-" + std::to_string(::getpid()));
}

// The records as one file: each text behind its length.
std::string Joined(const std::vector<ActorInfo>& records) {
    // Only a reservation, to avoid regrowing the string: 32 spare bytes a record cover three
    // length lines of up to nine digits each.
    std::size_t size = 0;
    for (const ActorInfo& record : records)
        size += record.name.size() + record.resName.size() + record.blockEvents.size() + 32;
    std::string file;
    file.reserve(size);
    for (const ActorInfo& record : records) {
        // Split reads the texts back in this same order, so the two must change together.
        for (const std::string* text : {&record.name, &record.resName, &record.blockEvents}) {
            file += std::to_string(text->size());
            file += '\n';
            file += *text;
        }
    }
    return file;
}

// Expects exactly the layout Joined writes. Lengths rather than separators bound the texts, so a
// text may itself contain newlines. For "4\nBird" the newline is at 1 and the size is 4, so the
// text starts at 2 and the next length at 6. An empty file gives no records.
std::vector<ActorInfo> Split(const std::string& file) {
    std::vector<ActorInfo> records;
    std::size_t at = 0;
    auto next = [&] {
        const std::size_t line = file.find('\n', at);
        const std::size_t size = std::stoul(file.substr(at, line - at));
        at = line + 1 + size;
        return file.substr(line + 1, size);
    };
    while (at < file.size()) {
        ActorInfo record;
        record.name = next();
        record.resName = next();
        record.blockEvents = next();
        // The file carries no scale; one is what FullScene gave its actors.
        record.scale = glm::vec3(1);
        records.push_back(std::move(record));
    }
    return records;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, within the
    // timed part. Opening it truncates what an earlier round wrote.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Sized up front so that a single read fills it; file_size throws if the file is missing.
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

void BM_SaveScene(benchmark::State& state) {
    Stage stage;
    KScene* scene = Stage::NewScene("scene");
    stage_testing::FakeGameController controller(scene->GetKActorPool());
    FullScene(controller, scene);
    const auto path = FilePath();
    // The scene is built once, outside the loop; collecting the records, joining them and writing
    // the file are all timed.
    for (auto _ : state) Write(path, Joined(scene->GetAllActorsInfo()));
    std::filesystem::remove(path);
}

void BM_RestoreScene(benchmark::State& state) {
    Stage stage;
    const auto path = FilePath();
    {
        KScene* scene = Stage::NewScene("scene");
        stage_testing::FakeGameController controller(scene->GetKActorPool());
        Write(path, Joined(FullScene(controller, scene)->GetAllActorsInfo()));
        // The source scene goes before the timed loop starts, while its controller still exists.
        engine::DestroyImmediate(scene->gameObject());
    }
    for (auto _ : state) {
        KScene* scene = Stage::NewScene("restored");
        stage_testing::FakeGameController controller(scene->GetKActorPool());
        scene->LoadActors(Split(Read(path)));
        state.PauseTiming();
        // Each round's scene is destroyed with the clock stopped, so restored actors do not pile
        // up. The controller is created and destroyed in timed code, since it leaves scope after
        // the clock resumes.
        engine::DestroyImmediate(scene->gameObject());
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}

void BM_SaveSceneRaw(benchmark::State& state) {
    Stage stage;
    KScene* scene = Stage::NewScene("scene");
    stage_testing::FakeGameController controller(scene->GetKActorPool());
    // Records are collected and joined once, before the loop, which leaves only the file write to
    // be timed.
    const std::string bytes = Joined(FullScene(controller, scene)->GetAllActorsInfo());
    const auto path = FilePath();
    for (auto _ : state) Write(path, bytes);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
    std::filesystem::remove(path);
}

void BM_RestoreSceneRaw(benchmark::State& state) {
    Stage stage;
    const auto path = FilePath();
    {
        KScene* scene = Stage::NewScene("scene");
        stage_testing::FakeGameController controller(scene->GetKActorPool());
        Write(path, Joined(FullScene(controller, scene)->GetAllActorsInfo()));
    }
    // Keeps the compiler from discarding a result nobody uses.
    for (auto _ : state) benchmark::DoNotOptimize(Read(path));
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSceneRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreSceneRaw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
