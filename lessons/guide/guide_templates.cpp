/*
 * Builds the guides' small pictures in code and registers them, with the mask and the finger, as
 * templates under fixed resource paths. Registration has to come before a step loads one of those
 * paths. The makers return objects without a parent, and the child names they give are part of the
 * contract, since steps find the parts by name.
 */
#include "lessons/guide/guide_templates.h"

#include "engine/files/resources.h"
#include "engine/ui/layout.h"
#include "framework/ui/screen_widgets.h"
#include "lessons/guide/guide_finger_anim.h"
#include "lessons/guide/guide_mask.h"

namespace lessons {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float BLOCK_EDGE = 76.0f;

RectTransform* Root(const char* name, glm::vec2 size) {
    GameObject* o = GameObject::Create<RectTransform>(name);
    RectTransform* rect = RectTransform::Of(*o);
    rect->SetSizeDelta(size);
    return rect;
}

// Keeping the aspect lets a sprite of any shape fit its box without being stretched.
engine::Image* Picture(RectTransform* rect, glm::vec4 colour) {
    engine::Image* image = screen_widgets::Paint(rect, colour, false);
    image->preserveAspect = true;
    return image;
}

// A dashed outline of a block with its value, where the dragged block goes.
GameObject* MakeDropHint() {
    RectTransform* root = Root("Block", {BLOCK_EDGE, BLOCK_EDGE});
    auto* layout = root->gameObject()->AddComponent<engine::LayoutElement>();
    // Minimum and preferred size are equal, so a layout group that honours them gives the hint a
    // full 76 by 76 place instead of squeezing it.
    layout->preferredWidth = layout->minWidth = BLOCK_EDGE;
    layout->preferredHeight = layout->minHeight = BLOCK_EDGE;
    RectTransform* content = screen_widgets::Stretch("Content", root);
    engine::Image* outline = screen_widgets::Paint(content, {0.42f, 0.55f, 0.8f, 0.95f}, false);
    outline->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Guide/hint_block");
    // Only the box and the tint are set here; no sprite is chosen for the icon or for the value's
    // picture below.
    Picture(screen_widgets::Rect("icon", content, {0.5f, 0.5f}, {0, 4}, {56, 50}),
            {1.0f, 1.0f, 1.0f, 0.6f});
    // Anchored to the lower right corner, 6 units in and 10 up, so the value stays at that corner
    // whatever size the content has.
    RectTransform* param = screen_widgets::Rect("Param", content, {1, 0}, {-6, 10}, {40, 40});
    Picture(param, {1.0f, 1.0f, 1.0f, 0.8f});
    Picture(screen_widgets::Rect("icon", param, {0.5f, 0.5f}, {0, 0}, {30, 30}),
            screen_widgets::WHITE);
    return root->gameObject();
}

GameObject* MakeAnimBlock() {
    // At the scale set below, the 120 unit square shows 192 units wide until BlockAnimationGuide
    // shrinks it to scale 1.
    RectTransform* root = Root("AnimBlock", {120, 120});
    engine::Image* back = screen_widgets::Paint(root, {1.0f, 0.86f, 0.36f, 1.0f}, false);
    back->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Guide/hint_block");
    // BlockAnimationGuide::StartAnim looks this child up as "icon" to give it the block's sprite,
    // so the name must stay.
    Picture(screen_widgets::Rect("icon", root, {0.5f, 0.5f}, {0, 0}, {92, 84}),
            screen_widgets::WHITE);
    // Large while it is introduced; it shrinks to its size as it flies to the toolbox.
    root->SetLocalScale(glm::vec3(1.6f));
    return root->gameObject();
}

GameObject* MakeInteractionPanel() {
    RectTransform* root = Root("InteractionPanel", {150, 150});
    // Half transparent, so what lies under the ring stays visible; the picture is the one the
    // mask's round spots use.
    engine::Image* ring = screen_widgets::Paint(root, {1.0f, 1.0f, 1.0f, 0.5f}, false);
    ring->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Guide/spot_circle");
    return root->gameObject();
}

}  // namespace

void RegisterGuideTemplates() {
    // These two makers take a parent, so a lambda passes null; the others take none and are
    // registered directly.
    engine::Resources::RegisterTemplate(GUIDE_MASK_TEMPLATE, [] { return MakeGuideMask(nullptr); });
    engine::Resources::RegisterTemplate(FINGER_TEMPLATE, [] { return MakeGuideFinger(nullptr); });
    engine::Resources::RegisterTemplate(DROP_HINT_TEMPLATE, MakeDropHint);
    engine::Resources::RegisterTemplate(ANIM_BLOCK_TEMPLATE, MakeAnimBlock);
    engine::Resources::RegisterTemplate(INTERACTION_PANEL_TEMPLATE, MakeInteractionPanel);
}

}  // namespace lessons
