/*
 * Keeps a block's expected life time in one of two places: in the guard of the block while it is
 * being started, otherwise in a flat list. A new guard pulls its block's value out of the list,
 * and lookups try the guards first. Copies of "then" blocks sit in a separate map by id.
 */
#include "runtime/runtime_data.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "runtime/heart_errors.h"
#include "runtime/runtime_context.h"

namespace HeartMember {

RuntimeData& RuntimeData::GetInstance() { return RuntimeContext::Current().runtimeData; }

// Reached when no guard can take the value as its first, so a guard found here already holds one.
void RuntimeData::AddExpectedLifeTime(const std::string& blockId, float seconds) {
    if (StartOf(blockId) || FindExpectedLifeTime(blockId)) {
        engine::Log::Error("Cannot set block " + blockId + " expectedLifeTime more than once");
        throw DuplicateKeyError("An expected life time is already stored for block " + blockId);
    }
    expectedLifeTimeDict.emplace_back(blockId, seconds);
}

void RuntimeData::RemoveExpectedLifeTime(const std::string& blockId) {
    if (StartingBlock* starting = StartOf(blockId)) {
        starting->seconds_.reset();
    } else if (LifeTimeEntry* found = FindExpectedLifeTime(blockId)) {
        Erase(found);
    }
}

void RuntimeData::StartingBlock::TakeStatedBefore() {
    if (LifeTimeEntry* found = data_.FindExpectedLifeTime(blockId_)) {
        seconds_ = found->second;
        data_.Erase(found);
    }
}

void RuntimeData::SetThenBlockData(const std::string& blockId, const BlockData& blockData) {
    thenBlockData.try_emplace(blockId, blockData);
}

const BlockData& RuntimeData::GetThenBlockData(const std::string& blockId) const {
    auto found = thenBlockData.find(blockId);
    if (found == thenBlockData.end())
        throw std::out_of_range("No \"then\" block is stored under id " + blockId);
    return found->second;
}

void RuntimeData::RemoveThenBlockData(const std::string& blockId) { thenBlockData.erase(blockId); }

void RuntimeData::Clear() {
    runStatus = RunStatus::STOPPED;
    thenBlockData.clear();
    expectedLifeTimeDict.clear();
    // The guards stay linked, since each one unlinks itself when its start ends; just their values
    // go.
    for (StartingBlock* starting = starting_; starting; starting = starting->outer_)
        starting->seconds_.reset();
}

}  // namespace HeartMember
