/*
 * Builds widgets in code by stacking small helpers: Rect makes the object, Paint and Label add a
 * graphic to it, and Button combines them. The parent keeps the new object in its hierarchy;
 * callers get a plain pointer for further changes.
 */
#include "framework/ui/screen_widgets.h"

namespace screen_widgets {

engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
    auto* object = engine::GameObject::Create<engine::RectTransform>(name);
    // With a null parent the object is left without one.
    if (parent) object->transform().SetParent(parent, false);
    auto* rect = engine::RectTransform::Of(*object);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretch(const char* name, engine::Transform* parent) {
    engine::RectTransform* rect = Rect(name, parent, {0, 0}, {0, 0}, {0, 0});
    // Replaces the point anchors Rect has set. The offsets are measured from the anchors, so they
    // are zeroed after them.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

engine::Image* Paint(engine::RectTransform* rect, glm::vec4 colour, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(const char* name, engine::Transform* parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, const std::string& words, int fontSize,
                    glm::vec4 colour) {
    auto* text =
        Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<engine::Text>();
    text->text = words;
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = colour;
    // Labels let pointer hits through, so a tap on a button's words reaches the picture behind
    // them.
    text->raycastTarget = false;
    return text;
}

UIButton* Button(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec4 colour, const std::string& words, int fontSize) {
    engine::RectTransform* rect = Rect(name, parent, anchor, position, size);
    // Painted with raycasts on, which gives the button an area to hit. The label, skipped when
    // words is empty, spans the same size.
    Paint(rect, colour);
    if (!words.empty()) Label("Text", rect, {0.5f, 0.5f}, {0, 0}, size, words, fontSize, WHITE);
    return rect->gameObject()->AddComponent<UIButton>();
}

UIButton* SilentButton(const char* name, engine::Transform* parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                       const std::string& words, int fontSize) {
    UIButton* button = Button(name, parent, anchor, position, size, colour, words, fontSize);
    // UIButton::Press plays no sound for id 0; its click listeners still run.
    button->audioId = 0;
    return button;
}

}  // namespace screen_widgets
