#pragma once
// Walks one script's block list, one level per loop being run, starting at
// most one block per step and reporting every start and pass on the bus.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/heart_structs.h"
#include "runtime/heart_task_manager.h"
#include "runtime/register.h"

namespace HeartMember {

// One level of a runner: a block list and the position in it.
struct CompiledEnumerator {
    const HeartStruct::BlockList* compiledBlock = nullptr;  // owned by the runner
    std::ptrdiff_t position = -1;  // -1 before the first block, size() past the end
    std::optional<int> loopTimes;  // passes still to run; none = endless
    std::size_t first = 0;         // the runner's number of the list's first block

    // The block under the position, or null. Compared as addresses: the
    // list's size would cost a division at every block start.
    const BlockData* Current() const {
        if (position < 0) return nullptr;
        const BlockData* block = compiledBlock->data() + position;
        return block < std::to_address(compiledBlock->end()) ? block : nullptr;
    }
};

class RuntimeContext;

class Runner {
  public:
    Runner(RuntimeContext& context, std::string entityId, HeartStruct::BlockList compiledBlock);
    // Levels point into the runner's own block list.
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Back to before the first block.
    void Reset();
    // Passes the current block and starts the next one; false once no level is left.
    bool RunStep();
    // Moves the level one block on, into its next pass where it has one.
    // Inline: every block start moves a level.
    static bool CheckCouldStepCodeAndMove(CompiledEnumerator& level) {
        if (level.loopTimes && *level.loopTimes <= 0) return false;
        ++level.position;
        if (level.Current()) return true;
        if (level.loopTimes) --*level.loopTimes;
        if (level.loopTimes && *level.loopTimes <= 0) return false;
        level.position = 0;
        return level.Current() != nullptr;
    }

    // The block last started and not yet passed, or null.
    const BlockData* GetCurrentBlock() const { return currentBlock; }
    // Whether blocking tasks of the current block are alive.
    // Inline: every busy actor asks it on every tick.
    bool IsWaiting() {
        if (!currentBlock) return false;
        if (tasks.IsBlocking(currentBlock->id, currentCount)) return true;
        numbered[currentNumber].blockingCount = currentCount;  // may have been found anew
        return false;
    }
    // Where the count that IsWaiting last found is.
    const BlockingCount& WaitingOn() const { return currentCount; }
    const std::string& GetEntityId() const { return entityId; }

  private:
    // What the runner finds once for each block of its script, by the block's
    // number (counting the blocks of a list one after another).
    struct Numbered {
        BlockingCount blockingCount;  // where the block's count of blocking tasks is
        std::size_t firstChild = 0;   // the number of its first child
        // Its should-run hook and behaviour (null: none) in the tables seen
        // when `foundIn` was the tables' generation.
        uint64_t foundIn = UINT64_MAX;
        const ShouldRunHandle* hook = nullptr;
        const DomainFunction* behaviour = nullptr;
    };

    std::size_t Number(const HeartStruct::BlockList& blocks);
    void SetCurrentBlock(const CompiledEnumerator* level);
    // The current block's record, with its hook and behaviour found in the
    // tables now installed.
    Numbered& FindEntries() {
        Numbered& record = numbered[currentNumber];
        // Found in the tables installed now: those are the ones held.
        return record.foundIn == tables.generation() ? record : FindEntriesAgain(record);
    }
    Numbered& FindEntriesAgain(Numbered& record);
    void StepCode();
    // `block` is the current block. Inline: every block start asks it, and
    // most blocks have no hook.
    bool ShouldRun(const BlockData& block) {
        const ShouldRunHandle* hook = FindEntries().hook;
        return !hook || (*hook)(block.blockParams, block.id, entityId);
    }
    void RunLoop(const BlockData& block);
    void RunThen(const BlockData& block);
    void RunDomainFunction(const BlockData& block);

    RuntimeContext& context;
    HeartTaskManager& tasks;                        // the context's
    const Register& tables;                         // the context's
    std::vector<CompiledEnumerator> compiledStack;  // back = innermost level
    HeartStruct::BlockList compiledBlock;           // without the event block
    std::string entityId;
    const BlockData* currentBlock = nullptr;
    std::size_t currentNumber = 0;
    // A copy of the current block's record's, at hand for the waiting test of
    // every tick; the record gets it back when it may have been found anew.
    BlockingCount currentCount;
    std::vector<Numbered> numbered;
    // The tables the records' entries were found in, held so that a behaviour
    // that installs other tables during its own call is not freed under itself.
    uint64_t tablesSeen = UINT64_MAX;
    std::shared_ptr<const ShouldRunTable> hooks;
    std::shared_ptr<const DomainFunctionTable> behaviours;
};

// A loop count as typed: a decimal integer, blanks around it and a leading sign
// allowed. None for anything else, which makes the loop endless.
std::optional<int> ParseLoopCount(const std::string& text);

}  // namespace HeartMember
