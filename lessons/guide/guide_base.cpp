/*
 * Gives lesson guides their common tools: access to the creation screen and its block palette,
 * control of the mask overlay, and delayed steps that lapse once they are out of date. Start has
 * to run first, since it collects the palette, workspace and overlay that the other methods use.
 * Parts of the screen may be absent, and the methods then skip them. Delayed steps refer to the
 * guide weakly, so it must be owned by a shared_ptr; otherwise they never run.
 */
#include "lessons/guide/guide_base.h"

#include "creation/controller/game_controller.h"
#include "creation/screen/interaction/interaction_panel.h"
#include "creation/screen/k_components.h"
#include "creation/screen/play/play_controls.h"
#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "engine/ui/canvas.h"
#include "framework/core/timer_helper.h"
#include "stage/scene/stage_controller.h"

namespace lessons {

GuideBase::GuideBase(GuideMask& mask, GuideScreen screen)
    : mask(&mask), controller(screen.controller), kComps(screen.comps) {}

void GuideBase::Start(std::function<void()> finish) {
    // Cleared before anything is scheduled, because Guarded drops its calls while this flag is
    // set.
    finished_ = false;
    NewPhase();
    if (KComponents* comps = kComps.get()) {
        // The block editor's palette, whatever the screen's shape calls its object.
        engine::Canvas* canvas = comps->GetWSCanvas();
        auto* palette =
            canvas ? canvas->gameObject()->GetComponentInChildren<Zodur::Toolbox>(true) : nullptr;
        if (palette && palette->toolboxContent) toolBoxcontent = palette->toolboxContent;
        workSpace = comps->GetWorkspace();
    }
    onFinish = std::move(finish);
    maskImage = mask ? mask->overlay() : nullptr;
    // This colour is what Finish restores and what SetOverlayAlpha scales, so it has to be read
    // before the guide changes the overlay.
    if (maskImage) maskColor = maskImage->color;
}

void GuideBase::SetUIActive(bool active) {
    KComponents* comps = kComps.get();
    if (!comps) return;
    if (RemoveButton* remove = comps->GetRemoveButton()) remove->SetActive(active);
    if (StageController* stage = comps->GetStageController()) stage->SetActive(active);
    if (engine::GameObject* interaction = comps->GetInteractionPanel())
        if (auto* behaviour = interaction->GetComponent<InteractionPanel>())
            behaviour->SetEnabled(active);
    // Direct children are switched one by one, not the panel as a whole, so that the BackButton
    // keeps its state and is not hidden along with the rest.
    if (engine::GameObject* editing = comps->GetEditingPanel()) {
        engine::Transform& panel = editing->transform();
        for (int i = 0; i < panel.childCount(); ++i) {
            engine::GameObject* child = panel.GetChild(i)->gameObject();
            if (child->name != "BackButton") child->SetActive(active);
        }
    }
}

// Only restores the overlay. The completion callback is separate and runs through CallOnFinish.
void GuideBase::Finish(bool) {
    if (maskImage) maskImage->color = maskColor;
}

// Collects direct children only and includes hidden blocks, which lets ShowToolboxBlocks bring
// them back; ToolboxBlock filters for active ones itself.
std::vector<Zodur::Block*> GuideBase::ToolboxBlocks() const {
    std::vector<Zodur::Block*> blocks;
    engine::RectTransform* content = toolBoxcontent.get();
    if (!content) return blocks;
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* block = content->GetChild(i)->gameObject()->GetComponent<Zodur::Block>())
            blocks.push_back(block);
    return blocks;
}

Zodur::Block* GuideBase::ToolboxBlock(const std::string& type) const {
    for (Zodur::Block* block : ToolboxBlocks())
        if (block->type == type && block->gameObject()->activeSelf()) return block;
    return nullptr;
}

void GuideBase::ShowToolboxBlocks(bool active,
                                  const std::function<bool(const Zodur::Block&)>& other) {
    for (Zodur::Block* block : ToolboxBlocks())
        if (other(*block)) block->gameObject()->SetActive(active);
}

const BlockConfig* GuideBase::ConfigOf(const std::string& type) const {
    // The workspace's parents are asked first; failing that, the first palette block that has
    // configs supplies them.
    const Zodur::BlockConfigs* configs =
        workSpace ? workSpace->gameObject()->GetComponentInParent<Zodur::BlockConfigs>(true)
                  : nullptr;
    if (!configs)
        for (Zodur::Block* block : ToolboxBlocks())
            if ((configs = block->blockConfigs.get())) break;
    return configs ? configs->Find(type) : nullptr;
}

void GuideBase::WhenToolboxReady(std::function<void()> fn) {
    // Without a palette there is nothing to wait for, so fn runs at once. Otherwise an empty
    // palette is given one frame to fill.
    if (!ToolboxBlocks().empty() || !toolBoxcontent) return fn();
    std::weak_ptr<GuideBase> self = weak_from_this();
    TimerHelper::GetInstance()->WaitFrame(1, [self, fn = std::move(fn)] {
        if (self.lock()) fn();
    });
}

void GuideBase::SetOverlayAlpha(float alpha) {
    // Scales the stored colour, not the current one, so repeated calls do not add up: with a
    // stored alpha of 0.8, passing 0.5 gives 0.4 every time.
    if (maskImage) maskImage->color = maskColor * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

// Remembers the phase at scheduling time. A step scheduled in phase 3 is dropped if the guide is
// finished, destroyed or in phase 4 when it fires. The locked pointer also keeps the guide alive
// while fn runs.
std::function<void()> GuideBase::Guarded(std::function<void()> fn) {
    std::weak_ptr<GuideBase> self = weak_from_this();
    const int phase = phase_;
    return [self, phase, fn = std::move(fn)] {
        auto step = self.lock();
        if (step && !step->finished_ && step->phase_ == phase) fn();
    };
}

void GuideBase::AfterFrames(int frames, std::function<void()> fn) {
    TimerHelper::GetInstance()->WaitFrame(frames, Guarded(std::move(fn)));
}

void GuideBase::AfterTime(double seconds, std::function<void()> fn) {
    TimerHelper::GetInstance()->WaitTime(seconds, Guarded(std::move(fn)));
}

void GuideBase::AfterRealTime(double seconds, std::function<void()> fn) {
    TimerHelper::GetInstance()->WaitRealTime(seconds, Guarded(std::move(fn)));
}

// Tests at once and then once per frame, so fn may run before this call returns. Each new test
// goes through AfterFrames, so the polling stops when the phase changes or the guide finishes.
void GuideBase::WhenTrue(std::function<bool()> pred, std::function<void()> fn) {
    if (pred()) return fn();
    std::weak_ptr<GuideBase> self = weak_from_this();
    AfterFrames(1, [self, pred = std::move(pred), fn = std::move(fn)]() mutable {
        if (auto step = self.lock()) step->WhenTrue(std::move(pred), std::move(fn));
    });
}

void GuideBase::CallOnFinish() {
    // The callback is moved out and the member cleared before the call, so it runs at most once,
    // and it may start the guide again with a new callback without that one being erased.
    auto done = std::move(onFinish);
    onFinish = nullptr;
    if (done) done();
}

}  // namespace lessons
