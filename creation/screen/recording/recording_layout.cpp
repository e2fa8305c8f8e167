/*
 * Builds the recording's widgets as nested rects and stores those that change at run time in the
 * fields of the components that drive them. InstallRecording is the way in: it prepares the shared
 * permission and microphone services, has the panel built, fills the panel's hooks, and only then
 * calls Init and registers the panel. The countdown and the permission dialog are not built at
 * that point; their builders are handed on as functions. The button listeners and the failure
 * alert hold engine::Ref handles and test them first, because the widgets may be gone by the time
 * they run.
 */
#include "creation/screen/recording/recording_layout.h"

#include "creation/screen/focus/spotlight_mask.h"
#include "creation/screen/k_components.h"
#include "creation/screen/recording/microphone_controller.h"
#include "creation/screen/recording/microphone_panel.h"
#include "creation/screen/recording/microphone_permission.h"
#include "creation/screen/recording/recording_cues.h"
#include "creation/screen/recording/recording_panel.h"
#include "editor/host/zodur_wrapper.h"
#include "engine/ui/canvas.h"
#include "framework/native/native_tool.h"
#include "framework/native/pc_tool.h"
#include "framework/ui/k_alert_controller.h"
#include "framework/ui/screen_widgets.h"
#include "projects/qup_asset_manager.h"

namespace {

using namespace screen_widgets;
using glm::vec2;
using glm::vec4;

constexpr vec4 LIGHT_GREEN{0.45f, 0.95f, 0.45f, 1.0f};
constexpr vec4 TRACK{0.85f, 0.87f, 0.9f, 1.0f};
constexpr vec4 DIM{0.0f, 0.0f, 0.0f, 0.55f};
constexpr vec4 PAPER{0.98f, 0.98f, 0.98f, 1.0f};

// From the bottom right, left of the block editor (RecordingPanel::FitToStage):
// the panel over the stage's middle, its lower part below the screen's edge,
// the confirm button above its right end.
constexpr float MICROPHONE_X = -290.0f;
constexpr vec2 MICROPHONE_SIZE{440.0f, 170.0f};
constexpr float BAR_Y = 105.0f;  // from the panel's bottom

MicrophonePanel* BuildMicrophonePanel(engine::Transform& parent) {
    engine::RectTransform* rect =
        Rect("MicrophonePanel", &parent, {1, 0}, {MICROPHONE_X, 0}, MICROPHONE_SIZE);
    // With the pivot at the bottom middle, x is the panel's middle: at -290 and 440 wide it spans
    // from 510 to 70 units left of the parent's right edge.
    rect->SetPivot({0.5f, 0.0f});
    Paint(rect, PAPER);
    auto* panel = rect->gameObject()->AddComponent<MicrophonePanel>();
    panel->rect = rect;
    Label("Title", rect, {0.5f, 0}, {0, BAR_Y + 36}, {300, 36}, "正在录音", 26);

    engine::RectTransform* bar = Rect("Slider", rect, {0.5f, 0}, {20, BAR_Y}, {320, 22});
    Paint(bar, TRACK, false);
    engine::RectTransform* fill = Stretch("Fill", bar);
    Paint(fill, GREEN, false);
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The bar only displays progress, so a touch must not move it.
    slider->SetInteractable(false);
    panel->slider = slider;

    engine::RectTransform* base = Rect("LightBase", rect, {0.5f, 0}, {-175, BAR_Y}, {30, 30});
    Paint(base, TRACK, false);
    engine::RectTransform* light = Rect("GreenLight", base, {0.5f, 0.5f}, {0, 0}, {22, 22});
    // The light is a separate image from its base, so it can change alone; 22 inside 30 leaves a
    // rim of 4 units around it.
    panel->greenLight = Paint(light, LIGHT_GREEN, false);
    return panel;
}

}  // namespace

RecordingPanel* BuildRecordingPanel(engine::Transform& canvas) {
    engine::RectTransform* root = Stretch("RecordingPanel", &canvas);
    auto* panel = root->gameObject()->AddComponent<RecordingPanel>();
    // First, so that it darkens what lies below the panel and nothing of the panel.
    panel->spotlightMask = BuildSpotlightMask(*root);
    panel->microphonePanel = BuildMicrophonePanel(*root);

    // At -290 + 90 = -200 the button stands over the right half of the microphone panel.
    // RecordingPanel plays its own save and cancel sounds through its cues.
    UIButton* confirm = SilentButton("ConfirmButton", root, {1, 0}, {MICROPHONE_X + 90, 235},
                                     {120, 88}, GREEN, "完成", 30);
    UIButton* cancel =
        SilentButton("CancelButton", root, {0, 1}, {90, -70}, {120, 80}, GREY, "取消", 30);
    panel->ConfirmButton = engine::RectTransform::Of(*confirm->gameObject());
    panel->CancelButton = engine::RectTransform::Of(*cancel->gameObject());
    // The listeners hold a Ref rather than the bare pointer, so a tap that outlives the panel does
    // nothing.
    engine::Ref<RecordingPanel> bound = panel;
    confirm->onClick().AddListener([bound] {
        if (bound) bound->SaveRecord();
    });
    cancel->onClick().AddListener([bound] {
        if (bound) bound->CancelRecord();
    });
    // Hidden until RecordingPanel::StartRecord activates it.
    root->gameObject()->SetActive(false);
    return panel;
}

engine::GameObject* BuildRecordCountdown(engine::Transform& parent) {
    engine::RectTransform* rect =
        Rect("RecordCountdown", &parent, {0.5f, 0.5f}, {0, 0}, {220, 220});
    // Deactivated before the component is added, so the caller can still hand over the cues and
    // the position before the countdown is enabled.
    rect->gameObject()->SetActive(false);
    Paint(rect, DIM, false);
    auto* countdown = rect->gameObject()->AddComponent<RecordCountdown>();
    countdown->text = Label("Text", rect, {0.5f, 0.5f}, {0, 0}, {220, 220}, "3", 150, WHITE);
    return rect->gameObject();
}

MicrophonePermissionDialog* BuildMicrophonePermissionDialog(engine::GameObject& parent) {
    engine::RectTransform* root = Stretch("MicrophonePermissionDialog", &parent.transform());
    Paint(root, DIM);  // nothing behind it takes a touch
    engine::RectTransform* card = Rect("Card", root, {0.5f, 0.5f}, {0, 0}, {560, 320});
    Paint(card, PAPER);
    Label("Title", card, {0.5f, 0.5f}, {0, 100}, {500, 44}, MicrophonePermission::TITLE, 32);
    engine::Text* tip =
        Label("Tip", card, {0.5f, 0.5f}, {0, 20}, {480, 80}, MicrophonePermission::TITLE_TIP, 24);
    tip->wrap = true;
    // No listener is bound here; the dialog only receives its two buttons.
    auto* dialog = root->gameObject()->AddComponent<MicrophonePermissionDialog>();
    dialog->confirmButton =
        Button("ConfirmButton", card, {0.5f, 0.5f}, {0, -100}, {220, 72}, GREEN, "去开启", 30);
    dialog->closeButton = Button("CloseButton", card, {1, 1}, {-36, -36}, {56, 56}, GREY, "×", 34);
    return dialog;
}

namespace {

// Does nothing when the canvas is gone, since a save may fail after the screen has closed.
void ShowSaveFailure(engine::Ref<engine::Canvas> canvas) {
    if (!canvas) return;
    KButtonAlertConfig config;
    config.titleText = "录音没有保存";
    config.contentText = "声音存不进去，请检查设备的存储空间后再录一次。";
    config.confirmText = "知道了";
    KAlertController::GetInstance()->CreateButtonAlert(config, *canvas);
}

}  // namespace

RecordingPanel* InstallRecording(engine::GameObject& canvas, bool phone) {
    auto* permission = MicrophonePermission::GetInstance();
    permission->native = NativeTool::GetInstance()->native;
    // Without a host bridge the desktop implementation takes its place, so the permission has a
    // bridge either way.
    if (!permission->native) permission->native = std::make_shared<PCTool>();
    permission->dialogParent = &canvas;
    // Only the builder is handed over here; no dialog exists yet.
    permission->makeDialog = BuildMicrophonePermissionDialog;
    auto* microphone = MicrophoneController::GetInstance();
    microphone->permission = permission;

    RecordingPanel* panel = BuildRecordingPanel(canvas.transform());
    engine::Ref<engine::Canvas> wsCanvas = canvas.GetComponent<engine::Canvas>();
    panel->microphone = microphone;
    panel->cues = std::make_shared<FrameworkRecordingCues>();
    panel->wsCanvas = wsCanvas;
    // Without an editor the field stays empty, and EditorShift then moves nothing.
    if (Zodur::ZodurWrapper* editor = KComponents::GetInstance()->GetZodurWrapper())
        panel->editor = engine::RectTransform::Of(*editor->gameObject());
    panel->makeCountdown = BuildRecordCountdown;
    panel->addVoice = [](const std::string& id, std::shared_ptr<engine::AudioClip> clip) {
        QupAssetManager::GetInstance()->AddAudio(id, std::move(clip));
    };
    // Captures the canvas handle and not the panel, so the hook does not depend on the panel's
    // lifetime.
    panel->showSaveFailure = [wsCanvas] { ShowSaveFailure(wsCanvas); };
    // Needs the buttons and the microphone panel in place, because it scales them and records
    // their positions. Registration follows, so whoever fetches the panel from KComponents gets it
    // fully wired.
    panel->Init(phone);
    KComponents::GetInstance()->SetRecordingPanel(panel);
    return panel;
}
