#pragma once
// Alerts over a caller's canvas: a button alert (title, message, up to two
// buttons), an image alert (title and a picture or a looping skeletal
// animation), a progress alert (an image alert with a bar) and a plain
// dialog. The alerts pop in: their body scales up past its size and settles.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/tween.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_button.h"

using KAction = std::function<void()>;

struct KAlertConfig {
    virtual ~KAlertConfig() = default;
    std::string titleText;
    // When set the close button shows; it runs the action and closes the alert.
    KAction closeAction;
    // A tap on the mask behind the alert does what the close button does.
    bool isOutsideCloseable = false;
};

struct KButtonAlertConfig : KAlertConfig {
    std::string contentText;
    std::string confirmText;  // empty hides the button
    KAction confirmAction;
    bool isConfirmDestroyable = true;
    std::string cancelText;  // empty hides the button
    KAction cancelAction;
    bool isCancelDestroyable = true;
};

struct KImageAlertConfig : KAlertConfig {
    std::string path;  // of the picture
};

struct KSpineAlertConfig : KAlertConfig {
    std::string path;       // of the skeletal animation data
    std::string animation;  // empty plays "loading"
    bool loop = true;
};

struct KDialogConfig {
    std::string titleText;
    std::string contentText;
    KAction confirmAction;
    KAction closeAction;
};

class KAlert : public engine::Component {
  public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<UIButton> closeButton;
    engine::RectRef alertWrapper;  // the body that pops in
    engine::Ref<UIButton> mask;    // full-screen, behind the body
    // The pop-in's final scale; the controller sets it from the screen's shape.
    float sizeMultiplier = 1.0f;

    virtual void Setup(const KAlertConfig& config);
    void SetTitle(const std::string& text);
    // Scale 0, then up to 0.15, 1.27, 0.9 and 1 times the multiplier, each
    // step followed by a wait of some frames. It ends with the alert.
    virtual void StartAnimation();
    engine::Tween DoAnimation(engine::RectTransform& wrapper, glm::vec3 scaleTo, float time);
    // Destroys the alert's object.
    void Close();

  private:
    void PopInStep(size_t step);
};

class KButtonAlert : public KAlert {
  public:
    engine::Ref<engine::Text> contentText;
    engine::Ref<UIButton> confirmButton;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<UIButton> cancelButton;
    engine::Ref<engine::Text> cancelText;

    using KAlert::Setup;
    void Setup(const KButtonAlertConfig& config);
    void SetContent(const std::string& text);
    void ConfigConfirmButton(const KButtonAlertConfig& config);
    void ConfigCancelButton(const KButtonAlertConfig& config);
    // Moves the button to the horizontal centre.
    void SetMiddlePosition(UIButton& button);
};

class KImageAlert : public KAlert {
  public:
    engine::Ref<engine::Image> image;
    // Its parent object is the animation's container.
    engine::Ref<engine::SkeletonAnimation> spine;

    using KAlert::Setup;
    void Setup(const KImageAlertConfig& config);
    void Setup(const KSpineAlertConfig& config);
};

class KProgressAlert : public KImageAlert {
  public:
    float progressWidth = 0.0f;
    engine::RectRef progressMask;
    engine::RectRef progressBar;

    // 0 to 1, not clamped: the mask moves in from the left as the bar moves back.
    void SetProgress(float percentage);

  protected:
    void Awake() override;
};

// Not an alert: no pop-in, no mask; the caller makes it from its own template.
class KDialog : public engine::Component {
  public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> contentText;
    engine::Ref<UIButton> confirmButton;
    engine::Ref<UIButton> closeButton;

    // Confirm leaves the dialog open; close runs its action and destroys it.
    void Setup(const KDialogConfig& config);
};
