#pragma once
// The run status and the per-run tables that behaviours and runners share.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/editor/block_data.h"
#include "runtime/run_status.h"

namespace HeartMember {

class RuntimeData {
  public:
    RuntimeData() = default;
    // A start's guard points at the data it was made on.
    RuntimeData(const RuntimeData&) = delete;
    RuntimeData& operator=(const RuntimeData&) = delete;

    // The current runtime context's run data.
    static RuntimeData& GetInstance();

    bool GetIsRunning() const { return runStatus == RunStatus::RUNNING; }
    bool GetIsDebugging() const { return runStatus == RunStatus::DEBUGGING; }
    RunStatus GetRunStatus() const { return runStatus; }
    void SetRunStatus(RunStatus status) { runStatus = status; }

    // A second value for one block logs an error and throws DuplicateKeyError;
    // the first value stays. Inline for the starting block's first value.
    void SetExpectedLifeTime(const std::string& blockId, float seconds) {
        if (StartingBlock* starting = StartOf(blockId); starting && !starting->seconds_) {
            starting->seconds_ = seconds;
        } else {
            AddExpectedLifeTime(blockId, seconds);
        }
    }
    // 0 when none was set.
    float GetExpectedLifeTime(const std::string& blockId) const {
        if (const StartingBlock* starting = StartOf(blockId))
            return starting->seconds_.value_or(0.0f);
        const auto* found = FindExpectedLifeTime(blockId);
        return found ? found->second : 0.0f;
    }
    void RemoveExpectedLifeTime(const std::string& blockId);

    // Names the block that a runner is starting while the guard lives. A
    // behaviour states its block's life time during the start, at nearly
    // every start of a busy story: the value is kept in the guard, which the
    // runner reads once its behaviour has run, with no copy of the id and no
    // search. What is left unread goes with the guard, so a block that fails
    // leaves nothing for its next start (in a loop) to find.
    class StartingBlock {
      public:
        StartingBlock(RuntimeData& data, const std::string& blockId)
            : data_(data), blockId_(blockId), outer_(data.starting_) {
            if (!data.expectedLifeTimeDict.empty()) TakeStatedBefore();
            data.starting_ = this;
        }
        ~StartingBlock() { data_.starting_ = outer_; }
        StartingBlock(const StartingBlock&) = delete;
        StartingBlock& operator=(const StartingBlock&) = delete;

        // The value stated, 0 when none; read once.
        float TakeExpectedLifeTime() {
            return std::exchange(seconds_, std::nullopt).value_or(0.0f);
        }

      private:
        friend class RuntimeData;
        // A value stated for the block before its start is its start's.
        void TakeStatedBefore();

        RuntimeData& data_;
        const std::string& blockId_;
        std::optional<float> seconds_;
        StartingBlock* outer_;
    };

    // An id already stored keeps its block.
    void SetThenBlockData(const std::string& blockId, const BlockData& blockData);
    // Throws std::out_of_range for an id not stored.
    const BlockData& GetThenBlockData(const std::string& blockId) const;
    void RemoveThenBlockData(const std::string& blockId);

    // Status STOPPED, both tables emptied.
    void Clear();

    void SetDebugEntity(std::string entity) { debugEntity = std::move(entity); }
    const std::string& GetDebugEntity() const { return debugEntity; }

  private:
    // Any value but the starting block's first.
    void AddExpectedLifeTime(const std::string& blockId, float seconds);
    // The guard of the block being started under that id, innermost first
    // (a start may tick another runner), or null. Inline: a behaviour asks it
    // at nearly every block start, mostly with its own block's id, whose
    // address settles it.
    StartingBlock* StartOf(const std::string& blockId) const {
        for (StartingBlock* starting = starting_; starting; starting = starting->outer_) {
            if (&blockId == &starting->blockId_ || blockId == starting->blockId_) return starting;
        }
        return nullptr;
    }

    using LifeTimeEntry = std::pair<std::string, float>;
    // The table holds the values stated for blocks that are not starting:
    // none or a handful at most, so a flat list is the quickest map.
    const LifeTimeEntry* FindExpectedLifeTime(const std::string& blockId) const {
        for (const auto& entry : expectedLifeTimeDict) {
            if (entry.first == blockId) return &entry;
        }
        return nullptr;
    }
    LifeTimeEntry* FindExpectedLifeTime(const std::string& blockId) {
        return const_cast<LifeTimeEntry*>(std::as_const(*this).FindExpectedLifeTime(blockId));
    }
    // Removes the entry, which is in the table.
    void Erase(LifeTimeEntry* entry) {
        if (entry != &expectedLifeTimeDict.back()) *entry = std::move(expectedLifeTimeDict.back());
        expectedLifeTimeDict.pop_back();
    }

    RunStatus runStatus = RunStatus::STOPPED;
    std::unordered_map<std::string, BlockData> thenBlockData;
    std::vector<LifeTimeEntry> expectedLifeTimeDict;
    StartingBlock* starting_ = nullptr;  // the innermost, while a runner starts a block
    std::string debugEntity;             // empty = none
};

}  // namespace HeartMember
