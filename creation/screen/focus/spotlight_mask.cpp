/*
 * Darkens the screen around one actor and animates the hole over it. Both focus forms place and
 * widen the hole through PlaceOver and then only wait; both closing forms start the same tween
 * through StartCloseIn. The hole's local scale is the state they share: PlaceOver multiplies it,
 * the tween brings it down, and OnDisable sets it to 1. So the object is to be hidden between two
 * focuses, or the factors would pile up.
 */
#include "creation/screen/focus/spotlight_mask.h"

#include "creation/screen/wait_real_time.h"
#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hole_mask.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/screen_tool.h"
#include "stage/actor/k_actor.h"
#include "stage/scene/camera_manager.h"

void SpotlightMask::Awake() {
    screenSize = {static_cast<float>(engine::Screen::width()),
                  static_cast<float>(engine::Screen::height())};
}

// The next PlaceOver multiplies this scale. On a phone the close-in ends at 1.5, so without the
// reset a second focus would open to 4.5 instead of 3.
void SpotlightMask::OnDisable() {
    if (circleMask) circleMask->SetLocalScale(glm::vec3(1.0f));
}

void SpotlightMask::PlaceOver(KActor& target) {
    if (!circleMask) return;
    engine::RectTransform& circle = *circleMask.get();
    // Widened before the camera is looked up, so with no camera the hole still opens, where it
    // last stood.
    circle.SetLocalScale(circle.localScale() * (ScreenTool::IsTablet() ? 2.0f : 3.0f));
    engine::Camera* camera = Zorvat::CameraManager::CameraManager::GetInstance()->sceneCamera();
    if (!camera) return;
    glm::vec3 s = camera->WorldToScreenPoint(target.GetCenterPoint());
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    float k = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // Pixels from the screen's corner become canvas units from its centre: on a 2048 by 1536
    // screen at scale factor 2, the point (1424, 968) gives (200, 100).
    circle.SetAnchoredPosition({(s.x - screenSize.x / 2.0f) / k, (s.y - screenSize.y / 2.0f) / k});
}

engine::Task<> SpotlightMask::FocusKActor(KActor& target) {
    PlaceOver(target);
    co_await WaitRealTime(FOCUS_TIME);
}

engine::Task<> SpotlightMask::FocusKActorAsync(KActor& target) {
    PlaceOver(target);
    auto wait = TimerHelper::GetInstance()->WaitRealTime(FOCUS_TIME);
    co_await wait;
}

engine::Awaitable<> SpotlightMask::StartCloseIn() {
    engine::CompletionSource<> done;
    auto wait = done.Wait();
    // With no hole to close, the wait is completed before it is returned, so an awaiting caller
    // goes on instead of hanging.
    if (!circleMask) {
        done.SetResult();
        return wait;
    }
    // Only the callback holds the source: a tween that dies with its object abandons the wait.
    engine::Tweens::Scale(*circleMask.get(), ScreenTool::IsTablet() ? 1.0f : 1.5f, CLOSE_IN_TIME)
        .OnComplete([done]() mutable { done.TrySetResult(); });
    return wait;
}

engine::Task<> SpotlightMask::ResetCircleScale() {
    auto closed = StartCloseIn();
    co_await closed;
}

// Drops the tween's own wait and counts time instead, so it ends even if the tween is cut short.
engine::Task<> SpotlightMask::ResetCircleScaleAsync() {
    StartCloseIn();
    co_await WaitRealTime(CLOSE_IN_TIME);
}

SpotlightMask* BuildSpotlightMask(engine::Transform& parent, float holeSize) {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("SpotlightMask");
    root->transform().SetParent(&parent, false);
    engine::RectTransform::Of(*root)->StretchOverParent();
    root->SetActive(false);
    auto* spotlight = root->AddComponent<SpotlightMask>();

    engine::GameObject* circle = engine::GameObject::Create<engine::RectTransform>("CircleMask");
    circle->transform().SetParent(&root->transform(), false);
    engine::RectTransform::Of(*circle)->SetSizeDelta({holeSize, holeSize});

    engine::GameObject* layer = engine::GameObject::Create<engine::RectTransform>("BackgroundMask");
    layer->transform().SetParent(&root->transform(), false);
    engine::RectTransform* layerRect = engine::RectTransform::Of(*layer);
    // Far past the screen's edges, so a hole partly off the screen still darkens all of it.
    layerRect->StretchOverParent();
    layerRect->SetSizeDelta({4000.0f, 4000.0f});
    auto* mask = layer->AddComponent<engine::HoleMask>();
    mask->color = {0.0f, 0.0f, 0.0f, 0.65f};
    mask->AddHole(*engine::RectTransform::Of(*circle), engine::HoleMask::Shape::Circle);

    spotlight->circleMask = engine::RectTransform::Of(*circle);
    spotlight->backgroundMask = layerRect;
    return spotlight;
}
