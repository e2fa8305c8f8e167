// The interaction panel's template: around the actor's centre, the scale
// slider below it and the copy button at its upper right (both in "Panel"),
// the rotate handle at its upper left with the bar shown while turning.
#include "creation/screen/interaction/interaction_panel.h"
#include "framework/ui/screen_widgets.h"

namespace {

namespace sw = screen_widgets;

const glm::vec4 TRACK{1.0f, 1.0f, 1.0f, 0.85f};
const glm::vec4 FILL{1.0f, 0.75f, 0.2f, 1.0f};
const glm::vec4 ROTATE{0.35f, 0.6f, 0.95f, 1.0f};
const glm::vec4 COPY{0.3f, 0.75f, 0.42f, 1.0f};

// The track carries the ScaleHandler, with the fill and the handle as its children. The arrow has
// to be a child of the handle, since ScaleHandler::Awake looks for it there by name.
ScaleHandler* MakeScaleHandle(engine::Transform& parent) {
    engine::RectTransform* area =
        sw::Rect("ScaleHandler", &parent, {0.5f, 0.5f}, {0.0f, -110.0f}, {220.0f, 36.0f});
    sw::Paint(area, TRACK);
    engine::RectTransform* fill = sw::Rect("Fill", area, {0.0f, 0.5f}, {0, 0}, {0, 0});
    // With the pivot on the left edge, the fill's left end stays in place whatever its width.
    fill->SetPivot({0.0f, 0.5f});
    sw::Paint(fill, FILL, false);
    engine::RectTransform* handle = sw::Rect("Handle", area, {0.0f, 0.5f}, {0, 0}, {36, 12});
    sw::Paint(handle, glm::vec4(1.0f), false);
    engine::RectTransform* arrow =
        sw::Rect("Arrow", handle, {0.5f, 0.5f}, {0.0f, 40.0f}, {28.0f, 28.0f});
    sw::Paint(arrow, FILL, false);
    auto* slider = area->gameObject()->AddComponent<ScaleHandler>();
    slider->targetGraphic = area->gameObject()->GetComponent<engine::Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The same range that InitSliderValue sets, so the slider has it before it is first enabled.
    slider->minValue = ScaleHandler::MIN_SCALE;
    slider->maxValue = ScaleHandler::MAX_SCALE;
    return slider;
}

}  // namespace

InteractionPanel* BuildInteractionPanel(engine::Transform& parent) {
    // Zero size makes the root a single point; LateUpdate puts it over the actor's centre, and the
    // offsets below are measured from there.
    engine::RectTransform* root =
        sw::Rect("InteractionPanel", &parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* object = root->gameObject();
    // Switched off before anything is added, so no part is active while references are still being
    // filled in. ScaleHandler::Awake, for one, reads handleRect, which is assigned only after the
    // component is added.
    object->SetActive(false);
    // Holds just the slider and the copy button, so that both can vanish together during a turn.
    engine::RectTransform* shown = sw::Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ScaleHandler* scale = MakeScaleHandle(*shown);

    UIButton* copy = sw::SilentButton("CopyButton", shown, {0.5f, 0.5f}, {130.0f, 110.0f},
                                      {72.0f, 72.0f}, COPY, "+", 44);
    auto* copier = copy->gameObject()->AddComponent<CopyHandler>();
    // The listener keeps a Ref and tests it at the click instead of relying on a raw pointer.
    engine::Ref<CopyHandler> copyRef = copier;
    copy->onClick().AddListener([copyRef] {
        if (copyRef) copyRef->ClickHandler();
    });

    // A child of the root, not of "Panel": hiding that during a turn would otherwise take away the
    // handle being dragged.
    engine::RectTransform* rotate =
        sw::Rect("RotateHandler", root, {0.5f, 0.5f}, {-130.0f, 110.0f}, {72.0f, 72.0f});
    engine::Image* rotateImage = sw::Paint(rotate, ROTATE);
    // The label covers the whole handle, so it must not catch the presses meant for the image
    // beneath.
    sw::Label("Text", rotate, {0.5f, 0.5f}, {0, 0}, {72.0f, 72.0f}, "<>", 30, sw::WHITE)
        ->raycastTarget = false;
    engine::RectTransform* bar =
        sw::Rect("RotateBar", root, {0.5f, 0.5f}, {0.0f, 110.0f}, {320.0f, 14.0f});
    sw::Paint(bar, ROTATE, false);
    // Off until a press on the handle shows it; the release hides it again.
    bar->gameObject()->SetActive(false);
    auto* rotator = rotate->gameObject()->AddComponent<RotateHandler>();
    rotator->rotateBar = bar->gameObject();
    // The handle keeps taking the drag while its picture is off.
    rotator->rotateHandleImage = rotateImage;

    auto* panel = object->AddComponent<InteractionPanel>();
    panel->panel = shown->gameObject();
    panel->scaleHandler = scale;
    panel->rotateHandler = rotator;
    panel->copyHandler = copier;
    // Still inactive when returned; it appears once it is registered and the registry shows it.
    return panel;
}
