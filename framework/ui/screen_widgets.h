#pragma once
// The few shapes the screens laid out in code are made of: a rectangle on a
// point of its parent, one that fills its parent, a coloured picture, a label
// and a button with a label.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_button.h"

namespace screen_widgets {

inline const glm::vec4 INK{0.22f, 0.25f, 0.32f, 1.0f};
inline const glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
// The buttons' colours: green goes on (start, save, done), blue adds or
// switches, grey goes back or stops.
inline const glm::vec4 GREEN{0.36f, 0.75f, 0.36f, 1.0f};
inline const glm::vec4 BLUE{0.33f, 0.55f, 0.9f, 1.0f};
inline const glm::vec4 GREY{0.45f, 0.5f, 0.6f, 1.0f};

// Anchored at anchor of parent (both anchors the same point), pivot at its centre.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size);
engine::RectTransform* Stretch(const char* name, engine::Transform* parent);
engine::Image* Paint(engine::RectTransform* rect, glm::vec4 colour, bool raycast = true);
engine::Text* Label(const char* name, engine::Transform* parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, const std::string& words, int fontSize,
                    glm::vec4 colour = INK);
// Clicks with the buttons' usual sound.
UIButton* Button(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec4 colour, const std::string& words, int fontSize = 28);
// Plays no sound of its own: the screen's handlers choose theirs.
UIButton* SilentButton(const char* name, engine::Transform* parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                       const std::string& words, int fontSize = 28);

}  // namespace screen_widgets
