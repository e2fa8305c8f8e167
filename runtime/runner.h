#pragma once
// Walks one script's block list, one level per loop being run, starting at
// most one block per step and reporting every start and pass on the bus.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/heart_structs.h"
#include "runtime/heart_task_manager.h"

namespace HeartMember {

// One level of a runner: a block list and the position in it.
struct CompiledEnumerator {
    const HeartStruct::BlockList* compiledBlock = nullptr;  // owned by the runner
    std::ptrdiff_t position = -1;  // -1 before the first block, size() past the end
    std::optional<int> loopTimes;  // passes still to run; none = endless
    std::size_t first = 0;         // the runner's number of the list's first block

    // The block under the position, or null.
    const BlockData* Current() const;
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
    static bool CheckCouldStepCodeAndMove(CompiledEnumerator& level);

    // The block last started and not yet passed, or null.
    const BlockData* GetCurrentBlock() const { return currentBlock; }
    // Whether blocking tasks of the current block are alive.
    bool IsWaiting();
    const std::string& GetEntityId() const { return entityId; }

  private:
    std::size_t Number(const HeartStruct::BlockList& blocks);
    void SetCurrentBlock(const CompiledEnumerator* level);
    void StepCode();
    bool ShouldRun(const BlockData& block) const;
    void RunLoop(const BlockData& block);
    void RunThen(const BlockData& block);
    void RunDomainFunction(const BlockData& block);

    RuntimeContext& context;
    std::vector<CompiledEnumerator> compiledStack;  // back = innermost level
    HeartStruct::BlockList compiledBlock;           // without the event block
    std::string entityId;
    const BlockData* currentBlock = nullptr;
    std::size_t currentNumber = 0;
    // By the number of each block of the script, counting the blocks of a
    // list one after another: where its count of blocking tasks was found,
    // and the number of its first child.
    std::vector<BlockingCount> blockingCounts;
    std::vector<std::size_t> firstChild;
};

// A loop count as typed: a decimal integer, blanks around it and a leading sign
// allowed. None for anything else, which makes the loop endless.
std::optional<int> ParseLoopCount(const std::string& text);

}  // namespace HeartMember
