#pragma once
// The scale picker: the focus panel of the "scale" block's input. The child
// drags a slider between 0.75 and 1.5 while the actor grows and shrinks on
// the stage as a preview; the confirmed value goes back to the block as text.
// The actor's own scale is put back when the panel goes: the picker chooses a
// value for the block, it does not rescale the actor.
//
// The text is written the same on every device ("1.2", never "1,2"): the
// scale block reads a point and, for projects saved by older versions, a
// comma as well.
#include <string>
#include <vector>

#include "creation/screen/focus/focus_panel.h"
#include "engine/ui/selectable.h"

namespace engine {
class Image;
}

// The slider's handle: it grows and rises as the value goes up.
class ScaleHandle : public engine::Component {
  public:
    engine::RectRef rect;
    float minValue = 0.75f;
    float maxValue = 1.5f;
    float minPosY = -15.0f;
    float minHeight = 52.0f;
    float maxPosY = 1.6f;
    float maxHeight = 85.0f;
    float currentPercentage = 0.0f;

    void Init(float minValue, float maxValue);
    void UpdateValue(float value);
    void UpdateHandleUI();
    float GetPercentage() const { return currentPercentage; }
};

class ScaleSlider : public engine::Slider {
  public:
    static constexpr float MIN_SCALE = 0.75f;
    static constexpr float MAX_SCALE = 1.5f;
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float HIDE_TIME = 0.2f;

    engine::RectRef rect;
    engine::Ref<KActor> target;
    float originScaleValue = 1.0f;
    std::vector<engine::Ref<engine::Image>> allImage;
    engine::Ref<ScaleHandle> scaleHandle;
    std::shared_ptr<engine::Material> fillRectMaterial;  // "_Range" and "_Color"

    void Setup(KActor& target);
    engine::Task<> AnimateShow();
    void AnimateHideSync();
    void AnimateHideImmediate();
    void AnimateBackgroundFillRect(float alpha, float duration);
    void InitMaterials();
    // Puts the target's placed scale back.
    void CloseHandle();
    float GetValue() const { return value(); }

    void OnDrag(engine::PointerEventData& e) override;

    // The value as the block stores it: at most 7 significant digits, a point.
    static std::string FormatValue(float value);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FadeImages(float alpha, float duration);
};

class FocusScalePanel : public FocusPanel {
  public:
    engine::Ref<ScaleSlider> scaleSlider;

    // The slider halfway between the buttons, 1.2 times larger on phones.
    void AdaptiveScaleUI();

  protected:
    void Awake() override;
    void Start() override;
    void Setup() override;
    engine::Task<> AnimateShow() override;
    engine::Task<> ConfirmHandle() override;
    void CancelHandle() override;
};
