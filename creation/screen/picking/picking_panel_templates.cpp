// The six picking panels' templates: over the whole workspace canvas, the hint
// bar at the top (out of sight until it slides in), the choosing guide and the
// cancel button. The panel's root draws nothing and takes no touch, so the
// stage below answers the child's taps.
#include <cmath>

#include "creation/screen/picking/picking_panel_controller.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "framework/ui/screen_widgets.h"
#include "stage/scene/stage_markers.h"

namespace {

namespace sw = screen_widgets;

const glm::vec4 HINT_BAR{0.18f, 0.2f, 0.3f, 0.88f};
const glm::vec4 CANCEL{0.93f, 0.36f, 0.33f, 1.0f};

// A round pointer: a white ring around a warm yellow disc, soft at its edge.
std::shared_ptr<engine::Sprite> GuideSprite() {
    constexpr int SIZE = 96;
    auto texture = std::make_shared<engine::Texture2D>(SIZE, SIZE);
    texture->name = "ChoosingGuide";
    // Pixel indices run from 0 to 95, so the middle lies at 47.5, between two pixels. The radius
    // of 47 keeps the circle just inside the texture.
    const float centre = (SIZE - 1) / 2.0f, outer = SIZE / 2.0f - 1.0f;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float r = std::hypot(x - centre, y - centre);
            if (r > outer) continue;
            // The ring takes the outer 10 pixels, from radius 37 to 47; the disc inside it is
            // partly transparent, so the picked actor shows through.
            const bool ring = r > outer - 10.0f;
            // Alpha fades over the last pixel only: radius 46.5 gives 0.5, and 255 becomes 127.
            // The disc ends 10 pixels further in, where the factor is already 1.
            const float edge = std::clamp(outer - r, 0.0f, 1.0f);
            glm::u8vec4 colour = ring ? glm::u8vec4(255, 255, 255, 255)
                                      : glm::u8vec4(255, 206, 64, static_cast<uint8_t>(150));
            colour.a = static_cast<uint8_t>(colour.a * edge);
            texture->SetPixel(x, y, colour);
        }
    return std::make_shared<engine::Sprite>(
        engine::Sprite{"ChoosingGuide", texture, engine::Rect{0, 0, SIZE, SIZE}});
}

// A new pick type needs a hint here, a name in PickingPanelController::PrefabName and a
// registration at the end of this file.
const char* HintOf(PickingType type) {
    switch (type) {
        case PickingType::GOTO:
            return "点一下要去的地方或小伙伴";
        case PickingType::THEN:
            return "点一下接着做的小伙伴";
        case PickingType::LOOKAT:
            return "点一下要看的地方";
        case PickingType::JUMPONTO:
            return "点一下要跳上去的小伙伴";
        case PickingType::THROW:
            return "点一下要扔到的地方或小伙伴";
        case PickingType::PICKUP:
            return "点一下要拿起的小伙伴";
        default:
            return "";
    }
}

// Builds one whole panel for each instantiation. Panel sets the behaviour while type sets only the
// name and the hint, so the two have to be paired correctly where they are registered.
template <class Panel>
engine::GameObject* MakePanel(PickingType type) {
    engine::GameObject* root =
        engine::GameObject::Create<engine::RectTransform>(PickingPanelController::PrefabName(type));
    // The root stays inactive until the panel's fields are filled, because PickingPanel::Awake
    // reads topWrapper to shift the bar.
    root->SetActive(false);
    engine::RectTransform::Of(*root)->StretchOverParent();

    engine::RectTransform* bar =
        sw::Rect("TopWrapper", &root->transform(), {0.5f, 1.0f}, {0.0f, 0.0f}, {590.0f, 84.0f});
    // With the pivot on its top edge, the bar at offset 0 hangs flush from the top of the canvas,
    // and an offset of its own height puts it just out of sight. AnimateShowTopWrapper counts on
    // this.
    bar->SetPivot({0.5f, 1.0f});
    sw::Paint(bar, HINT_BAR, false);
    engine::Text* hint = sw::Label("Hint", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 70.0f},
                                   HintOf(type), 32, sw::WHITE);
    hint->alignment = engine::TextAnchor::MiddleCenter;
    hint->raycastTarget = false;
    bar->gameObject()->SetActive(false);

    // Anchored in the middle, because SetChoosingGuidesPosition computes its offset from the
    // middle of the screen.
    engine::RectTransform* guide =
        sw::Rect("ChoosingGuide", &root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {150, 150});
    engine::Image* pointer = guide->gameObject()->AddComponent<engine::Image>();
    pointer->sprite = GuideSprite();
    pointer->raycastTarget = false;
    guide->gameObject()->SetActive(false);

    // Anchored to the upper left corner: the offset leads 80 units in from the left and 160 down
    // from the top.
    UIButton* cancel = sw::SilentButton("CancelButton", &root->transform(), {0.0f, 1.0f},
                                        {80.0f, -160.0f}, {96.0f, 96.0f}, CANCEL, "X", 44);

    auto* panel = root->AddComponent<Panel>();
    panel->topWrapper = bar;
    panel->choosingGuide = guide;
    // The compile-time test is needed because flagPrefab exists only in the flag panels; a plain
    // if would not compile for the others. Testing for the base class covers go-to and throw
    // together.
    if constexpr (std::is_base_of_v<PickingFlagPanel, Panel>) panel->flagPrefab = FLAG_TEMPLATE;
    if constexpr (std::is_same_v<PickingLookAtBlocksPanel, Panel>)
        panel->arrowPrefab = ARROW_TEMPLATE;
    // The listener keeps a Ref, so a click that arrives after the panel has been destroyed does
    // nothing.
    engine::Ref<PickingPanel> self = panel;
    cancel->onClick().AddListener([self] {
        if (self) self->CancelPicking();
    });
    root->SetActive(true);
    return root;
}

template <class Panel>
void Register(PickingType type) {
    // The key is put together from the same folder and PrefabName that InstantiatePickingPanel
    // uses, for example "Prefab/IDE/BlocksPanel/PickingGoToBlocksPanel", so a renamed panel is
    // still found.
    engine::Resources::RegisterTemplate(std::string(PickingPanelController::PANEL_FOLDER) +
                                            PickingPanelController::PrefabName(type),
                                        [type] { return MakePanel<Panel>(type); });
}

}  // namespace

void RegisterPickingPanelTemplates() {
    Register<PickingGoToBlocksPanel>(PickingType::GOTO);
    Register<PickingThenEventsPanel>(PickingType::THEN);
    Register<PickingLookAtBlocksPanel>(PickingType::LOOKAT);
    Register<PickingJumpOntoBlocksPanel>(PickingType::JUMPONTO);
    Register<PickingThrowBlocksPanel>(PickingType::THROW);
    Register<PickingPickUpBlocksPanel>(PickingType::PICKUP);
}
