#pragma once
// On phone-shaped screens the stage leaves room on both sides: two thirds on
// the left for the start and scene buttons, one third on the right, beside the
// block editor, for the remove and library buttons. Init moves each button's
// anchored x into its room (or next to its neighbour where the room is under
// 60 units); the y stays.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

class UIPhoneAdaptation : public engine::Component {
  public:
    static constexpr float MIN_ROOM = 60.0f;
    static constexpr float GAP = 8.0f;

    engine::RectRef stage;
    engine::RectRef sceneButton;
    engine::RectRef startButton;
    engine::RectRef materialLibButton;
    engine::RectRef backButton;
    engine::RectRef removeButton;
    engine::RectRef zodurPanel;
    float scaleFactor = 1.0f;
    float leftDistance = 0.0f;
    float rightDistance = 0.0f;

    // scale is the workspace canvas's scale factor.
    void Init(float scale);
};
