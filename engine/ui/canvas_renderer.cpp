/*
 * Flattens the canvas trees into sorted layers and draws them camera by camera. CollectLayers
 * starts a walk at each active root canvas; the walk hands clip, alpha and hit blocking down the
 * hierarchy and opens a new layer where a nested canvas overrides the sorting. RenderScreen
 * updates the canvases first, because mask clips are computed from world corners. It then draws
 * each camera's picture followed by that camera's layers, and the overlay layers last.
 */
#include "engine/ui/canvas_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Passed by value down the walk, so what an object changes reaches its descendants but not its
// siblings.
struct WalkState {
    Canvas* canvas;
    PixelClip clip;
    float alpha;
    bool blocksRaycasts;
};

// The smallest upright pixel box around the four corners, so a rotated mask clips to its bounding
// box. Edges round to the nearest pixel: 10.4 to 99.6 becomes 10 to 100.
PixelClip ScreenBox(RectTransform& rect, const Camera* camera) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        glm::vec2 p = rect_utility::WorldToScreenPoint(camera, corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
            static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
}

class LayerCollector {
  public:
    explicit LayerCollector(std::vector<CanvasLayer>& out) : out_(out) {}

    void CollectLayer(Canvas& canvas, WalkState state) {
        Camera* camera = canvas.eventCamera();
        // An index and not a reference, because nested layers are pushed to the same vector during
        // the walk and may move its elements.
        std::size_t index = out_.size();
        out_.push_back({&canvas, camera, canvas.sortingLayerID, canvas.sortingOrder, {}});
        // The last argument marks the canvas as already having its layer. Without it an overriding
        // canvas would open layers for itself without end.
        Walk(*canvas.gameObject(), index, camera, state, true);
    }

  private:
    void Walk(GameObject& object, std::size_t layer, Camera* camera, WalkState state,
              bool layerRoot) {
        if (!object.activeSelf()) return;
        if (Canvas* c = object.GetComponent<Canvas>(); c && c->enabled()) {
            if (c->overrideSorting && !layerRoot) {
                // The new layer sorts on its own but keeps the masks and groups above it.
                // Returning afterwards keeps its subtree out of this layer.
                CollectLayer(*c, {c, state.clip, state.alpha, state.blocksRaycasts});
                return;
            }
            state.canvas = c;
        }
        if (CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
            // The reset comes before the group's own values are applied, so the group itself still
            // counts, as in CanvasGroup::Of. The clip is not reset.
            if (group->ignoreParentGroups) state.alpha = 1.0f, state.blocksRaycasts = true;
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        if (RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled())
            if (RectTransform* rect = RectTransform::Of(object))
                state.clip = state.clip.Intersect(ScreenBox(*rect, camera));
        // An object's own graphics go in before its children's, so children draw over it. The mask
        // was applied first and therefore clips graphics on its own object too.
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->enabled())
                out_[layer].elements.push_back(
                    {g, state.canvas, state.clip, state.alpha, state.blocksRaycasts});
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Walk(*t.GetChild(i)->gameObject(), layer, camera, state, false);
    }

    std::vector<CanvasLayer>& out_;
};

}  // namespace

std::vector<CanvasLayer> CanvasRenderer::CollectLayers(int targetWidth, int targetHeight) {
    std::vector<CanvasLayer> layers;
    LayerCollector collector(layers);
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        collector.CollectLayer(*canvas, {canvas, {0, 0, targetWidth, targetHeight}, 1.0f, true});
    }
    // Hierarchy order is the collection order; stable sorting keeps it for ties.
    std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
        // The sorting layer outranks the order: layer 1 at order 0 comes after layer 0 at order
        // 30000. Cameras are not compared, since DrawLayers picks out one camera's layers and
        // keeps their order.
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.order < b.order;
    });
    return layers;
}

void CanvasRenderer::DrawLayers(const std::vector<CanvasLayer>& layers, const Camera* camera,
                                DrawList& list) {
    GraphicDraw draw;
    draw.list = &list;
    draw.camera = camera;
    for (const CanvasLayer& layer : layers) {
        if (layer.camera != camera) continue;
        for (const UIElement& e : layer.elements) {
            if (e.clip.empty() || e.alpha <= 0.0f) continue;
            draw.clip = e.clip;
            draw.alpha = e.alpha;
            e.graphic->Draw(draw);
        }
    }
}

void CanvasRenderer::RenderScreen(const RenderTarget& target) {
    Canvas::ForceUpdateCanvases();
    std::vector<CanvasLayer> layers = CollectLayers(target.width, target.height);
    std::vector<Camera*> cameras = Camera::allCameras();
    std::erase_if(cameras, [](Camera* c) { return c->targetTexture != nullptr; });  // own pictures
    // Without a first camera that clears the colour, the target would keep its old contents under
    // the new picture, so it is cleared to black here.
    if (cameras.empty() || cameras.front()->clearFlags == CameraClearFlags::Nothing ||
        cameras.front()->clearFlags == CameraClearFlags::Depth)
        gpu::Clear(target,
                   Rect{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)},
                   glm::vec4(0, 0, 0, 1));
    DrawList list;
    auto drawCanvases = [&](const Camera* camera) {
        // Each camera's interface is drawn before the next camera renders, so a later camera's
        // picture can cover it.
        list.Clear();
        DrawLayers(layers, camera, list);
        gpu::Draw(list, target);
    };
    for (Camera* camera : cameras) {
        // A picture into a render texture borrows it as the camera's target,
        // so the viewport and the projection are the texture's.
        if (target.texture)
            camera->targetTexture =
                std::shared_ptr<RenderTexture>(target.texture, [](RenderTexture*) {});
        camera->RenderInto(target);
        drawCanvases(camera);
        // A camera left with this target would be dropped by the filter above in the next call.
        // The borrowed pointer has an empty deleter, so resetting it does not free the texture.
        if (target.texture) camera->targetTexture.reset();
    }
    drawCanvases(nullptr);
}

void CanvasRenderer::RenderScreen(RenderTexture& target) { RenderScreen(RenderTarget::Of(target)); }

}  // namespace engine
