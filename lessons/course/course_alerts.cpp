/*
 * Fills a configuration for each kind of course alert and hands it to the alert controller with
 * the canvas of the interface root. The canvas is fetched through UIRoot::Instance, so asking for
 * an alert can itself build the root. Both functions return null when no canvas is found, and
 * callers must allow for that.
 */
#include "lessons/course/course_alerts.h"

#include "framework/ui/k_alert_controller.h"
#include "framework/ui/ui_root.h"

namespace lessons {

namespace {

engine::Canvas* RootCanvas() {
    UIRoot* root = UIRoot::Instance();
    return root && root->root ? root->root->gameObject()->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

KButtonAlert* ShowCourseAlert(const std::string& text, std::function<void()> confirm,
                              std::function<void()> cancel) {
    engine::Canvas* canvas = RootCanvas();
    if (!canvas) return nullptr;
    KButtonAlertConfig config;
    config.titleText = "提示";
    config.contentText = text;
    config.confirmText = "确定";
    config.confirmAction = std::move(confirm);
    // One action serves both the cancel button and closing. When it is empty, the cancel text and
    // the close action keep the defaults of the configuration.
    if (cancel) {
        config.cancelText = "取消";
        config.cancelAction = cancel;
        config.closeAction = cancel;
    }
    config.isOutsideCloseable = false;
    return KAlertController::GetInstance()->CreateButtonAlert(config, *canvas);
}

KProgressAlert* ShowProgressAlert(std::function<void()> onClose) {
    engine::Canvas* canvas = RootCanvas();
    if (!canvas) return nullptr;
    KSpineAlertConfig config;
    config.titleText = "下载进度";
    config.path = KAlertController::SPINE_DOWNLOADING;
    config.animation = "loading";
    config.loop = true;
    config.isOutsideCloseable = false;
    config.closeAction = std::move(onClose);
    return KAlertController::GetInstance()->CreateProgressAlert(config, *canvas);
}

}  // namespace lessons
