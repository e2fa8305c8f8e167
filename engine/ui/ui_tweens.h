#pragma once
// Tweens of what the interface animates. Each is bound to the component it
// animates and dies silently with it.
#include <glm/glm.hpp>

#include "engine/animation/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

struct UITweens {
    static Tween AnchorPos(RectTransform& rect, glm::vec2 to, float duration);
    static Tween AnchorPosX(RectTransform& rect, float to, float duration);
    static Tween AnchorPosY(RectTransform& rect, float to, float duration);
    static Tween SizeDelta(RectTransform& rect, glm::vec2 to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);
    // The alpha of the graphic's colour.
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Color(Graphic& graphic, glm::vec4 to, float duration);
    static Tween FillAmount(Image& image, float to, float duration);
};

}  // namespace engine
