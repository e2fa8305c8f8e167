#pragma once
// Makes the alerts of a scene from their templates, under a canvas the
// caller gives. Alerts pop in larger on phone-shaped screens.
#include <memory>

#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "framework/core/singleton.h"
#include "framework/ui/k_alert.h"

class KAlertController : public Singleton<KAlertController> {
  public:
    static constexpr const char* BUTTON_ALERT_TEMPLATE = "Prefab/Common/KButtonAlert";
    static constexpr const char* IMAGE_ALERT_TEMPLATE = "Prefab/Common/KImageAlert";
    static constexpr const char* PROGRESS_ALERT_TEMPLATE = "Prefab/Common/KProgressAlert";
    static constexpr const char* IMAGE_DOWNLOAD_FAIL = "Sprites/Alert/img_alert_download_fail@2x";
    static constexpr const char* IMAGE_DOWNLOADING = "Sprites/Alert/img_alert_downloading@2x";
    static constexpr const char* SPINE_DOWNLOADING = "Spines/InteractiveLesson/effect_SkeletonData";

    std::shared_ptr<engine::ObjectTemplate> kButtonAlertPrefab;
    std::shared_ptr<engine::ObjectTemplate> kImageAlertPrefab;
    std::shared_ptr<engine::ObjectTemplate> kProgressAlertPrefab;
    float sizeMultiplier = 1.0f;  // 1 on a tablet, 1.23 on other screens

    // Each returns the new alert, popping in over the next frames; null
    // (logged) when its template is missing.
    KButtonAlert* CreateButtonAlert(const KButtonAlertConfig& config, engine::Canvas& canvas);
    // An image config shows its picture, a skeletal one its animation; a
    // config of any other class leaves the template as it is.
    KImageAlert* CreateImageAlert(const KAlertConfig& config, engine::Canvas& canvas);
    KProgressAlert* CreateProgressAlert(const KAlertConfig& config, engine::Canvas& canvas);

  protected:
    void Awake() override;

  private:
    template <class T>
    T* Make(const std::shared_ptr<engine::ObjectTemplate>& prefab, const char* path,
            engine::Canvas& canvas);
    template <class T>
    T* MakeImageKind(const std::shared_ptr<engine::ObjectTemplate>& prefab, const char* path,
                     const KAlertConfig& config, engine::Canvas& canvas);
};

// The alerts' templates, registered by path.
void RegisterAlertTemplates();
