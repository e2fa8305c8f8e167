#pragma once
// What the interface draws: graphics on rectangles. A graphic has a colour
// (multiplied by its selectable's tint and its canvas groups' alpha), may
// take pointer hits (raycastTarget) and carries an optional material whose
// "_Color" tints it and whose "_Brightness" brightens it.
#include <memory>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Camera;
class Canvas;
class Font;
class RectTransform;
struct Sprite;

// The names the interface's drawing had before it went through a draw
// list, kept for the code that spells them so.
namespace draw2d {
using Clip = PixelClip;
using Quad = PixelQuad;
using engine::FillMethod;
using engine::FillOrigin;
}  // namespace draw2d

// Where and how one graphic is drawn this time: into a draw list, in
// pixels of the picture it goes to.
// A rectangle's corners on the screen as a parallelogram.
PixelQuad ScreenQuadOf(RectTransform& rect, const Camera* camera);

struct GraphicDraw {
    DrawList* list = nullptr;
    PixelClip clip;
    const Camera* camera = nullptr;  // null: world units are screen pixels
    float alpha = 1.0f;              // of the canvas groups above
};

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) the graphic.
    Canvas* canvas() const;

    // The colour a selectable's transition multiplies in; CrossFadeColor
    // moves it there over a time (0: at once), on unscaled time when asked.
    glm::vec4 tint() const { return tint_; }
    void CrossFadeColor(glm::vec4 target, float duration, bool ignoreTimeScale, bool useAlpha);

    // Whether a screen point hits this graphic (inside its rectangle).
    virtual bool Raycast(glm::vec2 screen, const Camera* camera);
    virtual void Draw(const GraphicDraw& draw) = 0;

  protected:
    // color x tint x material "_Color" x the groups' alpha.
    glm::vec4 FinalColor(float groupAlpha) const;
    float Brightness() const;
    // Its rectangle's corners on the screen.
    PixelQuad ScreenQuad(const Camera* camera) { return ScreenQuadOf(*rectTransform(), camera); }

  private:
    glm::vec4 tint_{1.0f};
    Tween tintTween_;
};

// A sprite (or a plain colour without one), whole or partly filled.
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    draw2d::FillMethod fillMethod = draw2d::FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1, of a filled image
    draw2d::FillOrigin fillOrigin = draw2d::FillOrigin::Bottom;
    bool fillClockwise = true;
    // Draws the sprite at its own aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    void Draw(const GraphicDraw& draw) override;
    // The sprite's size in pixels (0 without one).
    glm::vec2 preferredSize() const;
};

// A text drawn with a FreeType face (the default face unless one is set).
// sizes are canvas units; the glyphs are rasterised at the size they show on
// the screen.
class Text : public Graphic {
  public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // wraps at the rectangle's width; false: one line per line break
    float lineSpacing = 1.0f;
    // An outline of outlineWidth canvas units in outlineColor; 0: none.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float outlineWidth = 0.0f;

    void Draw(const GraphicDraw& draw) override;
    // The size the text takes without wrapping (canvas units).
    float preferredWidth();
    // The height it takes at the rectangle's width (wrapped when wrap is on).
    float preferredHeight();

  private:
    Font* ResolveFont();
};

}  // namespace engine
