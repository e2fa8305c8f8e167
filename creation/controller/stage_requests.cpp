/*
 * Runs picks, scalings and recordings for block inputs. Each request checks the status, stops the
 * runtime and hands the screen a callback that carries the answer back. Picks and recordings also
 * switch stage parts off and turn them on again around the answer, while scaling only opens its
 * panel. A pick counts as open for as long as controller.pickingCallback is set.
 */
#include "creation/controller/stage_requests.h"

#include <memory>

#include "creation/controller/visit_context.h"
#include "engine/core/log.h"
#include "stage/scene/k_scene.h"

void StageRequests::StartPicking(PickingParams params) {
    IGameController& controller = visit_.controller;
    if (controller.pickingCallback) {
        engine::Log::Error("Trying to start another picking while picking");
        return;
    }
    if (controller.projectStatus != ProjectStatus::EDITING) {
        engine::Log::Error("Trying to start picking out of editing status");
        return;
    }
    visit_.run->StopHeart();
    IScreenParts& screen = visit_.screen();
    screen.SetStagePanelActive(false);
    screen.ShowEditingPanel(false);
    screen.SetRemoveButton(IScreenParts::RemoveButton::Hidden);
    screen.ShowInteractionPanel(false);
    visit_.status.SetZodurInteractable(false);
    // They stay clickable: the picking panel decides which answer.
    if (KScene* scene = visit_.scene()) scene->SetKActorsDraggable(false);
    screen.OpenPickingPanel(params);
    // The first value decides the pick: a tap or a cancel while its marker
    // shows (the callback stays set until the requester has its answer) is dropped.
    auto decided = std::make_shared<bool>(false);
    // The closure owns a copy of params, since the answer comes after StartPicking has returned,
    // and the flag is shared so that copies of the callback agree on whether a value was taken.
    controller.pickingCallback = [this, params, decided](const std::optional<std::string>& value) {
        if (*decided) return;
        *decided = true;
        Picked(params, value);
    };
}

void StageRequests::Picked(const PickingParams& params, const std::optional<std::string>& value) {
    visit_.status.SetSceneObjectsInteractable(false);
    // The closure copies cb and value because the screen may run it later, and because clearing
    // pickingCallback destroys the lambda that owns params.
    visit_.screen().ClosePickingPanel(value, [this, cb = params.cb, value] {
        IScreenParts& screen = visit_.screen();
        screen.SetStagePanelActive(true);
        screen.ShowEditingPanel(true);
        screen.SetRemoveButton(IScreenParts::RemoveButton::Normal);
        screen.ShowInteractionPanel(true);
        visit_.status.SetZodurInteractable(true);
        // Cleared before cb runs: StartPicking refuses while a callback is set, so a requester
        // that starts its next pick from inside cb would otherwise be turned away.
        visit_.controller.pickingCallback = nullptr;
        visit_.status.SetSceneObjectsInteractable(true);
        if (cb) cb(value);
    });
}

void StageRequests::StartScaling(KActor* target, PickCallback cb) {
    if (visit_.projectStatus() != ProjectStatus::EDITING) {
        engine::Log::Error("Trying to start scaling out of editing status");
        return;
    }
    if (!target) {
        engine::Log::Error("Trying to start scaling without an actor");
        return;
    }
    visit_.run->StopHeart();
    visit_.screen().OpenScalePanel(*target, std::move(cb));
}

void StageRequests::StartRecording(KActor& target, PickCallback cb) {
    if (visit_.projectStatus() != ProjectStatus::EDITING) {
        engine::Log::Error("Trying to start recording out of editing status");
        return;
    }
    visit_.run->StopHeart();
    visit_.status.SetSceneInteractableForRecording(false, &target);
    // Each path of the recording ends in this one call, after cb has had its answer: no
    // permission, an actor gone in the meantime, or a finished recording. It needs no target, as
    // turning the scene back on ignores it.
    auto restore = [this] { visit_.status.SetSceneInteractableForRecording(true, nullptr); };
    visit_.screen().CheckMicrophonePermission(
        [this, target = engine::Ref<KActor>(&target), cb, restore] {
            // The permission answer can arrive after the actor was destroyed, so the target is
            // held as a Ref and checked again here; a gone actor is answered like a refusal, with
            // no clip.
            if (!target) {
                if (cb) cb(std::nullopt);
                restore();
                return;
            }
            visit_.screen().StartRecord(*target,
                                        [cb, restore](const std::optional<std::string>& clip) {
                                            if (cb) cb(clip);
                                            restore();
                                        });
        },
        [cb, restore] {
            if (cb) cb(std::nullopt);
            restore();
        });
}
