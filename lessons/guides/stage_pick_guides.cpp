#include "lessons/guides/stage_pick_guides.h"

#include <stdexcept>

#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "creation/screen/picking/picking_panel.h"
#include "editor/blocks/block.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "lessons/guide/guide_click.h"
#include "stage/actor/k_actor.h"
#include "stage/helpers/engine_helper.h"

namespace lessons {

void StagePickGuide::ValuePhase() {
    if (mask) mask->Clear();
    const std::optional<glm::vec3> point = SpotPoint();
    engine::RectTransform* spot = point && mask ? mask->CreateSpot(*point, SpotSize()) : nullptr;
    if (!spot) {
        // Nothing to light: the pick the block's input opens is cancelled (the
        // block, still without a value, goes) and the step ends.
        AfterRealTime(CANCEL_DELAY, [this] {
            GameController* screen = controller.get();
            if (screen && screen->pickingCallback) {
                PickCallback pick = screen->pickingCallback;
                pick(std::nullopt);
            }
            Finish(true);
        });
        return;
    }
    if (auto* picture = spot->gameObject()->GetComponent<engine::Graphic>())
        picture->raycastTarget = true;  // the spot takes the tap
    auto* catcher = spot->gameObject()->AddComponent<GuideClick>();
    std::weak_ptr<GuideBase> self = weak_from_this();
    catcher->onClick.AddListener([self] {
        if (auto step = std::static_pointer_cast<StagePickGuide>(self.lock())) step->Picked();
    });
    auto takeOver = [this] {
        KComponents* comps = kComps.get();
        // The spot replaces the panel's own pointer.
        engine::Canvas* canvas = comps ? comps->GetWSCanvas() : nullptr;
        if (auto* panel =
                canvas ? canvas->gameObject()->GetComponentInChildren<PickingPanel>() : nullptr)
            if (engine::RectTransform* pointer = panel->choosingGuide.get())
                pointer->gameObject()->SetActive(false);
        // The pick hid the editing panel; the back button stays in reach.
        if (engine::GameObject* editing = comps ? comps->GetEditingPanel() : nullptr)
            editing->SetActive(true);
    };
    // A pick cancelled on its panel leaves the block without a value, and the
    // editor removes it: the child starts again from the toolbox.
    engine::Ref<Zodur::Block> block = currentBlock;
    WhenTrue([block] { return !block || block->IsDestroyed(); },
             [this] { RestartBlockSelection(); });
    if (TakeOverInRealTime())
        AfterRealTime(PANEL_TAKEOVER_DELAY, takeOver);
    else
        AfterTime(PANEL_TAKEOVER_DELAY, takeOver);
}

void StagePickGuide::Picked() {
    if (phase() != Phase::Value) return;
    GameController* screen = controller.get();
    if (!screen || !screen->pickingCallback) {
        // The block's input opens the pick a moment after the drop: a tap before
        // that answers nothing, and the spot stays for the next.
        engine::Log::Warning("The lesson's pick found no stage pick open yet");
        return;
    }
    PickCallback pick = screen->pickingCallback;  // the pick clears it while it answers
    pick(PickedValue());
    SingleDebug();
}

ActorSelectGuide::ActorSelectGuide(GuideMask& mask, const GuideEntry& entry, GuideScreen screen)
    : StagePickGuide(mask, entry, screen), targetActor(entry.Text("TargetActor")) {}

std::optional<glm::vec3> ActorSelectGuide::SpotPoint() const {
    engine::GameObject* found = engine::GameObject::Find(targetActor);
    KActor* actor = found ? found->GetComponent<KActor>() : nullptr;
    if (!actor) {
        engine::Log::Error("角色没找到:{}", targetActor);
        return std::nullopt;
    }
    return actor->GetCenterPoint();
}

PositionSelectGuide::PositionSelectGuide(GuideMask& mask, const GuideEntry& entry,
                                         GuideScreen screen)
    : StagePickGuide(mask, entry, screen),
      targetObject(entry.Text("TargetObject")),
      validObject(entry.Text("ValidObject")),
      targetPosition(entry.Text("TargetPosition")) {
    try {
        if (!targetPosition.starts_with('(')) throw std::invalid_argument("no parenthesis");
        position_ = Util::EngineHelper::StringToVector3(targetPosition);
    } catch (const std::invalid_argument&) {
        throw GuideFileError(entry.place() + ".TargetPosition \"" + targetPosition +
                             "\" is no stage position");
    }
}

}  // namespace lessons
