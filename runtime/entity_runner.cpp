/*
 * Holds one actor's scripts and starts, stacks and retires them. An action that matches a script's
 * event type, and passes the trigger function if there is one, puts that script on the stack; the
 * newest start steps first and the earlier ones resume once it is popped. The stack and the cached
 * top change together, in RunEventBlock and PopFinished.
 */
#include "runtime/entity_runner.h"

#include "engine/core/guid.h"
#include "runtime/runtime_context.h"

namespace HeartMember {

EntityRunner::EntityRunner(RuntimeContext& context,
                           const HeartStruct::CompiledEntity& compiledEntity)
    : context(context), entityId(compiledEntity.entityId) {
    for (const auto& blocks : compiledEntity.compiledBlocks) {
        if (blocks.empty() || blocks.front().kind != BlockKind::EVENT) continue;
        // The EVENT block serves only for matching actions; the runner gets the blocks after it,
        // which may be an empty list.
        runnableScripts.push_back(
            {blocks.front(),
             std::make_shared<Runner>(context, entityId,
                                      HeartStruct::BlockList(blocks.begin() + 1, blocks.end())),
             false, std::nullopt});
    }
}

bool EntityRunner::IsOnStack(const std::string& eventBlockId) const {
    for (const auto& entry : runnableScriptStack) {
        if (entry.eventBlock.id == eventBlockId) return true;
    }
    return false;
}

void EntityRunner::RemoveScript(const std::string& eventBlockId) {
    for (auto it = runnableScripts.begin(); it != runnableScripts.end(); ++it) {
        if (it->eventBlock.id == eventBlockId) {
            runnableScripts.erase(it);
            return;
        }
    }
}

void EntityRunner::RunEventBlock(const HeartStruct::HeartAction& action) {
    // Done before the loop below, so the same action can also start the new script, whose event
    // type is the action's blockType.
    if (action.actionParams) {
        const std::string* eventType = action.actionParams->Find("eventType");
        if (eventType && *eventType == BlockKindName(BlockKind::THEN))
            AddThenResponderScript(action);
    }
    // By index: a trigger function may reach back into the runtime.
    for (std::size_t i = 0; i < runnableScripts.size(); ++i) {
        if (action.blockType != runnableScripts[i].eventBlock.type) continue;
        // A script already started is not started again, also when a newer one
        // has pre-empted it: it goes on where it is.
        if (IsOnStack(runnableScripts[i].eventBlock.id)) continue;
        // A copy, because the trigger function may add scripts and make the vector move its
        // elements.
        const RunnableScript script = runnableScripts[i];
        const auto triggers = context.tables.eventTriggerFunctionDict();
        auto trigger = triggers->find(script.eventBlock.type);
        if (trigger != triggers->end() &&
            !trigger->second(action, script.eventBlock.blockParams, script.eventBlock.id, entityId))
            continue;
        // If scripts A and B both match one action, the stack becomes A, B: B runs to its end
        // first, then A.
        runnableScriptStack.push_back(script);
        top = script.runner.get();
    }
}

void EntityRunner::AddDynamicRunnableScript(BlockData eventBlock, HeartStruct::BlockList blocks,
                                            const HeartStruct::HeartAction& action) {
    runnableScripts.push_back({std::move(eventBlock),
                               std::make_shared<Runner>(context, entityId, std::move(blocks)), true,
                               action.heartTaskHandle});
}

void EntityRunner::AddThenResponderScript(const HeartStruct::HeartAction& action) {
    auto& data = context.runtimeData;
    const BlockData& thenBlock = data.GetThenBlockData(action.blockType);
    BlockData eventBlock;
    // A fresh id keeps this script apart from others of the same type when IsOnStack and
    // RemoveScript compare ids.
    eventBlock.id = engine::NewGuid();
    eventBlock.kind = BlockKind::EVENT;
    eventBlock.type = action.blockType;
    AddDynamicRunnableScript(std::move(eventBlock),
                             thenBlock.childBlocks.value_or(HeartStruct::BlockList{}), action);
    // Comes last: the children must be copied into the script before the entry is dropped.
    data.RemoveThenBlockData(action.blockType);
}

void EntityRunner::PopFinished() {
    // Nothing has run since the stack was read, so the top is the same.
    RunnableScript finished = std::move(runnableScriptStack.back());
    runnableScriptStack.pop_back();
    top = runnableScriptStack.empty() ? nullptr : runnableScriptStack.back().runner.get();
    if (finished.heartTaskHandle) finished.heartTaskHandle->stop();
    // The local entry still shares the runner, so Reset below works even after the list's copy is
    // gone.
    if (finished.isDynamic) RemoveScript(finished.eventBlock.id);
    finished.runner->Reset();
}

}  // namespace HeartMember
