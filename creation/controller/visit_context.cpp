/*
 * Fills the gaps in the parts handed over with neutral ones, so the context's accessors can
 * dereference them unchecked, then settles which runtime the visit uses.
 */
#include "creation/controller/visit_context.h"

#include "runtime/runtime_context.h"

namespace {

ControllerParts Completed(ControllerParts parts) {
    if (!parts.editor) parts.editor = std::make_shared<NullBlockEditor>();
    if (!parts.sceneList) parts.sceneList = std::make_shared<SceneList>();
    if (!parts.screen) parts.screen = std::make_shared<NullScreenParts>();
    if (!parts.sounds) parts.sounds = std::make_shared<NullStageSounds>();
    if (!parts.voiceClips) parts.voiceClips = NoVoiceClips;
    return parts;
}

}  // namespace

// Reads the runtime from the parts member, since handed is already moved from; this relies on
// parts being declared before runtime.
VisitContext::VisitContext(IGameController& controller, ControllerParts handed)
    : controller(controller),
      parts(Completed(std::move(handed))),
      runtime(parts.runtime ? *parts.runtime : HeartMember::RuntimeContext::Current()),
      heart(runtime) {}
