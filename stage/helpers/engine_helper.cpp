/*
 * Follows the carrying links between actors, places actors beside one another, tests the pointer,
 * captures the stage and converts positions to and from text. The carrying queries build a Chain,
 * which walks ParentOf or ChildOf and stores the live actors it meets, and then read their answer
 * from that array. The camera, the controller and the pointer position are fetched again at each
 * call, so no state is kept between calls. GetStageScreenshot works out the stage's rectangle and
 * leaves the rendering to CaptureCamera. A missing camera is logged, while malformed position text
 * throws std::invalid_argument.
 */
#include "stage/helpers/engine_helper.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "framework/core/timer_helper.h"
#include "stage/actor/k_actor.h"
#include "stage/controller/game_controller_contract.h"
#include "stage/movement/k_actor_point_controller.h"

namespace Util {
namespace {

glm::vec2 PointerPosition() { return engine::Engine::Current().input().mousePosition(); }

// kActor must not be null. A destroyed controller counts as none, so a walk ends there instead of
// reading dead links.
KActorPointController* LinksOf(KActor* kActor) {
    KActorPointController* links = kActor->kActorPointController.get();
    return links && !links->IsDestroyed() ? links : nullptr;
}

}  // namespace

namespace detail {

KActor* Present(KActor* kActor) { return kActor && !kActor->IsDestroyed() ? kActor : nullptr; }

KActor* ParentOf(KActor* kActor) {
    KActorPointController* links = LinksOf(kActor);
    return links ? Present(links->parentActorInfo.kActor.get()) : nullptr;
}

KActor* ChildOf(KActor* kActor) {
    KActorPointController* links = LinksOf(kActor);
    return links ? Present(links->childActorInfo.kActor.get()) : nullptr;
}

// The tests run in this order for a reason: the size limit keeps the write inside the array, and
// Contains breaks loops. If A carries B and B's links lead back to A, the walk from A stores A and
// B, meets A again and stops at size 2. Later actors need no Present here because ParentOf and
// ChildOf already apply it.
Chain::Chain(KActor* kActor, KActor* (*step)(KActor*)) {
    for (KActor* current = Present(kActor); current && size_ < kLongest && !Contains(current);
         current = step(current))
        actors_[size_++] = current;
}

}  // namespace detail

using detail::Chain;
using detail::ChildOf;
using detail::ParentOf;
using detail::Present;

// An absent kActor gives an empty chain, whose Last asks for index -1 and so returns null.
KActor* EngineHelper::GetRootKActor(KActor* kActor) { return Chain(kActor, ParentOf).Last(); }

bool EngineHelper::IsParentKActor(KActor* parentKActor, KActor* targetKActor) {
    const Chain carriers(targetKActor, ParentOf);
    // The chain starts with targetKActor itself, so the inequality test is what keeps an actor
    // from counting as its own carrier.
    return Present(parentKActor) && parentKActor != targetKActor && carriers.Contains(parentKActor);
}

int EngineHelper::GetChildCount(KActor* kActor) {
    // The chain counts kActor too, so three actors give 2. An absent actor gives 0 - 1, which max
    // raises to 0.
    return std::max(0, Chain(kActor, ChildOf).size() - 1);
}

KActor* EngineHelper::GetKActorInTargetLayer(KActor* kActor, int layer) {
    return Chain(kActor, ChildOf).At(layer);
}

bool EngineHelper::IsChildGeneration(KActor* kActor, KActor* target) {
    return Present(target) && Chain(kActor, ChildOf).Contains(target);
}

// actor must not be null. An actor at (2, 1, 3) with radius 0.5 gives (1.5, 0, 2): one radius to
// the left, two along negative z, and the height dropped to zero.
glm::vec3 EngineHelper::GetLandPosOfKActor(KActor* actor) {
    glm::vec3 p = actor->transform().position();
    float r = actor->GetRadius();
    return {p.x - r, 0.0f, p.z - 2.0f * r};
}

EngineHelper::NearestPointData EngineHelper::GetNearestDistancePointData(KActor* kActor,
                                                                         KActor* target) {
    // Each radius is scaled by the actor's own x scale, and the sum is the gap at which the two
    // just touch. Radii of 0.5 with scales 2 and 1 give 1.0 + 0.5 = 1.5.
    float rT = target->GetRadius() * target->transform().localScale().x;
    float rA = kActor->GetRadius() * kActor->transform().localScale().x;
    glm::vec3 p = target->transform().position();
    return NearestSide(kActor->transform().position(), p, rT + rA);
}

EngineHelper::NearestPointData EngineHelper::NearestSide(const glm::vec3& from,
                                                         const glm::vec3& targetPosition,
                                                         float gap) {
    // With the target at x = 4 and a gap of 1.5 the candidates are x = 2.5 and x = 5.5. From x = 0
    // on the same line the left one wins, with a y angle of 180 - 20 = 160; the right one would
    // get 200.
    glm::vec3 left(targetPosition.x - gap, targetPosition.y, targetPosition.z);
    glm::vec3 right(targetPosition.x + gap, targetPosition.y, targetPosition.z);
    if (glm::distance(from, left) <= glm::distance(from, right))
        return {left, DEFAULT_ANGLE + glm::vec3(0.0f, -20.0f, 0.0f)};
    return {right, DEFAULT_ANGLE + glm::vec3(0.0f, 20.0f, 0.0f)};
}

bool EngineHelper::IsVector3Equals(const glm::vec3& v1, const glm::vec3& v2, float accuracy) {
    glm::vec3 d = v1 - v2;
    // Comparing squares saves the square root. The comparison is strict, so an accuracy of 0
    // rejects even identical vectors.
    return glm::dot(d, d) < accuracy * accuracy;
}

glm::vec3 EngineHelper::GetScreenPosition(const glm::vec3& worldPos) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("No stage camera to place a point on the screen");
        return glm::vec3(0.0f);
    }
    return camera->WorldToScreenPoint(worldPos);
}

bool EngineHelper::IsSidewaysDrag(const glm::vec2& delta) {
    // The absolute values make left and right, up and down count alike, and 57.29578 turns radians
    // into degrees. A delta of (1, 1) gives 45 and is sideways, (1, 2) gives about 26.6 and is
    // not, and no movement gives 0.
    float degrees = std::atan2(std::abs(delta.x), std::abs(delta.y)) * 57.29578f;
    return degrees > DRAG_TRIGGERING_THRESHOLD;
}

bool EngineHelper::IsShakeLimit(const glm::vec3& lastPosition, float /*offset*/) {
    // The pointer gets z = 0, so any z in lastPosition adds to the measured distance.
    glm::vec3 pointer(PointerPosition(), 0.0f);
    return glm::length(pointer - lastPosition) < 5.0f;
}

bool EngineHelper::IsClickUIObject(const glm::vec2& pos) {
    IGameController* controller = IGameController::Current();
    return controller && controller->IsInterfaceAt(pos);
}

bool EngineHelper::IsClickUIObject() { return IsClickUIObject(PointerPosition()); }

// successCB is called without a test and must hold a function. A missing camera counts as a miss,
// so failureCB still runs and a caller waiting for one of the two outcomes gets it.
void EngineHelper::GameObjectHitTest(
    int detectLayer, const std::function<void(const engine::RaycastHit&)>& successCB,
    const std::function<void()>& failureCB) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("No stage camera to cast a pointer ray from");
        if (failureCB) failureCB();
        return;
    }
    engine::Ray ray = camera->ScreenPointToRay(glm::vec3(PointerPosition(), 0.0f));
    if (auto hit = engine::Physics::Raycast(ray, 2147483648.0f, detectLayer))
        successCB(*hit);
    else if (failureCB)
        failureCB();
}

void EngineHelper::SetPointsHighlight(engine::Transform* point, bool highlight) {
    if (!point) return;
    engine::Transform* child = point->Find("highlight");
    if (!child) return;
    engine::GameObject* object = child->gameObject();
    if (object->activeSelf() != highlight) object->SetActive(highlight);
}

namespace {

// What a texture with 4 bits a channel keeps of a colour.
glm::u8vec4 ToFourBits(glm::u8vec4 c) {
    // Rounds to the nearest of 16 levels and spreads them over 0 to 255 again, since 15 * 17 =
    // 255. For 200, (3000 + 127) / 255 is 12 in whole numbers, and 12 * 17 gives 204. Both 0 and
    // 255 stay as they are.
    auto q = [](std::uint8_t v) { return static_cast<std::uint8_t>((v * 15 + 127) / 255 * 17); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

std::shared_ptr<engine::Texture2D> EngineHelper::CaptureCamera(engine::Camera* camera,
                                                               const engine::Rect& rect) {
    auto target = std::make_shared<engine::RenderTexture>(engine::Screen::width(),
                                                          engine::Screen::height(), 24);
    // The order matters: the camera must draw into target before the pixels are read, and target
    // must be the active texture while ReadPixels runs. Both settings are put back to null at the
    // end.
    camera->targetTexture = target;
    camera->Render();
    engine::RenderTexture::SetActive(target);
    auto picture = std::make_shared<engine::Texture2D>(static_cast<int>(rect.width),
                                                       static_cast<int>(rect.height));
    engine::ReadPixels(*picture, rect, 0, 0);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            picture->SetPixel(x, y, ToFourBits(picture->GetPixel(x, y)));
    camera->targetTexture = nullptr;
    engine::RenderTexture::SetActive(nullptr);
    return picture;
}

std::shared_ptr<engine::Texture2D> EngineHelper::GetStageScreenshot() {
    IGameController* controller = IGameController::Current();
    std::optional<StageLayout> layout = controller ? controller->GetStageLayout() : std::nullopt;
    engine::Camera* camera = engine::Camera::main();
    if (!layout || !camera) {
        engine::Log::Error("No stage to take a screenshot of");
        return nullptr;
    }
    const float k = layout->canvasScale;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Layout sizes are multiplied by the canvas scale to get pixels. Two thirds of the free width
    // lie left of the stage and half of the free height lies below it. On a 1920 by 1080 screen at
    // scale 1, a stage of 900 by 680 beside an editor 420 wide starts at about x = 400, y = 200.
    engine::Rect rect{
        (width - k * layout->stageSizeDelta.x - k * layout->editorSizeDelta.x) * 0.6666666f,
        (height - k * layout->stageSizeDelta.y) * 0.5f, k * layout->stageRectSize.x,
        k * layout->stageRectSize.y};
    return CaptureCamera(camera, rect);
}

// The result points into the controller's own clip list, so it must not be kept beyond the life of
// that list.
const engine::AnimationClip* EngineHelper::GetAnimationClip(const engine::Animator* animator,
                                                            const std::string& animationName) {
    if (!animator || !animator->controller()) return nullptr;
    for (const engine::AnimationClip& clip : animator->controller()->animationClips)
        if (clip.name == animationName) return &clip;
    return nullptr;
}

float EngineHelper::GetAnimationClipsLength(const engine::Animator* animator,
                                            const std::string& animationName) {
    const engine::AnimationClip* clip = GetAnimationClip(animator, animationName);
    return clip ? clip->length : 0.0f;
}

namespace {

std::string_view Trim(std::string_view s) {
    const char* space = " \t\n\v\f\r";
    auto first = s.find_first_not_of(space);
    // Blank text has no first character to cut from. Past this test the search for the last one
    // must succeed, so the length below cannot wrap around.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// A decimal number with a point, whatever the locale.
float ParseFloat(std::string_view piece) {
    std::string_view text = Trim(piece);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first. The
    // later check on end rejects text left over after the number, such as "1.5x".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("Not a number: '" + std::string(piece) + "'");
    return value;
}

}  // namespace

glm::vec3 EngineHelper::StringToVector3(std::string_view sVector) {
    if (!sVector.starts_with('(') && !sVector.ends_with(')')) return glm::vec3(0.0f);
    // The size test keeps size() - 2 from wrapping around for a lone parenthesis. That leaves one
    // empty piece, which is then refused as too few.
    std::string_view inner =
        sVector.size() >= 2 ? sVector.substr(1, sVector.size() - 2) : std::string_view();
    std::string_view pieces[3];
    std::size_t count = 0, start = 0;
    // Cuts at commas until three pieces are found, so "(1, 2, 3, 4)" yields 1, 2 and 3 and the
    // rest is ignored. Blanks after the commas stay in the pieces until ParseFloat trims them.
    while (count < 3) {
        std::size_t comma = inner.find(',', start);
        pieces[count++] =
            inner.substr(start, comma == std::string_view::npos ? inner.npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count < 3)
        throw std::invalid_argument("Not a stage position: '" + std::string(sVector) + "'");
    return {ParseFloat(pieces[0]), ParseFloat(pieces[1]), ParseFloat(pieces[2])};
}

// (1.26, -0.04, 3) becomes "(1.3, 0.0, 3.0)". Reading the text back with StringToVector3 therefore
// gives only the rounded position.
std::string EngineHelper::Vector3ToString(const glm::vec3& v) {
    // fmt ignores the locale unless asked, so the separator is always a point.
    // What rounds to zero is written without a sign.
    auto shown = [](float c) { return std::abs(double(c)) < 0.05 ? 0.0f : c; };
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", shown(v.x), shown(v.y), shown(v.z));
}

// The path and the callback are taken by value because the coroutine's frame can outlive the
// caller's arguments. After an error callBack is not run, so a caller learns of the failure only
// through the log.
engine::Task<> EngineHelper::LoadFromStreamingAsset(
    std::string fromPath, std::function<void(const engine::StreamingAssetRequest&)> callBack) {
    std::shared_ptr<engine::StreamingAssetRequest> request =
        engine::StreamingAssets::Request(fromPath);
    // The condition and the wait are locals: g++ 12 mishandles temporaries that
    // live across a co_await (here it dropped the request twice).
    std::function<bool()> isDone = [request] { return request->isDone(); };
    engine::Awaitable<> finished = TimerHelper::GetInstance()->WaitUntil(isDone);
    co_await finished;
    if (!request->error().empty())
        engine::Log::Error(request->error());
    else if (callBack)
        callBack(*request);
}

}  // namespace Util
