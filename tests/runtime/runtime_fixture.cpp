/*
 * Builds small block programs and drives a runtime through them under a clock and tick counter
 * that the tests control. Setup redirects the log and the wall clock, attaches a journal to the
 * event bus and installs stub behaviours. A test then starts a run, advances ticks or time, and
 * compares the journal lines and recorded calls with what it expects. Ticks and time are
 * independent: advancing one leaves the other alone. The log listener and clock source point back
 * into the fixture, so teardown has to withdraw them.
 */
#include "tests/runtime/runtime_fixture.h"

#include <stdexcept>

namespace runtime_test {

using namespace HeartMember;

// Leaves kind at its default; Loop() and Then() build on this and set their own kind and children
// afterwards.
BlockData Block(std::string id, std::string type, ParamMap params) {
    BlockData block;
    block.id = std::move(id);
    block.type = std::move(type);
    block.blockParams = std::move(params);
    block.childBlocks = BlockList{};
    return block;
}

// The count is passed as text: "3" gives the parameter NUM = "3", while nullopt leaves NUM out
// altogether, which is not the same as an empty value.
BlockData Loop(std::string id, std::optional<std::string> num, BlockList body) {
    BlockData block = Block(std::move(id), "loop", num ? ParamMap{{"NUM", *num}} : ParamMap{});
    block.kind = BlockKind::SURROUNDING;
    block.childBlocks = std::move(body);
    return block;
}

BlockData Then(std::string id, std::string target, BlockList body) {
    BlockData block = Block(std::move(id), "then", {{"target", std::move(target)}});
    block.kind = BlockKind::THEN;
    block.childBlocks = std::move(body);
    return block;
}

// Puts an event block in front of the given blocks; its type is the action name that starts the
// script, such as "onEnterScene". The counter is shared by the whole process, so ids are unique
// but depend on which programs were built earlier, and tests should not rely on their numbers.
BlockList Program(const std::string& eventType, BlockList blocks) {
    static int programs = 0;
    BlockData head;
    head.id = "event-" + std::to_string(++programs);
    head.kind = BlockKind::EVENT;
    head.type = eventType;
    blocks.insert(blocks.begin(), head);
    return blocks;
}

void Journal::ListenTo(EventBus& bus) {
    // The journal must already be owned by a shared_ptr, as in SetUp(); otherwise
    // shared_from_this() throws.
    auto self = shared_from_this();
    bus.run.AddListener({self, &Journal::OnRun});
    bus.debug.AddListener({self, &Journal::OnDebug});
    bus.idle.AddListener({self, &Journal::OnIdle});
    bus.stop.AddListener({self, &Journal::OnStop});
    bus.stepStart.AddListener({self, &Journal::OnStepStart});
    bus.stepStop.AddListener({self, &Journal::OnStepStop});
}

void Journal::OnStepStart(Event<HeartStruct::StepStartArgs>&,
                          const HeartStruct::StepStartArgs& args) {
    std::string line = "start " + args.currBlock.id + "@" + args.entityId;
    // Zero stands for no stated life time and is left out, so a line reads "start t@a" or "start
    // t@a expecting 2".
    if (args.expectedLifeTime != 0)
        line += " expecting " + fmt::format("{}", args.expectedLifeTime);
    Write(line);
}

void RuntimeFixture::SetUp() {
    engine::Log::SetConsoleOutput(false);
    logListener_ = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    // From here time stands still unless Advance() moves it, which keeps timed blocks independent
    // of how fast the test runs.
    engine::WallClock::SetSource([this] { return now; });
    journal = std::make_shared<Journal>(tick);
    journal->ListenTo(bus);
    InstallStubs();
}

void RuntimeFixture::TearDown() {
    // The clock source and the log listener are process-wide and capture this, so they must go
    // before the fixture is destroyed.
    engine::WallClock::SetSource({});
    engine::Log::RemoveListener(logListener_);
    engine::Log::SetConsoleOutput(true);
}

void RuntimeFixture::InstallStubs() {
    // The stubs below capture this helper by value, since they are called long after
    // InstallStubs() has returned.
    auto record = [this](const std::string& blockId, const std::string& entityId) {
        behaviourCalls.push_back(blockId + "@" + entityId);
    };
    auto timed = [this, record](bool traced) {
        return [this, record, traced](const ParamMap& params, const std::string& blockId,
                                      const std::string& entityId,
                                      RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
            record(blockId, entityId);
            // SECONDS must be present and numeric, as std::stof throws on other text. The one
            // value sets both the task's life and the expected life time reported at the block's
            // start.
            const float seconds = std::stof(params.At("SECONDS"));
            auto task = std::make_shared<HeartTask>(blockId, entityId);
            task->lifeTime = seconds;
            task->blocking = true;
            if (traced) {
                // The id is copied into each callback because the tasks call them after the
                // behaviour, and the string it was given, may be gone.
                task->onStart = [this, blockId] { journal->Write("task start " + blockId); };
                task->onTick = [this, blockId] { journal->Write("task tick " + blockId); };
                task->onEnd = [this, blockId] { journal->Write("task end " + blockId); };
            }
            runtime.GetRuntimeData().SetExpectedLifeTime(blockId, seconds);
            runtime.AddHeartTask(task);
            return std::nullopt;
        };
    };
    DomainFunctionTable table;
    table["say"] = [record](const ParamMap&, const std::string& blockId,
                            const std::string& entityId,
                            RuntimeManager&) -> std::optional<BlockAwaitable> {
        record(blockId, entityId);
        return std::nullopt;
    };
    table["wait"] = timed(false);
    table["traced"] = timed(true);
    table["hold"] = [this, record](const ParamMap&, const std::string& blockId,
                                   const std::string& entityId,
                                   RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
        record(blockId, entityId);
        auto task = std::make_shared<HeartTask>(blockId, entityId);
        task->blocking = true;
        // No life time is set, so a test ends the block through this handle. A block that starts
        // again replaces its earlier handle.
        held.insert_or_assign(blockId, runtime.AddHeartTask(task));
        return std::nullopt;
    };
    table["boom"] = [record](const ParamMap&, const std::string& blockId,
                             const std::string& entityId,
                             RuntimeManager&) -> std::optional<BlockAwaitable> {
        // Recorded before the throw, so a test can tell a behaviour that failed from one that was
        // not called.
        record(blockId, entityId);
        throw std::runtime_error("boom " + blockId);
    };
    table["push"] = [record](const ParamMap& params, const std::string& blockId,
                             const std::string& entityId,
                             RuntimeManager& runtime) -> std::optional<BlockAwaitable> {
        record(blockId, entityId);
        runtime.AddDynamicBlocks(params.At("TARGET"), {Say(params.At("BLOCK"))});
        return std::nullopt;
    };
    table["await"] = [this, record](const ParamMap&, const std::string& blockId,
                                    const std::string& entityId,
                                    RuntimeManager&) -> std::optional<BlockAwaitable> {
        record(blockId, entityId);
        return BlockAwaitable{[this, blockId](std::function<void()> completed) {
            // Keeps the completion callback under the block's id, so the test decides when the
            // awaited block finishes by calling it.
            completions[blockId] = std::move(completed);
        }};
    };
    Heart heart(context);
    heart.RegisterFunction(std::move(table));
    heart.UseShouldRunHook(
        "then", [](const ParamMap&, const std::string&, const std::string&) { return true; });
}

void RuntimeFixture::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        // Counted before the update, so what the first update reports is stamped 1 and what
        // happens before any tick is stamped 0.
        ++tick;
        manager.Update();
    }
}

void RuntimeFixture::Advance(double seconds) {
    now += std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
        std::chrono::duration<double>(seconds));
}

void RuntimeFixture::StartRun(std::vector<CompiledEntity> actors) {
    // The ids are copied first because the entities are moved into Load(). The entry actions come
    // last, in list order, since an action sent while no run is active is ignored. The group id is
    // fixed, so calling this again while scene1 is loaded throws.
    std::vector<std::string> ids;
    for (const auto& actor : actors) ids.push_back(actor.entityId);
    manager.Load(std::move(actors), "scene1");
    manager.Run();
    for (const auto& id : ids) manager.SendAction(HeartStruct::HeartAction(id, "onEnterScene"));
}

bool RuntimeFixture::Logged(const std::string& line) const {
    // Matches a complete line, not a part of one, anywhere in the log collected since SetUp().
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

}  // namespace runtime_test
