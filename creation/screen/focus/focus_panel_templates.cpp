// The scale picker's template: over the whole workspace canvas the spotlight,
// the cancel button at the bottom left, the confirm button (placed by the
// panel beside the right panel) and the slider between them. The buttons'
// pictures share the panel's material, so they fade together.
#include "creation/screen/focus/focus_panel_controller.h"
#include "creation/screen/focus/focus_scale_component.h"
#include "creation/screen/focus/spotlight_mask.h"
#include "engine/files/resources.h"
#include "engine/render/material.h"
#include "framework/ui/screen_widgets.h"

namespace {

namespace sw = screen_widgets;

const glm::vec4 CANCEL{0.93f, 0.36f, 0.33f, 1.0f};
const glm::vec4 CONFIRM{0.3f, 0.75f, 0.42f, 1.0f};
const glm::vec4 TRACK{0.85f, 0.87f, 0.92f, 1.0f};
const glm::vec4 FILL{1.0f, 0.75f, 0.2f, 1.0f};
constexpr glm::vec2 BUTTON{110.0f, 110.0f};

// Makes one button whose bottom left corner sits at the given point from the parent's bottom left:
// the cancel button at 32, 32 with a size of 110 covers 32 to 142 both ways.
engine::RectTransform* CornerButton(const char* name, engine::Transform& parent, glm::vec2 at,
                                    glm::vec4 colour, const char* words,
                                    const std::shared_ptr<engine::Material>& material) {
    UIButton* button = sw::SilentButton(name, &parent, {0.0f, 0.0f}, at, BUTTON, colour, words, 44);
    engine::RectTransform* rect = engine::RectTransform::Of(*button->gameObject());
    rect->SetPivot({0.0f, 0.0f});
    // Set again after the pivot, since the anchored position is where the pivot lies.
    rect->SetAnchoredPosition(at);
    // Takes in the inactive children and the label too, so one alpha change on the material fades
    // both buttons whole.
    for (engine::Graphic* graphic :
         button->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        graphic->material = material;
    return rect;
}

ScaleSlider* MakeSlider(engine::Transform& parent) {
    engine::RectTransform* area =
        sw::Rect("ScaleSlider", &parent, {0.0f, 0.0f}, {400.0f, 90.0f}, {280.0f, 44.0f});
    sw::Paint(area, TRACK);  // the track takes the finger along its whole strip
    // ScaleSlider::Awake finds the fill by the name "Background" to get at its material; under
    // another name the fill would neither follow the value nor fade.
    engine::RectTransform* fill = sw::Rect("Background", area, {0.0f, 0.5f}, {0, 0}, {0, 0});
    fill->SetPivot({0.0f, 0.5f});
    // The fill has a material of its own, apart from the buttons' one, because the slider drives
    // its "_Range" and fades it separately.
    auto material = std::make_shared<engine::Material>("UI/FillRect");
    material->SetColor(glm::vec4(1.0f));
    material->SetFloat("_Range", 0.0f);
    sw::Paint(fill, FILL, false)->material = material;
    engine::RectTransform* handle = sw::Rect("Handle", area, {0.0f, 0.5f}, {0, 0}, {40.0f, 52.0f});
    sw::Paint(handle, glm::vec4(1.0f), false);
    auto* knob = handle->gameObject()->AddComponent<ScaleHandle>();
    // UpdateHandleUI does nothing without this reference. The handle is moved by ScaleHandle,
    // found by its type among the slider's children, and is not given to the base slider.
    knob->rect = handle;
    auto* slider = area->gameObject()->AddComponent<ScaleSlider>();
    slider->targetGraphic = area->gameObject()->GetComponent<engine::Image>();
    // No state transition, so the track's colour is left to the slider's own fades.
    slider->transition = engine::Selectable::Transition::None;
    slider->fillRect = fill;
    // The range the template gives, which Setup reads before the slider's first frame.
    slider->minValue = ScaleSlider::MIN_SCALE;
    slider->maxValue = ScaleSlider::MAX_SCALE;
    return slider;
}

engine::GameObject* MakeFocusScalePanel() {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>(
        FocusPanelController::SCALE_BLOCKS_PANEL_PREFAB_NAME);
    // Kept inactive while it is put together, so that the components wake only at the end, when
    // Awake can find the buttons, the spotlight and the slider in place.
    root->SetActive(false);
    engine::RectTransform::Of(*root)->StretchOverParent();
    SpotlightMask* spotlight = BuildSpotlightMask(root->transform());

    auto material = std::make_shared<engine::Material>("UI/Default");
    material->SetColor(glm::vec4(1.0f));
    engine::RectTransform* cancel =
        CornerButton("CancelButton", root->transform(), {32.0f, 32.0f}, CANCEL, "X", material);
    // Only the height of 32 lasts: AdaptiveUI works out x from the canvas and the right panel, and
    // 600 stands until then.
    engine::RectTransform* confirm =
        CornerButton("ConfirmButton", root->transform(), {600.0f, 32.0f}, CONFIRM, "OK", material);
    MakeSlider(root->transform());

    auto* panel = root->AddComponent<FocusScalePanel>();
    panel->spotlightMask = spotlight;
    panel->CancelButton = cancel;
    panel->ConfirmButton = confirm;
    panel->UIMaterial = material;
    // The listeners hold a checked reference, so a tap that arrives after the panel has destroyed
    // itself does nothing.
    engine::Ref<FocusPanel> self = panel;
    cancel->gameObject()->GetComponent<UIButton>()->onClick().AddListener([self] {
        if (self) self->Cancel();
    });
    confirm->gameObject()->GetComponent<UIButton>()->onClick().AddListener([self] {
        if (self) self->Confirm();
    });
    // Waking happens here, so anything Awake reads must be set above.
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterFocusPanelTemplates() {
    // The path must be joined from the same folder and name as in InstantiateFocusPanel, or the
    // load will not find it. The builder function itself is registered, and it makes the panel
    // when called.
    engine::Resources::RegisterTemplate(std::string(FocusPanelController::PANEL_FOLDER) +
                                            FocusPanelController::SCALE_BLOCKS_PANEL_PREFAB_NAME,
                                        MakeFocusScalePanel);
}
