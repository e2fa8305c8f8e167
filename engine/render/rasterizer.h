#pragma once
// A small software rasteriser, so captures and previews are real pictures
// without a GPU: flat-coloured triangles with a depth buffer, drawn through
// a camera into its target texture (nothing happens without one).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class Camera;

// One triangle in world space with its colour (RGBA, 0 to 1).
struct RasterTriangle {
    glm::vec3 a, b, c;
    glm::vec4 colour;
};

class Rasterizer {
  public:
    // Clears the camera's viewport as its clear flags say, then draws the
    // renderers of active objects on the layers of its culling mask.
    static void Render(const Camera& camera);

    static void Clear(const Camera& camera);
    // Nearest surface wins; both faces of a triangle are drawn. Triangles
    // are clipped at the near plane; the far plane and viewport bound them.
    static void Draw(const Camera& camera, const std::vector<RasterTriangle>& triangles);

    // The triangles of what the camera's culling mask lets through.
    static std::vector<RasterTriangle> CollectScene(const Camera& camera);
};

}  // namespace engine
