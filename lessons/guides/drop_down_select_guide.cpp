/*
 * Splits the value phase into two taps, tracked by step_. ParamSelect lights the input, the
 * input's click leads to DropDownParamSelect, which lights the option, and the item's click ends
 * the choice with a debug tap or the end of the step. Each click handler checks both the phase and
 * step_, so a click out of turn changes nothing.
 */
#include "lessons/guides/drop_down_select_guide.h"

#include <sstream>

#include "creation/screen/k_components.h"
#include "editor/blocks/block.h"
#include "editor/inputs/blocker.h"
#include "editor/inputs/dropdown_input.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "model/editor/block_config.h"

namespace lessons {

DropDownSelectGuide::DropDownSelectGuide(GuideMask& mask, const GuideEntry& entry,
                                         GuideScreen screen)
    : BlockGuideBase(mask, entry, screen), paramName(entry.Text("ParamName")) {}

// "Item 2: red" splits into "Item", "2:" and "red", and the word at index 2, "red", is returned.
// Fewer than three words give an empty string.
std::string DropDownSelectGuide::OptionId() const {
    std::istringstream words(paramName);
    std::string word;
    for (int i = 0; i < 3 && words >> word; ++i) {
        if (i == 2) return word;
    }
    return {};
}

// Shows the chosen option's own image in the hint, the first option with a matching id. Its path
// is used as it stands, without the base's "Block/" prefix. If none matches, the hint keeps its
// template pictures and the step goes on.
void DropDownSelectGuide::SetParamImage() {
    const BlockConfig* config = ConfigOf(targetBlock);
    const std::string id = OptionId();
    const OptionData* chosen = nullptr;
    if (config && config->inputConfig)
        for (const OptionData& option : config->inputConfig->options)
            if (option.id == id) {
                chosen = &option;
                break;
            }
    if (!chosen) {
        engine::Log::Error("The block \"{}\" has no option \"{}\" for the drop hint", targetBlock,
                           id);
        return;
    }
    if (engine::Image* picture = HintPicture("Content/Param/icon"))
        picture->sprite = engine::Resources::Load<engine::Sprite>(chosen->image);
}

void DropDownSelectGuide::ParamSelect() {
    // Input clicks are ignored until the spot is up; step_ becomes Input at the end of the delayed
    // part.
    step_ = Step::None;
    if (mask) mask->Clear();
    if (engine::GameObject* hint = blockTips.get()) engine::Destroy(hint);
    AfterTime(INPUT_SPOT_DELAY, [this] {
        Zodur::Block* block = currentBlock.get();
        auto* input = block
                          ? block->gameObject()->GetComponentInChildren<Zodur::DropdownInput>(true)
                          : nullptr;
        if (!input || !mask) {
            engine::Log::Error("The dropped block has no drop-down input; the step ends");
            return Finish(true);
        }
        mask->FocusUI(*input->gameObject(), {GuideMask::Has<Zodur::DropdownInput>});
        if (auto* rect = engine::RectTransform::Of(*input->gameObject()))
            mask->CreateSpot(*rect, false, glm::vec3(ROUND_SPOT), SpotShape::Circle);
        // The block itself is off while its value is chosen; SingleDebug accepts a disabled block
        // as ready.
        block->SetEnabled(false);
        step_ = Step::Input;
    });
}

void DropDownSelectGuide::ZodurInputClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                          const Zodur::BlockEventArgs&) {
    if (phase() != Phase::Value || step_ != Step::Input) return;
    // Moves on before the list is handled, so a second click on the input does not start this
    // again.
    step_ = Step::Option;
    DropDownParamSelect();
}

void DropDownSelectGuide::DropDownParamSelect() {
    if (mask) mask->Clear();
    // The list's tap-outside closer would end the choice; the child chooses.
    KComponents* comps = kComps.get();
    engine::Canvas* canvas = comps ? comps->GetWSCanvas() : nullptr;
    if (engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr) {
        engine::Transform& top = root->transform();
        for (int i = 0; i < top.childCount(); ++i) {
            engine::GameObject* child = top.GetChild(i)->gameObject();
            // The controller's blocker has the same name but carries the Blocker component, so it
            // is left alone.
            if (child->name == "Blocker" && !child->GetComponent<Zodur::Blocker>())
                child->SetActive(false);
        }
    }
    AfterTime(OPTION_SPOT_DELAY, [this] {
        // The option object is found by the full "Item n: id" name, not by the id, and after a
        // delay because the list has only just been opened.
        engine::GameObject* option = engine::GameObject::Find(paramName);
        if (!option || !mask) {
            engine::Log::Error("The open list has no option \"{}\"", paramName);
            // The step stays open here: step_ is already Option, so an item click still completes
            // the choice.
            return;
        }
        mask->FocusUI(*option, {GuideMask::Has<engine::Toggle>});
        if (auto* rect = engine::RectTransform::Of(*option))
            mask->CreateSpot(*rect, false, glm::vec3(1.0f), SpotShape::Square);
    });
}

void DropDownSelectGuide::ZodurItemClick(Zodur::Event<Zodur::BlockEventArgs>&,
                                         const Zodur::BlockEventArgs&) {
    if (phase() != Phase::Value || step_ != Step::Option) return;
    step_ = Step::None;
    if (singleDebug)
        SingleDebug();
    else
        Finish(true);
}

}  // namespace lessons
