// Saving and restoring the programs of a large story in their stored XML form:
// 30 actors with 4 programs of 30 blocks each, written as one file and read back.
// The Raw pair writes and reads the same bytes with plain file I/O; the goal is
// that the XML form costs at most five times as much.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/editor/xml_helper.h"

namespace {

using Codec = XmlHelper<std::vector<KEvent>>;
constexpr int ACTORS = 30, PROGRAMS = 4, BLOCKS = 30;

std::vector<KEvent> ActorPrograms(int actor) {
    std::vector<KEvent> programs;
    for (int program = 0; program < PROGRAMS; ++program) {
        std::vector<BlockData> blocks{
            BlockData{"", BlockKind::EVENT, "onEnterScene", false, {}, std::nullopt}};
        for (int block = 1; block < BLOCKS; ++block) {
            ParamMap params{{"TARGET", "(1.5, 0.0, " + std::to_string(block) + ".0)"}};
            blocks.push_back(BlockData{"", BlockKind::COMMON, "goTo", false, params, {{}}});
        }
        // Every block its own GUID, as in a saved story.
        programs.push_back(
            KEvent(KEventType::onEnterScene, std::nullopt, blocks, 0.5f * actor).Clone(true));
    }
    return programs;
}

std::vector<std::vector<KEvent>> Story() {
    std::vector<std::vector<KEvent>> story;
    for (int actor = 0; actor < ACTORS; ++actor) story.push_back(ActorPrograms(actor));
    return story;
}

std::filesystem::path FilePath() {
    return std::filesystem::temp_directory_path() /
           ("storystage-bench-" + std::to_string(::getpid()) + ".xml");
}

// One text per actor, each behind its length, as one file.
std::string Joined(const std::vector<std::vector<KEvent>>& story) {
    std::string file;
    for (const auto& programs : story) {
        const std::string text = Codec::Serialize(programs);
        file += std::to_string(text.size());
        file += '\n';
        file += text;
    }
    return file;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_SaveStoryPrograms(benchmark::State& state) {
    const auto story = Story();
    const auto path = FilePath();
    for (auto _ : state) Write(path, Joined(story));
    std::filesystem::remove(path);
}

void BM_RestoreStoryPrograms(benchmark::State& state) {
    const auto path = FilePath();
    Write(path, Joined(Story()));
    for (auto _ : state) {
        const std::string file = Read(path);
        std::vector<std::vector<KEvent>> story;
        for (std::size_t at = 0; at < file.size();) {
            const std::size_t line = file.find('\n', at);
            const std::size_t size = std::stoul(file.substr(at, line - at));
            story.push_back(Codec::DeSerializer(std::string_view(file).substr(line + 1, size)));
            at = line + 1 + size;
        }
        benchmark::DoNotOptimize(story);
    }
    std::filesystem::remove(path);
}

void BM_SaveStoryProgramsRaw(benchmark::State& state) {
    const std::string bytes = Joined(Story());
    const auto path = FilePath();
    for (auto _ : state) Write(path, bytes);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
    std::filesystem::remove(path);
}

void BM_RestoreStoryProgramsRaw(benchmark::State& state) {
    const auto path = FilePath();
    Write(path, Joined(Story()));
    for (auto _ : state) benchmark::DoNotOptimize(Read(path));
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SaveStoryPrograms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStoryProgramsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreStoryPrograms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreStoryProgramsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
