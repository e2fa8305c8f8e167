// The navigation of a full stage: 20 x 20 units with 30 standing actors as
// carving obstacles. One path query from corner to corner (the goal: well under
// 50 microseconds), and one step of 30 agents walking across it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_world.h"

namespace {

// Thirty actor-sized posts spread over the stage, none on the walkers' ends.
void Stage(engine::NavWorld& world) {
    engine::NavGeometry ground;
    ground.AddGround({0, 0, 0}, 20, 20);
    world.Build(ground);
    for (int i = 0; i < 30; ++i) {
        engine::NavObstacleShape post;
        post.center = {-7.5f + 3.0f * (i % 6), 0.0f, -6.0f + 3.0f * (i / 6) + (i % 2) * 0.8f};
        post.radius = 0.3f;
        post.height = 1.2f;
        world.AddObstacle(post);
    }
}

void BM_PathQueryAcrossStage(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    engine::NavWorld world;
    Stage(world);
    engine::NavPath path;
    for (auto _ : state) {
        world.CalculatePath({-9.0f, 0, -9.0f}, {9.0f, 0, 9.0f}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathQueryAcrossStage)->Unit(benchmark::kMicrosecond);

void BM_StepOfThirtyWalkers(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    engine::NavWorld world;
    Stage(world);
    struct Walker {
        engine::NavHandle agent;
        glm::vec3 ends[2];
        int heading = 1;
    };
    std::vector<Walker> walkers;
    engine::NavAgentSettings settings;
    settings.speed = 1.7f;
    settings.stoppingDistance = 0.15f;
    for (int i = 0; i < 30; ++i) {
        float z = -9.0f + 0.6f * i;
        Walker w{world.AddAgent({-9.0f, 0, z}, settings), {{-9.0f, 0, z}, {9.0f, 0, -z}}};
        world.SetDestination(w.agent, w.ends[1]);
        walkers.push_back(w);
    }
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        for (Walker& w : walkers) {
            if (world.Agent(w.agent).remainingDistance > settings.stoppingDistance) continue;
            w.heading = 1 - w.heading;  // walk back the other way
            world.SetDestination(w.agent, w.ends[w.heading]);
        }
    }
}
BENCHMARK(BM_StepOfThirtyWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
