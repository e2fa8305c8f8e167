/*
 * Builds the tables through which the runtime finds a behaviour by its block type and a start
 * filter by its event type, and installs them in a heart. Behaviour objects live only while the
 * table is being filled: their functions are moved out and the objects are dropped. The voice clip
 * source is passed down by moves until the "record" behaviour takes it.
 */
#include "blocks/behaviours/blocks_function_dict.h"

#include "blocks/behaviours/be_jump_onto_domain_function.h"
#include "blocks/behaviours/be_pick_up_domain_function.h"
#include "blocks/behaviours/be_put_down_domain_function.h"
#include "blocks/behaviours/be_throw_domain_function.h"
#include "blocks/behaviours/catch_domain_function.h"
#include "blocks/behaviours/emoji_domain_function.h"
#include "blocks/behaviours/go_to_domain_function.h"
#include "blocks/behaviours/jump_onto_domain_function.h"
#include "blocks/behaviours/look_at_domain_function.h"
#include "blocks/behaviours/pick_up_domain_function.h"
#include "blocks/behaviours/put_down_domain_function.h"
#include "blocks/behaviours/record_domain_function.h"
#include "blocks/behaviours/rotate_domain_function.h"
#include "blocks/behaviours/scale_domain_function.h"
#include "blocks/behaviours/switch_bgm_domain_function.h"
#include "blocks/behaviours/throw_domain_function.h"
#include "blocks/behaviours/visibility_domain_function.h"
#include "blocks/behaviours/wait_domain_function.h"
#include "engine/core/log.h"
#include "model/editor/block_data.h"
#include "runtime/heart.h"

namespace {

// The behaviour is destroyed on return, so the function moved into the table must not refer back
// to its object. The type is read through a method and the function from a member, so the order in
// which the two arguments are evaluated does not matter.
template <class Behaviour>
void Add(HeartMember::DomainFunctionTable& table) {
    Behaviour behaviour;
    table.emplace(behaviour.GetBlockType(), std::move(behaviour.GetDomainFunction));
}

// The action and the parameters play no part: each start is logged and allowed.
bool Start(const HeartStruct::HeartAction&, const ParamMap&, const std::string& blockId,
           const std::string& entityId) {
    engine::Log::Info(blockId + " " + entityId);
    return true;
}

}  // namespace

HeartMember::DomainFunctionTable BlocksFunctionDict(VoiceClipSource voiceClips) {
    HeartMember::DomainFunctionTable table;
    // A behaviour is found by its type only if it has an entry in this list; including its header
    // is not enough.
    Add<EmojiDomainFunction>(table);
    Add<GoToDomainFunction>(table);
    Add<JumpOntoDomainFunction>(table);
    Add<BeJumpOntoDomainFunction>(table);
    Add<LookAtDomainFunction>(table);
    Add<RotateDomainFuncion>(table);
    Add<ScaleDomainFunction>(table);
    Add<WaitDomainFunction>(table);
    Add<VisibilityDomainFunction>(table);
    Add<ThrowDomainFunction>(table);
    Add<BeThrowDomainFunction>(table);
    Add<CatchDomainFunction>(table);
    // Add creates its behaviour without arguments, so "record", which needs the voice clips, is
    // built and entered by hand.
    RecordDomainFunction record(std::move(voiceClips));
    table.emplace(record.GetBlockType(), std::move(record.GetDomainFunction));
    Add<SwitchBGMDomainFunction>(table);
    Add<PickUpDomainFunction>(table);
    Add<BePickUpDomainFunction>(table);
    Add<PutDownDomainFuncion>(table);
    Add<BePutDownDomainFuncion>(table);
    return table;
}

HeartMember::EventTriggerFunctionTable EventTriggerFunctionDict() {
    // The key comes from the enum's own name function, so it follows the enum and is not spelled
    // out a second time here.
    return {{KEventTypeName(KEventType::onEnterScene), Start}};
}

// Both tables are built anew on each call, so hearts set up by separate calls do not share them.
void InstallBlockBehaviours(HeartMember::Heart& heart, VoiceClipSource voiceClips) {
    heart.RegisterFunction(BlocksFunctionDict(std::move(voiceClips)));
    heart.RegisterEventTriggerFunctions(EventTriggerFunctionDict());
    heart.UseShouldRunHook(
        "then", [](const ParamMap&, const std::string&, const std::string&) { return true; });
}
