/*
 * Runs one stage pick from the first flash to the panel's destruction. Init stores the parameters,
 * lets the subclass's Setup decide what answers and fill kActors, then starts AnimateShow, which
 * flashes those candidates, slides the bar in and at last places the guide. Setup has to come
 * first, since the flashes and the guide search both read kActors. The show's routines live in
 * showing_ and the closing one in picked_, so StartPickedHandle can clear the first without
 * touching the second. Closing waits for the subclass's marker before it calls the callback and
 * removes the panel.
 */
#include "creation/screen/picking/picking_panel.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include "creation/screen/wait_real_time.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_effect_controller.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"
#include "stage/scene/camera_manager.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_markers.h"
#include "stage/scene/stage_surfaces.h"

namespace {

// Until the marker's own show has ended and taken its object with it.
engine::Task<> WaitGone(engine::GameObject* marker) {
    // The condition holds a Ref and not the raw pointer, because the object is expected to die
    // while the condition is still being polled.
    engine::Ref<engine::GameObject> shown = marker;
    auto gone = [shown] { return !shown || shown->IsDestroyed(); };
    auto wait = TimerHelper::GetInstance()->WaitUntil(gone);
    co_await wait;
}

// The point a picked value names, or nothing (and a warning) when it names none.
std::optional<glm::vec3> PickedPoint(const std::string& point, const char* marker) {
    // Malformed text makes the parser throw; turned into an empty result, it ends ShowMarker
    // early, and PickedHandle still reaches the callback and AnimateHide.
    try {
        return Util::EngineHelper::StringToVector3(point);
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning("No {} for the picked point '{}': {}", marker, point, e.what());
        return std::nullopt;
    }
}

void PlaySound(int id) {
    if (AudioEffectController* sounds = AudioEffectController::instance()) sounds->Play(id, 1.0f);
}

}  // namespace

void PickingPanel::Awake() {
    // The bar centres over the part of the stage the block editor leaves free.
    engine::GameObject* editor = engine::GameObject::Find("Zodur");
    engine::RectTransform* editorRect = editor ? engine::RectTransform::Of(*editor) : nullptr;
    // An editor 400 units wide moves the bar 200 units to the left; without an editor the bar
    // keeps its place.
    if (topWrapper && editorRect)
        topWrapper->SetAnchoredPosition({-editorRect->rect().width / 2.0f, 0.0f});
}

float PickingPanel::CanvasScale() const {
    // Callers divide screen pixels by this factor to get canvas units, so 1.0 without a canvas
    // leaves pixel lengths as they are.
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    return canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
}

void PickingPanel::Init(PickingParams params) {
    pickingParams = std::move(params);
    Setup();
    showing_.push_back(AnimateShow());
}

// A routine ends when its Task is destroyed, so clearing the list stops whichever step is waiting.
void PickingPanel::StopShowing() { showing_.clear(); }

void PickingPanel::ChooseAnswering(bool withSource, std::optional<bool> ground,
                                   std::optional<bool> sky) {
    IGameController* controller = IGameController::Current();
    if (!controller) return;
    const KActorTable& all = controller->GetAllKActors();
    // Every handler is switched on first, which also undoes the lock an earlier pick put on its
    // source.
    for (const auto& entry : all)
        if (auto* touch = entry.actor ? entry.actor->GetRaycasterHandler() : nullptr)
            touch->SetClickable(true);
    KActor* source = pickingParams.source.get();
    // Without a source there is nobody to leave out, so all actors become candidates even when
    // withSource is false.
    if (withSource || !source) {
        kActors = all;
    } else {
        kActors = controller->GetAllKActors(source->name());
        if (auto* touch = source->GetRaycasterHandler()) touch->SetClickable(false);
    }
    KScene* scene = controller->GetCurrentKScene();
    if (!scene) return;
    // An empty optional skips the surface, while false switches it off: go-to passes nothing for
    // the sky and leaves it alone, jump-onto passes false.
    if (KTerrain* terrain = scene->GetTerrainController(); terrain && ground)
        if (auto* touch = terrain->GetRaycasterHandler()) touch->SetClickable(*ground);
    if (KSky* kSky = scene->GetKSky(); kSky && sky)
        if (auto* touch = kSky->GetRaycasterHandler()) touch->SetClickable(*sky);
}

engine::Task<> PickingPanel::AnimateShow() {
    co_await WaitRealTime(0.2f);
    AnimateHighlightKActors();
    co_await WaitRealTime(0.4f);
    // The panel may have been deactivated during the two waits; the bar, the guide and the second
    // flash are then left out.
    if (!gameObject()->activeInHierarchy()) co_return;
    // Pushed and not awaited, so the bar runs beside this routine. Counted from Init, the first
    // flash comes at about 0.2 s, the bar starts at 0.6 s, the second flash falls into its slide
    // at 0.8 s, the bar arrives at 1.1 s and the guide follows at 4.1 s.
    showing_.push_back(AnimateShowTopWrapper());
    co_await WaitRealTime(0.2f);
    AnimateHighlightKActors();
    co_await WaitRealTime(0.6f);
}

void PickingPanel::AnimateHighlightKActors() {
    for (const auto& entry : kActors) {
        if (!gameObject()->activeInHierarchy()) return;
        if (KActor* actor = entry.actor.get()) showing_.push_back(actor->AnimateHighlight());
    }
}

engine::Task<> PickingPanel::AnimateShowTopWrapper() {
    if (topWrapper) {
        engine::RectTransform& bar = *topWrapper.get();
        bar.gameObject()->SetActive(true);
        // Parks the bar one full height above its anchor: a bar 84 units high starts 84 units up,
        // just beyond the top edge.
        bar.SetAnchoredPositionY(bar.rect().height);
        // The tween works on the local position, which counts from the middle of the stretched
        // panel, so the top edge lies half a canvas height up. A screen 1080 pixels high at scale
        // 2 gives 540 / 2 = 270.
        const float to = static_cast<float>(engine::Screen::height()) * 0.5f / CanvasScale();
        glm::vec3 end = bar.localPosition();
        end.y = to;
        engine::CompletionSource<> done;
        auto arrived = done.Wait();
        engine::Tweens::MoveLocal(bar, end, 0.5f).SetUnscaled().OnComplete([done]() mutable {
            done.TrySetResult();
        });
        co_await arrived;
    }
    co_await WaitRealTime(3.0f);
    AnimateShowChoosingGuide();
}

bool PickingPanel::IsValidGuideActor(KActor* source, KActor* candidate) {
    if (!candidate || candidate->GetParentInfo().kActor) return false;
    // Without a source there is nothing the candidate could be carrying, so the first test alone
    // decides.
    return !source || !Util::EngineHelper::IsParentKActor(candidate, source);
}

void PickingPanel::AnimateShowChoosingGuide() {
    KActor* source = pickingParams.source.get();
    KActor* chosen = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& entry : kActors) {
        KActor* candidate = entry.actor.get();
        if (!IsValidGuideActor(source, candidate)) continue;
        // Without a source every distance is 0, and the strict comparison below then keeps the
        // first valid candidate. It settles ties the same way: of the distances 5, 3 and 3 the
        // second wins.
        const float distance = source ? glm::distance(source->transform().position(),
                                                      candidate->transform().position())
                                      : 0.0f;
        if (distance < nearest) nearest = distance, chosen = candidate;
    }
    // With no valid candidate there is neither a guide nor its spoken hint.
    if (!chosen) return;
    SetChoosingGuidesPosition(chosen->GetCenterPoint());
    PlaySound(pickingParams.guideAudio);
}

void PickingPanel::SetChoosingGuidesPosition(glm::vec3 world) {
    if (!choosingGuide) return;
    engine::RectTransform& guide = *choosingGuide.get();
    engine::Camera* camera = Zorvat::CameraManager::CameraManager::GetInstance()->sceneCamera();
    if (!camera) return;
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    if (!ScreenTool::IsTablet() && guide.sizeDelta() != glm::vec2(GUIDE_PHONE_SIZE))
        guide.SetSizeDelta(glm::vec2(GUIDE_PHONE_SIZE));
    const float k = CanvasScale();
    // Screen points count pixels from the lower left corner, the guide counts canvas units from
    // the middle. On a 1920 x 1080 screen at scale 2, the point (1440, 810) becomes (480 / 2, 270
    // / 2) = (240, 135).
    guide.SetAnchoredPosition(
        {(s.x - engine::Screen::width() / 2.0f) / k, (s.y - engine::Screen::height() / 2.0f) / k});
    guide.gameObject()->SetActive(true);
}

void PickingPanel::StartPickedHandle(std::optional<std::string> value, std::function<void()> cb) {
    StopShowing();
    picked_.emplace(PickedHandle(std::move(value), std::move(cb)));
}

engine::Task<> PickingPanel::PickedHandle(std::optional<std::string> value,
                                          std::function<void()> cb) {
    if (choosingGuide) choosingGuide->gameObject()->SetActive(false);
    if (topWrapper) topWrapper->gameObject()->SetActive(false);
    // Only a value written as a point gets a marker, and the callback waits until that marker has
    // gone. Any other text, or no value, goes straight to the callback.
    if (value && value->starts_with('(')) co_await ShowMarker(*value);
    if (cb) cb();
    co_await AnimateHide();
}

engine::Task<> PickingPanel::AnimateHide() {
    co_await WaitRealTime(0.2f);
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

void PickingPanel::CancelPicking() {
    PlaySound(CANCEL_SOUND);
    IGameController* controller = IGameController::Current();
    if (!controller || !controller->pickingCallback) return;
    PickCallback pick = controller->pickingCallback;  // the call may clear the controller's copy
    // An empty value stands for a cancelled pick. The panel does not close itself here; that is
    // left to StartPickedHandle.
    pick(std::nullopt);
}

engine::Task<> PickingPanel::ShowMarker(const std::string&) { co_return; }

engine::Task<> PickingFlagPanel::ShowMarker(const std::string& point) {
    const std::optional<glm::vec3> picked = PickedPoint(point, "flag");
    if (!picked) co_return;
    const glm::vec3 at = *picked;
    engine::GameObject* flag = engine::Resources::InstantiateTemplate(flagPrefab);
    if (!flag) co_return;
    engine::Transform& t = flag->transform();
    t.SetPosition(at);
    t.SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    // The half turn about the y axis leaves up pointing along y, so a flag picked at (1, 0, 2)
    // ends at (1, 0.01, 2), a little above the surface.
    t.SetPosition(at + t.up() * 0.01f);
    if (auto* shown = flag->GetComponent<Flag>()) shown->AnimateShow();
    co_await WaitGone(flag);
}

engine::Task<> PickingLookAtBlocksPanel::ShowMarker(const std::string& point) {
    const std::optional<glm::vec3> picked = PickedPoint(point, "arrow");
    if (!picked) co_return;
    const glm::vec3 at = *picked;
    engine::GameObject* arrow = engine::Resources::InstantiateTemplate(arrowPrefab);
    if (!arrow) co_return;
    engine::Transform& t = arrow->transform();
    t.SetLocalScale(t.localScale() * 1.5f);
    t.SetPosition(at);
    // Height alone decides here: at y = 0 the arrow keeps 1.5 times its template's size, at y = 3
    // it is tilted by a quarter turn and grows to 1.5 * 1.5 = 2.25 times.
    if (at.y > 0.0f) {  // a point on the sky
        t.SetRotation(t.rotation() * glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)));
        t.SetLocalScale(t.localScale() * 1.5f);
    }
    if (auto* shown = arrow->GetComponent<Arrow>()) shown->AnimateShow();
    co_await WaitGone(arrow);
}

void PickingGoToBlocksPanel::Setup() {
    // The ground answers only if the stored parameters carry this panel's own type, so they must
    // be in place before Setup runs, as Init sees to. The throw panel tests its type in the same
    // way.
    ChooseAnswering(false, pickingParams.pickingType == PickingType::GOTO, std::nullopt);
}

void PickingThrowBlocksPanel::Setup() {
    ChooseAnswering(false, pickingParams.pickingType == PickingType::THROW, std::nullopt);
}

// The only panel that switches the sky on; jump-onto and pick-up switch it off, and the others
// leave it as they find it.
void PickingLookAtBlocksPanel::Setup() { ChooseAnswering(false, true, true); }
void PickingJumpOntoBlocksPanel::Setup() { ChooseAnswering(false, false, false); }
void PickingPickUpBlocksPanel::Setup() { ChooseAnswering(false, false, false); }
void PickingThenEventsPanel::Setup() { ChooseAnswering(true, false, std::nullopt); }
