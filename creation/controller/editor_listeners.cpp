/*
 * Turns the block editor's bus events into sounds, log lines, debug runs and the removal of voice
 * clips. Listen and Unlisten attach and detach the same five handlers, with listening_ keeping
 * them paired. The bus hands over a raw block, which a handler first has the editor describe; a
 * null or unknown block gives no description, and then only the log and the fixed sounds remain.
 */
#include "creation/controller/editor_listeners.h"

#include "creation/controller/story_compiler.h"
#include "creation/controller/visit_context.h"
#include "engine/core/log.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/k_scene.h"

namespace {

constexpr int DELETE_SOUND = 4006;
constexpr int DROP_SOUND = 4008;
constexpr int INPUT_SOUND = 4009;

std::string Named(const std::optional<BlockDescription>& block) {
    return block ? block->data.type + " " + block->data.id : std::string("(unknown block)");
}

}  // namespace

void EditorListeners::Listen() {
    // A second call would register every handler twice, and each sound would play double.
    if (listening_) return;
    listening_ = true;
    // Requires that a shared_ptr already owns this object.
    auto self = shared_from_this();
    Zodur::EventBus& bus = Zodur::EventBus::GetInstance();
    bus.dragStart.AddListener({self, &EditorListeners::OnDragStart});
    bus.dragEnd.AddListener({self, &EditorListeners::OnDragEnd});
    bus.blockClick.AddListener({self, &EditorListeners::OnBlockClick});
    bus.inputClick.AddListener({self, &EditorListeners::OnInputClick});
    bus.itemClick.AddListener({self, &EditorListeners::OnItemClick});
}

void EditorListeners::Unlisten() {
    if (!listening_) return;
    listening_ = false;
    auto self = shared_from_this();
    Zodur::EventBus& bus = Zodur::EventBus::GetInstance();
    // Each pair of owner and method matches one added in Listen; a handler added there needs its
    // counterpart here.
    bus.dragStart.RemoveListener({self, &EditorListeners::OnDragStart});
    bus.dragEnd.RemoveListener({self, &EditorListeners::OnDragEnd});
    bus.blockClick.RemoveListener({self, &EditorListeners::OnBlockClick});
    bus.inputClick.RemoveListener({self, &EditorListeners::OnInputClick});
    bus.itemClick.RemoveListener({self, &EditorListeners::OnItemClick});
}

void EditorListeners::OnDragStart(Zodur::Event<Zodur::DragStartArgs>&,
                                  const Zodur::DragStartArgs& args) {
    auto block = args.block ? visit_.editor().DescribeBlock(*args.block) : std::nullopt;
    engine::Log::Info("Drag block {}{}", Named(block),
                      args.isFromToolbox ? " from toolbox" : " from workspace");
}

void EditorListeners::OnDragEnd(Zodur::Event<Zodur::DragEndArgs>&, const Zodur::DragEndArgs& args) {
    auto block = args.block ? visit_.editor().DescribeBlock(*args.block) : std::nullopt;
    if (args.willDelete) {
        // Runs before the sound, and only for a block the editor could describe, since the clip's
        // name comes from its parameters.
        if (block) DeleteVoiceClipOf(block->data);
        visit_.sounds().PlayEffect(DELETE_SOUND);
        return;
    }
    visit_.sounds().PlayEffect(DROP_SOUND);
    engine::Log::Info("Drop {}", Named(block));
}

void EditorListeners::DeleteVoiceClipOf(const BlockData& block) {
    // Blocks without this parameter, or with an empty one, have no recording and end here.
    const std::string* clip = block.blockParams.Find(StoryCompiler::VOICE_CLIP);
    if (!clip || clip->empty() || !visit_.parts.deleteVoiceClip) return;
    // A copied record block names its original's clip: the file stays while
    // any block of the project still names it.
    const KActor* current = visit_.actors.Current();
    // The current actor's programs are asked of the editor because its eventsData may lag behind
    // until the next save. The block's own id goes along to tell it from other blocks naming the
    // clip.
    if (current && StoryCompiler::NamesVoiceClip(visit_.editor().ExportEvents(), *clip, block.id))
        return;
    // Every scene is searched, not just the shown one, as a clip may be named by an actor
    // elsewhere in the project.
    for (const auto& [id, scene] : visit_.controller.allKScenes) {
        if (!scene) continue;
        for (const auto& entry : scene->GetAllKActor()) {
            const KActor* actor = entry.actor.get();
            // Already covered above by the editor's newer programs.
            if (!actor || actor == current) continue;
            if (StoryCompiler::NamesVoiceClip(actor->eventsData, *clip, block.id)) return;
        }
    }
    // Reached when no search found another user: of two blocks naming one clip, deleting the first
    // keeps the file and deleting the second removes it.
    visit_.parts.deleteVoiceClip(*clip);
}

void EditorListeners::OnBlockClick(Zodur::Event<Zodur::BlockClickArgs>&,
                                   const Zodur::BlockClickArgs& args) {
    auto block = args.block ? visit_.editor().DescribeBlock(*args.block) : std::nullopt;
    // A tap in the workspace starts a debug run from the described block, while one in the toolbox
    // only plays the block's sound.
    if (!args.isInToolbox) {
        engine::Log::Info("Click workspace block {}", Named(block));
        if (block) visit_.run->EnterDebugging(*block);
        return;
    }
    engine::Log::Info("Click toolbox block {}", Named(block));
    if (!block) return;
    const int32_t* sound = visit_.parts.toolboxClickSounds.Find(block->data.type);
    // A type without an entry stays silent, and repeated taps do not start a sound that is still
    // playing.
    if (sound && !visit_.sounds().IsEffectPlaying(*sound)) visit_.sounds().PlayEffect(*sound);
}

void EditorListeners::OnInputClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                   const Zodur::BlockEventArgs& args) {
    auto block = args.block ? visit_.editor().DescribeBlock(*args.block) : std::nullopt;
    engine::Log::Info("Click input on block {}", Named(block));
    // Played even when the block is unknown, as the tap itself is what it answers.
    visit_.sounds().PlayEffect(INPUT_SOUND);
}

void EditorListeners::OnItemClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                  const Zodur::BlockEventArgs& args) {
    visit_.sounds().PlayEffect(INPUT_SOUND);
    auto block = args.block ? visit_.editor().DescribeBlock(*args.block) : std::nullopt;
    engine::Log::Info("Click input item on block {}", Named(block));
}
