/*
 * Each function builds a tween from a getter and a setter on one component and links it to that
 * component or its game object. The lambdas hold plain references, so the link is what ends the
 * tween before they could reach a destroyed component.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween UITweens::AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    // The two coordinates travel as a vec3 with z at 0, and the setter drops z again.
    return Tweens::Vector([&rect] { return glm::vec3(rect.anchoredPosition(), 0.0f); },
                          [&rect](glm::vec3 v) { rect.SetAnchoredPosition(glm::vec2(v)); },
                          glm::vec3(to, 0.0f), duration)
        .SetLink(rect.gameObject());
}

Tween UITweens::AnchorPosX(RectTransform& rect, float to, float duration) {
    // Handles x alone, so it can run beside AnchorPosY, whereas AnchorPos sets both coordinates on
    // every step.
    return Tweens::Float([&rect] { return rect.anchoredPosition().x; },
                         [&rect](float x) { rect.SetAnchoredPositionX(x); }, to, duration)
        .SetLink(rect.gameObject());
}

Tween UITweens::AnchorPosY(RectTransform& rect, float to, float duration) {
    return Tweens::Float([&rect] { return rect.anchoredPosition().y; },
                         [&rect](float y) { rect.SetAnchoredPositionY(y); }, to, duration)
        .SetLink(rect.gameObject());
}

Tween UITweens::SizeDelta(RectTransform& rect, glm::vec2 to, float duration) {
    return Tweens::Vector([&rect] { return glm::vec3(rect.sizeDelta(), 0.0f); },
                          [&rect](glm::vec3 v) { rect.SetSizeDelta(glm::vec2(v)); },
                          glm::vec3(to, 0.0f), duration)
        .SetLink(rect.gameObject());
}

Tween UITweens::Fade(CanvasGroup& group, float to, float duration) {
    return Tweens::Float([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; },
                         to, duration)
        .SetLink(&group);
}

Tween UITweens::Fade(Graphic& graphic, float to, float duration) {
    // The target is an alpha, but the getter and setter pass the whole colour. A Color tween on
    // the same graphic at the same time would write the same field.
    return Tweens::Fade([&graphic] { return graphic.color; },
                        [&graphic](glm::vec4 c) { graphic.color = c; }, to, duration)
        .SetLink(&graphic);
}

Tween UITweens::Color(Graphic& graphic, glm::vec4 to, float duration) {
    return Tweens::Color([&graphic] { return graphic.color; },
                         [&graphic](glm::vec4 c) { graphic.color = c; }, to, duration)
        .SetLink(&graphic);
}

Tween UITweens::FillAmount(Image& image, float to, float duration) {
    return Tweens::Float([&image] { return image.fillAmount; },
                         [&image](float f) { image.fillAmount = f; }, to, duration)
        .SetLink(&image);
}

}  // namespace engine
