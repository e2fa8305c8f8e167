#pragma once
// What the engine asks of the GPU, with no OpenGL in sight: clear part of a
// target, draw a camera's scene, draw an interface's draw list, bring a
// render texture's pixels back. The OpenGL back end is engine/render/gl/.
#include <glm/vec4.hpp>
#include <optional>

#include "engine/render/rect.h"
#include "engine/render/render_target.h"

namespace engine {

class Camera;
class DrawList;
class RenderTexture;

namespace gpu {

// Clears the pixels of target (its depth and stencil, and its colour when one is given).
void Clear(const RenderTarget& target, const Rect& pixels, std::optional<glm::vec4> colour);
// The renderers the camera sees, through its viewport of target (without clearing).
void DrawScene(const Camera& camera, const RenderTarget& target);
// The list's shapes over what target shows.
void Draw(const DrawList& list, const RenderTarget& target);
// Brings the texture's pixels back into its storage.
void ReadBack(const RenderTexture& texture);

}  // namespace gpu
}  // namespace engine
