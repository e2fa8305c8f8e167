/*
 * Fills an alert from its config, wires its buttons and runs its pop-in. Each Setup in a derived
 * alert first calls KAlert::Setup for the title, close button and mask, then fills in its own
 * parts. Clicks on an alert's buttons go through OnClickRun, which runs the config's action and
 * then, if asked, Close. Setup adds listeners and removes none, so a second call on the same alert
 * would make one click run both sets. Delayed callbacks hold a Ref and check it, because the alert
 * may be gone by then.
 */
#include "framework/ui/k_alert.h"

#include <array>

#include "engine/core/transform.h"
#include "framework/core/assets_loader.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/string_helper.h"

namespace {

// One leg of the pop-in: a scale tween lasting seconds towards factor, then a wait of framesAfter
// frames before the next leg starts.
struct PopInStep {
    float factor;
    float seconds;
    int framesAfter;
};

constexpr std::array<PopInStep, 4> kPopIn = {{
    {0.15f, 0.13333334f, 8},
    {1.27f, 0.16666667f, 10},
    {0.9f, 0.16666667f, 10},
    {1.0f, 0.16666667f, 10},
}};

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// The button runs action when set, then closes alert when asked.
void OnClickRun(UIButton& button, KAction action, KAlert* alert, bool closes) {
    // The action may itself close the alert, so the listener looks the alert up again through the
    // Ref after the action has run.
    engine::Ref<KAlert> ref(alert);
    button.onClick().AddListener([action = std::move(action), ref, closes] {
        if (action) action();
        if (closes)
            if (KAlert* a = ref.get()) a->Close();
    });
}

}  // namespace

// ---- KAlert ----

void KAlert::SetTitle(const std::string& text) {
    if (engine::Text* t = titleText.get()) t->text = text;
}

void KAlert::Close() { engine::Destroy(gameObject()); }

void KAlert::Setup(const KAlertConfig& config) {
    SetTitle(config.titleText);
    // Without a closeAction the close button stays as the template has it. The mask below needs no
    // action: an empty one is skipped and the tap just closes the alert.
    if (config.closeAction && closeButton) {
        SetActive(closeButton.get(), true);
        OnClickRun(*closeButton, config.closeAction, this, true);
    }
    if (config.isOutsideCloseable && mask) OnClickRun(*mask, config.closeAction, this, true);
}

void KAlert::StartAnimation() {
    if (engine::RectTransform* wrapper = alertWrapper.get()) {
        // The body is at scale 0 before the first tween starts, so it grows from nothing.
        wrapper->SetLocalScale(glm::vec3(0.0f));
        PopInStep(0);
    }
}

engine::Tween KAlert::DoAnimation(engine::RectTransform& wrapper, glm::vec3 scaleTo, float time) {
    return engine::Tweens::Scale(wrapper, scaleTo, time);
}

// Each step waits on the scene's timer; a closed alert ends the chain, since
// the wait's callback finds it gone.
void KAlert::PopInStep(size_t step) {
    engine::RectTransform* wrapper = alertWrapper.get();
    if (step >= kPopIn.size() || !wrapper) return;
    // Scales are absolute, not relative to the step before: with a multiplier of 1.23, step 1
    // heads for 1.27 * 1.23, about 1.56, and the last step for 1.23.
    const auto& s = kPopIn[step];
    DoAnimation(*wrapper, glm::vec3(sizeMultiplier * s.factor), s.seconds);
    engine::Ref<KAlert> self(this);
    TimerHelper::GetInstance()->WaitFrame(s.framesAfter, [self, step] {
        if (KAlert* alert = self.get(); alert && !alert->IsDestroyed()) alert->PopInStep(step + 1);
    });
}

// ---- KButtonAlert ----

void KButtonAlert::SetContent(const std::string& text) {
    if (engine::Text* t = contentText.get()) t->text = text;
}

// This overloads the base Setup and does not override it, so a call through a KAlert reference
// sets just the common parts.
void KButtonAlert::Setup(const KButtonAlertConfig& config) {
    KAlert::Setup(config);
    SetContent(config.contentText);
    const bool confirm = !StringHelper::IsEmpty(config.confirmText);
    const bool cancel = !StringHelper::IsEmpty(config.cancelText);
    if (confirm) ConfigConfirmButton(config);
    if (cancel) ConfigCancelButton(config);
    SetActive(confirmButton.get(), confirm);
    SetActive(cancelButton.get(), cancel);
    // A lone button is centred: a confirmText of "OK" with no cancelText gives confirm true and
    // cancel false, so confirm goes to x 0. With both shown, each keeps its template position.
    if (confirm && !cancel && confirmButton) SetMiddlePosition(*confirmButton);
    if (cancel && !confirm && cancelButton) SetMiddlePosition(*cancelButton);
}

void KButtonAlert::ConfigConfirmButton(const KButtonAlertConfig& config) {
    if (engine::Text* t = confirmText.get()) t->text = config.confirmText;
    if (confirmButton)
        OnClickRun(*confirmButton, config.confirmAction, this, config.isConfirmDestroyable);
}

void KButtonAlert::ConfigCancelButton(const KButtonAlertConfig& config) {
    if (engine::Text* t = cancelText.get()) t->text = config.cancelText;
    if (cancelButton)
        OnClickRun(*cancelButton, config.cancelAction, this, config.isCancelDestroyable);
}

void KButtonAlert::SetMiddlePosition(UIButton& button) {
    // The x is measured from the button's anchors, so 0 is the parent's centre when the template
    // anchors the button there.
    if (auto* rect = engine::RectTransform::Of(*button.gameObject()))
        rect->SetAnchoredPositionX(0.0f);
}

// ---- KImageAlert ----

void KImageAlert::Setup(const KImageAlertConfig& config) {
    KAlert::Setup(config);
    if (engine::Image* i = image.get()) i->sprite = AssetsLoader::Load<engine::Sprite>(config.path);
}

void KImageAlert::Setup(const KSpineAlertConfig& config) {
    KAlert::Setup(config);
    // The picture and the animation share one template, so the picture is hidden and the
    // animation's container switched on.
    SetActive(image.get(), false);
    engine::SkeletonAnimation* graphic = spine.get();
    if (!graphic) return;
    if (engine::Transform* container = graphic->transform().parent())
        container->gameObject()->SetActive(true);
    const std::string animation = config.animation.empty() ? "loading" : config.animation;
    graphic->skeletonData = AssetsLoader::Load<engine::SkeletonDataAsset>(config.path);
    graphic->initialSkinName = "default";
    graphic->startingAnimation = config.animation;
    graphic->Initialize();
    if (graphic->valid()) graphic->SetAnimation(0, animation, config.loop);
}

// ---- KProgressAlert ----

void KProgressAlert::Awake() {
    // The bar's x in the template serves as the full travel. It has to be read before SetProgress
    // moves the bar.
    if (engine::RectTransform* bar = progressBar.get()) progressWidth = bar->anchoredPosition().x;
}

void KProgressAlert::SetProgress(float percentage) {
    // With a width of 400 and 0.25 done, d is 300: the mask goes to -300 and the bar to 300. At 1
    // both sit at 0. The offsets cancel, so a bar parented to the mask stays still while the mask
    // slides.
    const float d = (1.0f - percentage) * progressWidth;
    if (engine::RectTransform* m = progressMask.get()) m->SetAnchoredPositionX(-d);
    if (engine::RectTransform* b = progressBar.get()) b->SetAnchoredPositionX(d);
}

// ---- KDialog ----

void KDialog::Setup(const KDialogConfig& config) {
    if (engine::Text* t = titleText.get()) t->text = config.titleText;
    if (engine::Text* t = contentText.get()) t->text = config.contentText;
    if (confirmButton)
        confirmButton->onClick().AddListener([action = config.confirmAction] {
            if (action) action();
        });
    if (closeButton) {
        // The close action runs before the dialog is destroyed, and the Ref covers an action that
        // has already destroyed it.
        engine::Ref<KDialog> self(this);
        closeButton->onClick().AddListener([action = config.closeAction, self] {
            if (action) action();
            if (KDialog* d = self.get()) engine::Destroy(d->gameObject());
        });
    }
}
