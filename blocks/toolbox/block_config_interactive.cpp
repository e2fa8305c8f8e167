/*
 * Builds inputs whose work is done by two callbacks: one draws the caption for the present value,
 * the other sends a request to the current game controller. The reply travels back through
 * AnswerTo, which sets the input's value. The callbacks look the controller up at each call
 * instead of keeping it, so they do not depend on the screen that was open when the configuration
 * was built.
 */
#include "blocks/toolbox/block_config_interactive.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/core/assets_loader.h"
#include "stage/actor/k_actor.h"

namespace block_config {
namespace {

// The result is always true, which lets a refresh callback return either this or ShowActorIcon,
// whose result depends on the stage.
bool ShowSprite(IInteractiveInput& input, const std::string& path) {
    input.SetCaptionSprite(AssetsLoader::Load<engine::Sprite>(path));
    return true;
}

// False when no actor on the stage bears the name (it has been deleted).
bool ShowActorIcon(IInteractiveInput& input) {
    // An input without a value has no name to look up.
    if (input.value().empty()) return false;
    engine::GameObject* object = engine::GameObject::Find(input.value());
    // An object that bears the name but has no KActor counts as missing too.
    KActor* actor = object ? object->GetComponent<KActor>() : nullptr;
    if (!actor) return false;
    input.SetCaptionSprite(actor->GetActorIcon());
    return true;
}

// The answer of a request, handed to the input unless it is gone by then; a
// cancelled request (none) is handed on without telling the listeners.
PickCallback AnswerTo(const std::shared_ptr<IInteractiveInput>& input,
                      std::function<void()> first = {}) {
    // Held weakly, because the controller may keep the callback for as long as the request is open
    // and would otherwise keep a removed input alive.
    return [weak = std::weak_ptr<IInteractiveInput>(input),
            first = std::move(first)](const std::optional<std::string>& value) {
        // Runs before the input is tested, so the step happens even when the request was cancelled
        // or the input is gone.
        if (first) first();
        if (auto live = weak.lock()) live->Set(value, value.has_value());
    };
}

// The text in what completes the log message, as in "No creation screen to ask for a stage pick";
// callers must still test for null.
IGameController* Controller(const char* what) {
    IGameController* controller = IGameController::Current();
    if (!controller) engine::Log::Error("No creation screen to ask for {}", what);
    return controller;
}

}  // namespace

KActor* SourceActorOf(const IInteractiveInput& input) {
    if (KActor* target = input.ThenSectionTarget()) return target;
    IGameController* controller = IGameController::Current();
    return controller ? controller->GetCurrentKActor() : nullptr;
}

BlockInputConfig StagePickInput(PickingType pickingType, int guideAudio,
                                std::string positionSprite) {
    BlockInputConfig config("TARGET", BlockInputType::Interactive);
    config.onRefreshShownValue = [positionSprite =
                                      std::move(positionSprite)](IInteractiveInput& input) {
        // A position is told from an actor's name by its opening bracket: "(1, 0, 2)" shows the
        // position sprite, while "cat" is looked up on the stage.
        if (!positionSprite.empty() && input.value().starts_with('('))
            return ShowSprite(input, positionSprite);
        return ShowActorIcon(input);
    };
    // Both settings are captured by value, since the callback runs long after this function has
    // returned.
    config.onRequireInput = [pickingType,
                             guideAudio](const std::shared_ptr<IInteractiveInput>& input) {
        IGameController* controller = Controller("a stage pick");
        if (!controller) return;
        PickingParams params;
        params.pickingType = pickingType;
        params.guideAudio = guideAudio;
        // May be null when there is neither a section target nor a selected actor; the pick is
        // started all the same.
        params.source = SourceActorOf(*input);
        params.cb = AnswerTo(input);
        controller->StartPicking(std::move(params));
    };
    return config;
}

BlockInputConfig ScaleInput() {
    BlockInputConfig config("SCALE_VALUE", BlockInputType::Interactive);
    config.onRefreshShownValue = [](IInteractiveInput& input) {
        return ShowSprite(input, "Block/icn_block_value_scale@2x");
    };
    config.onRequireInput = [](const std::shared_ptr<IInteractiveInput>& input) {
        IGameController* controller = IGameController::Current();
        if (!controller) {
            engine::Log::Error("No scale panel to ask for a scale");
            return;
        }
        // The panel's answer comes once the interaction panel it covered is back.
        controller->StartScaling(SourceActorOf(*input), AnswerTo(input, [] {
                                     // Looked up again, because the screen that opened the panel
                                     // may have closed before the answer came.
                                     if (IGameController* shown = IGameController::Current())
                                         shown->ShowInteractionPanel();
                                 }));
    };
    return config;
}

BlockInputConfig RecordInput() {
    BlockInputConfig config("WAVE_ID", BlockInputType::Interactive);
    config.onRefreshShownValue = [](IInteractiveInput& input) {
        return ShowSprite(input, "Block/icon_record_wave@2x");
    };
    config.onRequireInput = [](const std::shared_ptr<IInteractiveInput>& input) {
        IGameController* controller = Controller("a voice recording");
        if (!controller) return;
        KActor* source = SourceActorOf(*input);
        // StartRecording takes the actor by reference, so a missing one must be turned away here.
        // The input then keeps its value, as no request is made.
        if (!source) {
            engine::Log::Warning("A voice is recorded for an actor, and none is selected");
            return;
        }
        controller->StartRecording(*source, AnswerTo(input));
    };
    return config;
}

}  // namespace block_config
