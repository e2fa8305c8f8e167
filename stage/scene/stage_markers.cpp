/*
 * Plays the one-shot stage markers, fits the panel's frame and builds the marker templates. Flag
 * and Arrow run a Show routine started through AnimateShow, while Boom starts its routine by
 * itself when enabled; each ends by destroying its own object. Waits run in game time or real time
 * through TimerHelper. The builders keep a root inactive until its parts and references are in
 * place.
 */
#include "stage/scene/stage_markers.h"

#include "engine/animation/tween.h"
#include "engine/files/resources.h"
#include "engine/render/renderer.h"
#include "framework/core/timer_helper.h"
#include "framework/helpers/screen_tool.h"
#include "stage/helpers/engine_helper.h"

namespace {
// A zero-length clip (a missing one) is no wait at all.
engine::Task<> WaitGameTime(float seconds) {
    if (seconds <= 0) co_return;
    auto wait = TimerHelper::GetInstance()->WaitTime(seconds);
    co_await wait;
}

engine::Task<> WaitRealTime(float seconds) {
    if (seconds <= 0) co_return;
    auto wait = TimerHelper::GetInstance()->WaitRealTime(seconds);
    co_await wait;
}
}  // namespace

// The clips are waited out in game time, the pause between them in real time. With clips of 0.5 s
// and 0.3 s at normal game speed, the flag is gone after 0.5 + 0.7 + 0.3 = 1.5 s.
engine::Task<> Flag::Show() {
    const float appear = Util::EngineHelper::GetAnimationClipsLength(animator.get(), "appear");
    const float disappear =
        Util::EngineHelper::GetAnimationClipsLength(animator.get(), "disappear");
    if (animator) animator->Play("appear");
    co_await WaitGameTime(appear);
    co_await WaitRealTime(0.7f);
    if (animator) animator->Play("disappear");
    co_await WaitGameTime(disappear);
    engine::Destroy(gameObject());
}

engine::Task<> Arrow::Show() {
    // The length is looked up by the clip name "arrow", not by the state name played below. The
    // fades and the final wait share it, so the object goes when the fades are due to end.
    const float length = Util::EngineHelper::GetAnimationClipsLength(animator.get(), "arrow");
    if (animator) animator->Play("appear");
    for (auto* mesh : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        engine::Material* material = mesh->material();
        // Both lambdas hold a bare material pointer, so each tween is linked to its mesh object
        // and does not outlive it.
        engine::Tweens::Fade([material] { return material->GetColor(); },
                             [material](glm::vec4 colour) { material->SetColor(colour); }, 0.0f,
                             length)
            .SetEase(engine::Ease::Linear)
            .SetLink(mesh->gameObject());
    }
    co_await WaitRealTime(length);
    engine::Destroy(gameObject());
}

void Boom::OnEnable() {
    // MakeBoom's values give 0.6 + 0.4 = 1 s, enough for a particle born at the very end of the
    // burst to live out. Without a particle system the life is 0 and there is no wait.
    const float life =
        particle ? particle->main.duration + particle->main.startLifetimeMultiplier : 0.0f;
    // emplace drops a routine still waiting from an earlier enable, so the countdown starts
    // afresh.
    removing_.task.emplace(RemoveAfter(life));
}

engine::Task<> Boom::RemoveAfter(float seconds) {
    co_await WaitGameTime(seconds);
    engine::Destroy(gameObject());
}

void BorderController::Awake() { rect = engine::RectTransform::Of(*gameObject()); }

void BorderController::EditingAdapation() {
    if (!rect) return;
    rect->SetOffsetMax({0.0f, 0.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
}

void BorderController::RunningAdapation() {
    if (!rect) return;
    // A positive max offset and a negative min offset push the edges outward; side moves only the
    // left and right ones, so 0 leaves those flush.
    const float side = ScreenTool::IsTablet() ? 6.0f : 0.0f;
    rect->SetOffsetMax({side, 6.0f});
    rect->SetOffsetMin({-side, -6.0f});
}

namespace {
engine::GameObject* Part(engine::GameObject* parent, const char* name, glm::vec3 at) {
    engine::GameObject* part = engine::GameObject::Create(name);
    part->transform().SetParent(&parent->transform(), false);
    part->transform().SetLocalPosition(at);
    return part;
}

template <class R>
R* Shape(engine::GameObject* object, engine::PrimitiveShape shape, glm::vec3 size,
         glm::vec4 colour) {
    auto* renderer = object->AddComponent<R>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->baseColor = colour;
    return renderer;
}

engine::Animator* Animated(engine::GameObject* object, const char* controller) {
    return object->AddComponent<engine::Animator>(engine::AnimatorController::Load(controller));
}

// A pole with a red cloth, standing on the picked point.
engine::GameObject* MakeFlag() {
    engine::GameObject* root = engine::GameObject::Create("Flag");
    root->SetActive(false);
    Shape<engine::MeshRenderer>(Part(root, "Pole", {0, 0.4f, 0}), engine::PrimitiveShape::Box,
                                {0.04f, 0.8f, 0.04f}, {0.9f, 0.9f, 0.9f, 1});
    Shape<engine::MeshRenderer>(Part(root, "Cloth", {0.15f, 0.68f, 0}), engine::PrimitiveShape::Box,
                                {0.3f, 0.2f, 0.01f}, {0.9f, 0.2f, 0.2f, 1});
    root->AddComponent<Flag>()->animator = Animated(root, "Animators/Markers/Flag");
    root->SetActive(true);
    return root;
}

// A head over a shaft, pointing down at the picked point; skinned, so it fades.
engine::GameObject* MakeArrow() {
    engine::GameObject* root = engine::GameObject::Create("Arrow");
    root->SetActive(false);
    const glm::vec4 yellow{1.0f, 0.85f, 0.2f, 1.0f};
    // The shaft spans y 0.2 to 0.7 and the head 0.04 to 0.2, so they meet and the tip stays just
    // above the point.
    Shape<engine::SkinnedMeshRenderer>(Part(root, "Shaft", {0, 0.45f, 0}),
                                       engine::PrimitiveShape::Box, {0.06f, 0.5f, 0.06f}, yellow);
    Shape<engine::SkinnedMeshRenderer>(Part(root, "Head", {0, 0.12f, 0}),
                                       engine::PrimitiveShape::Box, {0.2f, 0.16f, 0.2f}, yellow);
    root->AddComponent<Arrow>()->animator = Animated(root, "Animators/Markers/Arrow");
    root->SetActive(true);
    return root;
}

engine::GameObject* MakeBoom() {
    engine::GameObject* root = engine::GameObject::Create("Boom");
    root->SetActive(false);
    auto* particle = root->AddComponent<engine::ParticleSystem>();
    particle->main.duration = 0.6f;
    particle->main.startLifetimeMultiplier = 0.4f;
    // particle is set before the root is activated, because OnEnable reads the burst's life from
    // it.
    root->AddComponent<Boom>()->particle = particle;
    root->SetActive(true);
    return root;
}
}  // namespace

void RegisterMarkerTemplates() {
    engine::Resources::RegisterTemplate(FLAG_TEMPLATE, MakeFlag);
    engine::Resources::RegisterTemplate(ARROW_TEMPLATE, MakeArrow);
    engine::Resources::RegisterTemplate(BOOM_TEMPLATE, MakeBoom);
}
