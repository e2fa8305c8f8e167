#pragma once
// The stage panel of the creation screen: the rectangle of its world-space
// canvas through which the scene camera's picture is seen. Editing puts it
// left of the block editor (shrunk on phone-shaped screens); running makes it
// a centred 4:3 frame of full screen height. Both layouts start from the size
// and scale taken once by Init, so switching any number of times gives the
// same two layouts. The camera's side of each layout is CameraManager's.
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/rect.h"
#include "engine/ui/rect_transform.h"

class StageController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> stageMask;   // shown with the stage
    engine::RectTransform* stageRect = nullptr;  // its own rectangle, taken by Init
    float scaleFactor = 1.0f;                    // of the world-space canvas
    glm::vec2 originStageSize{0.0f};             // the rectangle's size as laid out

    // Sets up the block editor and measures its width in canvas units. The
    // creation screen, which hosts the editor, sets it; unset, the width is 0.
    std::function<float()> initBlockEditor;

    // Once per visit of the creation screen, before the first layout.
    void Init();
    // Shown (scale 1, mask on) or hidden (scale 0, mask off).
    void SetActive(bool active);
    void EnterEditMode();
    void EnterRunningMode();
    // The stage at its laid-out size, centred on the screen, in screen fractions.
    engine::Rect CalculateStageRect() const;

    float blockEditorWidth() const { return blockEditorWidth_; }

  private:
    float blockEditorWidth_ = 0.0f;
    // The anchored y as laid out: editing returns to it, since running moves the
    // stage to the centre.
    float originAnchoredY_ = 0.0f;
};
