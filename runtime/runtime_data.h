#pragma once
// The run status and the per-run tables that behaviours and runners share.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/editor/block_data.h"
#include "runtime/run_status.h"

namespace HeartMember {

class RuntimeData {
  public:
    // The current runtime context's run data.
    static RuntimeData& GetInstance();

    bool GetIsRunning() const { return runStatus == RunStatus::RUNNING; }
    bool GetIsDebugging() const { return runStatus == RunStatus::DEBUGGING; }
    RunStatus GetRunStatus() const { return runStatus; }
    void SetRunStatus(RunStatus status) { runStatus = status; }

    // A second value for one block logs an error and throws DuplicateKeyError;
    // the first value stays.
    void SetExpectedLifeTime(const std::string& blockId, float seconds);
    // 0 when none was set. Both inline: every block start asks them.
    float GetExpectedLifeTime(const std::string& blockId) const {
        const auto* found = FindExpectedLifeTime(blockId);
        return found ? found->second : 0.0f;
    }
    void RemoveExpectedLifeTime(const std::string& blockId) { TakeExpectedLifeTime(blockId); }
    // The value, removed: what a block's step start reads, in one look.
    float TakeExpectedLifeTime(const std::string& blockId) {
        auto* found = FindExpectedLifeTime(blockId);
        if (!found) return 0.0f;
        const float seconds = found->second;
        if (found != &expectedLifeTimeDict.back()) *found = std::move(expectedLifeTimeDict.back());
        expectedLifeTimeDict.pop_back();
        return seconds;
    }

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
    using LifeTimeEntry = std::pair<std::string, float>;
    // The table holds a handful of entries at most, mostly none or one.
    const LifeTimeEntry* FindExpectedLifeTime(const std::string& blockId) const {
        for (const auto& entry : expectedLifeTimeDict) {
            if (entry.first == blockId) return &entry;
        }
        return nullptr;
    }
    LifeTimeEntry* FindExpectedLifeTime(const std::string& blockId) {
        return const_cast<LifeTimeEntry*>(std::as_const(*this).FindExpectedLifeTime(blockId));
    }

    RunStatus runStatus = RunStatus::STOPPED;
    std::unordered_map<std::string, BlockData> thenBlockData;
    // Held only from a behaviour's call to its block's step start, so a handful
    // at most: a flat list is the quickest map.
    std::vector<LifeTimeEntry> expectedLifeTimeDict;
    std::string debugEntity;  // empty = none
};

}  // namespace HeartMember
