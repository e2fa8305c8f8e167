/*
 * Fits the picture's frame to a fixed ratio on waking and swaps the sprite shown in it.
 */
#include "editor/tabs/actor_icon.h"

#include "engine/ui/rect_transform.h"
#include "framework/helpers/screen_tool.h"

namespace Zodur {

void ActorIcon::Awake() {
    if (actorIcon) actorIcon->preserveAspect = true;
    auto* rect = engine::RectTransform::Of(*gameObject());
    if (!rect) return;
    float width = rect->sizeDelta().x;
    // The height follows from the width: 68 wide gives 68 / 0.68 = 100 high.
    rect->SetSizeDelta({width, width / OFFSET_RATIO});
    if (ScreenTool::IsTablet()) transform().SetLocalScale(glm::vec3(OFFSET_SCALE_PAD));
    ResetIcon();
}

void ActorIcon::SetActorIcon(std::shared_ptr<engine::Sprite> picture) {
    if (!actorIcon) return;
    actorIcon->sprite = picture ? std::move(picture) : defaultIcon;
    // With neither a picture nor a default there is no sprite, and the image is switched off.
    actorIcon->SetEnabled(actorIcon->sprite != nullptr);
}

glm::vec2 ActorIcon::IconSize() const {
    auto* rect = engine::RectTransform::Of(*gameObject());
    return rect ? rect->sizeDelta() : glm::vec2(0.0f);
}

}  // namespace Zodur
