#pragma once
// What a creation-screen controller is handed for one visit of the screen: the
// runtime it drives, the screen's parts it switches, and the services of the
// open project. Whatever is left empty gets its neutral form.
#include <functional>
#include <memory>
#include <string>

#include "blocks/steps/voice_clip_source.h"
#include "creation/controller/block_editor.h"
#include "creation/controller/scene_list.h"
#include "creation/controller/screen_parts.h"
#include "creation/controller/stage_sounds.h"
#include "model/editor/block_config_map.h"

class KActor;
namespace engine {
struct Sprite;
}

namespace HeartMember {
class RuntimeContext;
}

struct ControllerParts {
    HeartMember::RuntimeContext* runtime = nullptr;  // none: the current runtime context
    std::shared_ptr<IBlockEditor> editor;            // none: NullBlockEditor
    std::shared_ptr<ISceneList> sceneList;           // none: a SceneList without previews
    std::shared_ptr<IScreenParts> screen;            // none: NullScreenParts
    std::shared_ptr<IStageSounds> sounds;            // none: NullStageSounds
    // The open project's voice clips, for "record" (none: NoVoiceClips), and
    // the removal of one (none: nothing is deleted).
    VoiceClipSource voiceClips;
    std::function<void(const std::string& clipId)> deleteVoiceClip;
    // Dresses a new actor as the named character of the project (none: logged).
    std::function<void(KActor& actor, const std::string& dressName)> dress;
    // The icon of the project's dressed character by that name (none: no icon).
    std::function<std::shared_ptr<engine::Sprite>(const std::string& dressName)> dressIcon;
    // The sound of each toolbox block's tap, by block type.
    BlockTypeMap<int32_t> toolboxClickSounds;
};
