/*
 * Builds an alert in a fixed order: instantiate the template under the canvas, set its scale
 * multiplier, fill it from the config, then start the pop-in. Awake loads the three templates and
 * picks the multiplier, so it has to run before an alert is created. Make does the shared first
 * half and its callers pass on its null.
 */
#include "framework/ui/k_alert_controller.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "framework/helpers/screen_tool.h"

void KAlertController::Awake() {
    kButtonAlertPrefab = engine::Resources::Load<engine::ObjectTemplate>(BUTTON_ALERT_TEMPLATE);
    kImageAlertPrefab = engine::Resources::Load<engine::ObjectTemplate>(IMAGE_ALERT_TEMPLATE);
    kProgressAlertPrefab = engine::Resources::Load<engine::ObjectTemplate>(PROGRESS_ALERT_TEMPLATE);
    // With 1.23 the pop-in overshoots to about 1.56 and settles at 1.23.
    sizeMultiplier = ScreenTool::IsTablet() ? 1.0f : 1.23f;
}

template <class T>
T* KAlertController::Make(const std::shared_ptr<engine::ObjectTemplate>& prefab, const char* path,
                          engine::Canvas& canvas) {
    engine::GameObject* made = prefab ? prefab->Instantiate(&canvas.transform()) : nullptr;
    T* alert = made ? made->GetComponent<T>() : nullptr;
    // Covers a template that did not load and one without a T component. In the second case the
    // new object is destroyed, so no stray copy stays on the canvas.
    if (!alert) {
        engine::Log::Error("Alert template {} is missing or holds no alert", path);
        if (made) engine::Destroy(made);
        return nullptr;
    }
    // StartAnimation reads this for its first step, so it is set before the alert is handed back.
    alert->sizeMultiplier = sizeMultiplier;
    return alert;
}

KButtonAlert* KAlertController::CreateButtonAlert(const KButtonAlertConfig& config,
                                                  engine::Canvas& canvas) {
    auto* alert = Make<KButtonAlert>(kButtonAlertPrefab, BUTTON_ALERT_TEMPLATE, canvas);
    if (!alert) return nullptr;
    alert->Setup(config);
    alert->StartAnimation();
    return alert;
}

template <class T>
T* KAlertController::MakeImageKind(const std::shared_ptr<engine::ObjectTemplate>& prefab,
                                   const char* path, const KAlertConfig& config,
                                   engine::Canvas& canvas) {
    T* alert = Make<T>(prefab, path, canvas);
    if (!alert) return nullptr;
    // typeid matches the exact class, so a class derived from either config matches neither branch
    // and not even the title is set. It sees the real class because KAlertConfig has a virtual
    // destructor.
    if (typeid(config) == typeid(KImageAlertConfig))
        alert->Setup(static_cast<const KImageAlertConfig&>(config));
    else if (typeid(config) == typeid(KSpineAlertConfig))
        alert->Setup(static_cast<const KSpineAlertConfig&>(config));
    alert->StartAnimation();
    return alert;
}

KImageAlert* KAlertController::CreateImageAlert(const KAlertConfig& config,
                                                engine::Canvas& canvas) {
    return MakeImageKind<KImageAlert>(kImageAlertPrefab, IMAGE_ALERT_TEMPLATE, config, canvas);
}

KProgressAlert* KAlertController::CreateProgressAlert(const KAlertConfig& config,
                                                      engine::Canvas& canvas) {
    return MakeImageKind<KProgressAlert>(kProgressAlertPrefab, PROGRESS_ALERT_TEMPLATE, config,
                                         canvas);
}
