/*
 * Walks one actor's block tree a step at a time, with an explicit stack of levels in place of
 * recursion. Each RunStep reports the previous block as stopped, advances the top level, and
 * either pops that level when it is finished or starts one block by kind: a loop pushes its
 * children, a then block sends an action, and the rest call the behaviour registered for their
 * type. Numbered records beside the tree keep what earlier starts looked up.
 */
#include "runtime/runner.h"

#include <charconv>

#include "engine/core/log.h"
#include "runtime/runtime_context.h"

namespace HeartMember {
namespace {
const std::vector<BlockData> noBlocks;

const std::vector<BlockData>& ChildrenOf(const BlockData& block) {
    return block.childBlocks ? *block.childBlocks : noBlocks;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

// Gives no value for blank text, trailing characters or overflow: " +3 " gives 3 and "-2" gives
// -2, but "3x" stops short of the end and fails.
std::optional<int> ParseLoopCount(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return std::nullopt;  // "+-1"
    }
    int value = 0;
    auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (begin == end || error != std::errc{} || stop != text.data() + end) return std::nullopt;
    return value;
}

Runner::Runner(RuntimeContext& context, std::string entityId, HeartStruct::BlockList compiledBlock)
    : context(context),
      tasks(context.heartTaskManager),
      tables(context.tables),
      compiledBlock(std::move(compiledBlock)),
      entityId(std::move(entityId)) {
    // The member, not the parameter of the same name, which has been moved from.
    Number(this->compiledBlock);
    Reset();
}

// Reserves a list's records together before descending, so siblings stay adjacent: for A and B,
// with A holding a1 and a2, A and B get 0 and 1, a1 and a2 get 2 and 3.
std::size_t Runner::Number(const HeartStruct::BlockList& blocks) {
    const std::size_t first = numbered.size();
    numbered.resize(first + blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].childBlocks) {
            const std::size_t firstChild = Number(*blocks[i].childBlocks);
            numbered[first + i].firstChild = firstChild;
        }
    }
    return first;
}

// Inlined: every block start sets it twice.
[[gnu::always_inline]] inline void Runner::SetCurrentBlock(const CompiledEnumerator* level) {
    currentBlock = level ? level->Current() : nullptr;
    if (!currentBlock) return;
    currentNumber = level->first + static_cast<std::size_t>(level->position);
    currentCount = numbered[currentNumber].blockingCount;
}

void Runner::Reset() {
    SetCurrentBlock(nullptr);
    compiledStack.clear();
    compiledStack.push_back({&compiledBlock, -1, 1, 0});
}

bool Runner::RunStep() {
    if (compiledStack.empty()) return false;
    auto& bus = context.eventBus;
    if (currentBlock) {
        // A loop block is still current one step after it started, so its stop is reported before
        // its first child starts, not after its last.
        bus.stepStop.Send({*currentBlock, entityId});
        SetCurrentBlock(nullptr);
    }
    // Advanced where it stands (StepCode may push a level above it). The end
    // of every level costs a step of its own.
    if (!CheckCouldStepCodeAndMove(compiledStack.back())) {
        compiledStack.pop_back();
        return true;
    }
    SetCurrentBlock(&compiledStack.back());

    const BlockData& block = *currentBlock;
    RuntimeData::StartingBlock starting(context.runtimeData, block.id);
    StepCode();
    // Sent after the block's code has run, because only then is the life time its behaviour stated
    // known.
    bus.stepStart.Send({block, entityId, starting.TakeExpectedLifeTime()});
    return true;
}

// Inlined into RunStep, its one caller, as is RunDomainFunction into it: a
// call less at each block start.
[[gnu::always_inline]] inline void Runner::StepCode() {
    if (!currentBlock) return;
    const BlockData& block = *currentBlock;
    if (!ShouldRun(block)) return;
    switch (block.kind) {
        case BlockKind::SURROUNDING:
            RunLoop(block);
            break;
        case BlockKind::THEN:
            RunThen(block);
            break;
        default:
            RunDomainFunction(block);
            break;
    }
}

// The pointers lead into the tables held by hooks and behaviours; once those are replaced, records
// with an older foundIn must be looked up again before use.
Runner::Numbered& Runner::FindEntriesAgain(Numbered& record) {
    if (tablesSeen != tables.generation()) {
        hooks = tables.shouldRunDict();
        behaviours = tables.functionDict();
        tablesSeen = tables.generation();
    }
    const std::string& type = currentBlock->type;
    auto hook = hooks->find(type);
    record.hook = hook == hooks->end() ? nullptr : &hook->second;
    auto behaviour = behaviours->find(type);
    record.behaviour = behaviour == behaviours->end() ? nullptr : &behaviour->second;
    record.foundIn = tablesSeen;
    return record;
}

void Runner::RunLoop(const BlockData& block) {
    engine::Log::Info("run loop");
    std::optional<int> loopTimes;
    if (!block.blockParams.empty()) loopTimes = ParseLoopCount(block.blockParams.At("NUM"));
    compiledStack.push_back(
        {&ChildrenOf(block), -1, loopTimes, numbered[currentNumber].firstChild});
}

void Runner::RunThen(const BlockData& block) {
    engine::Log::Info("run then");
    const std::string& target = block.blockParams.At("target");
    auto& manager = context.runtimeManager;
    // Lock and block data are in place before the action goes out, so its handler can find both.
    HeartTaskHandle lock = manager.GenerateThreadLock(block.id, entityId);
    context.runtimeData.SetThenBlockData(block.id, block);
    manager.SendAction(HeartStruct::HeartAction(
        target, block.id, ParamMap{{"eventType", BlockKindName(BlockKind::THEN)}}, lock));
}

[[gnu::always_inline]] inline void Runner::RunDomainFunction(const BlockData& block) {
    // Found again: the should-run hook may have installed other tables.
    Numbered& record = FindEntries();
    if (!record.behaviour) return;
    auto& manager = context.runtimeManager;
    // Made in place from the behaviour's answer, with the block named while it runs.
    std::optional<BlockAwaitable> pending = [&] {
        const HeartTaskManager::StartingBlock starting(tasks, block.id, currentCount);
        return (*record.behaviour)(block.blockParams, block.id, entityId, manager);
    }();
    // Keeps the count if the behaviour's tasks caused it to be found, which saves later starts of
    // this block a look-up until the manager is cleared.
    record.blockingCount = currentCount;
    if (!pending) return;
    // Taken before whenDone is called, so work that completes at once already has a lock to stop.
    HeartTaskHandle lock = manager.GenerateThreadLock(block.id, entityId);
    if (pending->whenDone) pending->whenDone([lock] { lock.stop(); });
}

}  // namespace HeartMember
