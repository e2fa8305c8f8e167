#pragma once
// The order in which the interface draws and takes hits. Canvases fall into
// layers: each root canvas, and each nested canvas that overrides the
// sorting, is one layer holding its graphics in hierarchy order (nested
// canvases that do not override draw inside their parent's layer). Layers
// draw with their camera, by sorting layer and order; overlay layers draw
// last, over every camera's picture. Hits are tested front to back, the
// reverse of drawing.
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class RenderTexture;

struct UIElement {
    Graphic* graphic;
    Canvas* canvas;  // the nearest canvas: its raycaster decides hits
    PixelClip clip;  // of the masks above, in the camera's pixels
    float alpha;     // of the canvas groups above
    bool blocksRaycasts;
};

struct CanvasLayer {
    Canvas* canvas;  // the root or overriding canvas
    Camera* camera;  // null: screen pixels, over everything
    int sortingLayer;
    int order;
    std::vector<UIElement> elements;  // back to front
};

class CanvasRenderer {
  public:
    // Every layer of the loaded scenes, back to front within each camera
    // (by sorting layer, then order, then hierarchy); clips are in pixels of
    // a target of the given size.
    static std::vector<CanvasLayer> CollectLayers(int targetWidth, int targetHeight);

    // Adds the graphics of one camera's layers (null: the overlay layers) to list.
    static void DrawLayers(const std::vector<CanvasLayer>& layers, const Camera* camera,
                           DrawList& list);

    // What the screen shows, into target: every camera that draws to the
    // screen by depth, each with its canvases, then the overlay canvases.
    static void RenderScreen(const RenderTarget& target);
    static void RenderScreen(RenderTexture& target);
};

}  // namespace engine
