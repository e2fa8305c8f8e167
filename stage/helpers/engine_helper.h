#pragma once
// Stateless helpers shared by the stage, the blocks and the screens.
//
// The carrying chains: an actor's `kActorPointController` links the actor
// carrying it (`parentActorInfo.kActor`) and the one it carries
// (`childActorInfo.kActor`). An absent actor is a null or a destroyed one.
// Setting a carrier refuses one from the actor's own chain, and every walk
// visits an actor at most once, so links that loop all the same (a damaged
// save) end a walk instead of hanging it.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/files/streaming_assets.h"
#include "engine/timing/routine.h"

class KActor;

namespace engine {
class Animator;
struct AnimationClip;
class Camera;
class Texture2D;
class Transform;
struct RaycastHit;
struct Rect;
}  // namespace engine

namespace Util {

namespace detail {

// kActor unless it is null or destroyed.
KActor* Present(KActor* kActor);
// The live actor carrying kActor, or the one it carries; null when none.
KActor* ParentOf(KActor* kActor);
KActor* ChildOf(KActor* kActor);

// The actors met from kActor (first) following step (ParentOf or ChildOf),
// each once: the walk ends at an absent actor or where the links would come
// back to one already met. Empty when kActor is absent.
class Chain {
  public:
    // Far above any stack (four actors, five while one is pushed off the top).
    static constexpr int kLongest = 16;

    Chain(KActor* kActor, KActor* (*step)(KActor*));
    KActor* const* begin() const { return actors_.data(); }
    KActor* const* end() const { return actors_.data() + size_; }
    int size() const { return size_; }
    bool Contains(const KActor* kActor) const { return std::find(begin(), end(), kActor) != end(); }
    // The actor `index` steps away; null past the end.
    KActor* At(int index) const { return index >= 0 && index < size_ ? actors_[index] : nullptr; }
    KActor* Last() const { return At(size_ - 1); }

  private:
    std::array<KActor*, kLongest> actors_{};
    int size_ = 0;
};

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace detail

class EngineHelper {
  public:
    // Degrees away from vertical beyond which a drag counts as sideways.
    static constexpr float DRAG_TRIGGERING_THRESHOLD = 30.0f;
    // Euler angles of an actor that faces the viewer.
    static constexpr glm::vec3 DEFAULT_ANGLE{0.0f, 180.0f, 0.0f};

    struct NearestPointData {
        glm::vec3 position{0.0f};  // world position
        glm::vec3 rotation{0.0f};  // Euler angles, degrees
    };

    // ---- carrying chains ----

    // The actor at the bottom of kActor's stack (kActor when nobody carries it).
    static KActor* GetRootKActor(KActor* kActor);
    // Whether parentKActor carries targetKActor, directly or further down.
    static bool IsParentKActor(KActor* parentKActor, KActor* targetKActor);
    // The number of actors above kActor in its stack.
    static int GetChildCount(KActor* kActor);
    // The actor `layer` places above kActor (kActor for 0); null when the stack is shorter.
    static KActor* GetKActorInTargetLayer(KActor* kActor, int layer);
    // Whether target is kActor or any actor it carries, directly or further up.
    static bool IsChildGeneration(KActor* kActor, KActor* target);

    // ---- placement ----

    // Where an actor set down beside `actor` goes: left of it and in front, on the ground.
    static glm::vec3 GetLandPosOfKActor(KActor* actor);
    // The place beside target, left or right, nearer to kActor (left on a tie),
    // facing the viewer turned 20 degrees toward target.
    static NearestPointData GetNearestDistancePointData(KActor* kActor, KActor* target);
    static NearestPointData NearestSide(const glm::vec3& from, const glm::vec3& targetPosition,
                                        float gap);

    static bool IsVector3Equals(const glm::vec3& v1, const glm::vec3& v2, float accuracy);

    // worldPos on the screen, through the stage's camera; the origin when there is none.
    static glm::vec3 GetScreenPosition(const glm::vec3& worldPos);

    // ---- pointer and hits ----

    // Whether a drag moves more than DRAG_TRIGGERING_THRESHOLD degrees away from
    // vertical; eventData offers the pointer's `delta`.
    template <class PointerEvent>
    static bool isItemDraggable(const PointerEvent& eventData) {
        return IsSidewaysDrag(glm::vec2(eventData.delta));
    }
    static bool IsSidewaysDrag(const glm::vec2& delta);

    // Whether the pointer is still within 5 pixels of lastPosition. The limit is
    // 5 whatever offset says.
    static bool IsShakeLimit(const glm::vec3& lastPosition, float offset);

    // Whether an interface element of the creation screen is under the screen point.
    static bool IsClickUIObject(const glm::vec2& pos);
    static bool IsClickUIObject();

    // Casts a ray from the stage camera through the pointer against the layers of
    // detectLayer; successCB gets the hit, failureCB (may be empty) runs otherwise.
    static void GameObjectHitTest(int detectLayer,
                                  const std::function<void(const engine::RaycastHit&)>& successCB,
                                  const std::function<void()>& failureCB = {});

    // Shows or hides point's child "highlight", touching it only when its state differs.
    static void SetPointsHighlight(engine::Transform* point, bool highlight);

    // ---- captures, assets, parsing ----

    // Renders camera at screen size and cuts rect (screen pixels, origin bottom left)
    // out of the picture, at 4 bits a channel.
    static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera* camera,
                                                            const engine::Rect& rect);
    // The stage area for a scene preview; null when the creation screen is not there.
    static std::shared_ptr<engine::Texture2D> GetStageScreenshot();

    // The first clip named animationName of the animator's controller: its
    // length in seconds (0 when there is none), or the clip itself (null).
    static float GetAnimationClipsLength(const engine::Animator* animator,
                                         const std::string& animationName);
    static const engine::AnimationClip* GetAnimationClip(const engine::Animator* animator,
                                                         const std::string& animationName);

    // The member of T named value, ignoring case; std::invalid_argument otherwise.
    // T's names come from `EnumNames(T{})`, found next to T: a range of
    // {name, value} pairs.
    template <class T>
    static T ParseEnum(std::string_view value) {
        for (const auto& [name, member] : EnumNames(T{}))
            if (detail::EqualsIgnoreCase(name, value)) return member;
        throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
    }

    // "(x, y, z)" to a vector; text neither starting with "(" nor ending with ")"
    // gives the origin. Fewer than three pieces or a piece that is no number
    // throws std::invalid_argument. The decimal separator is always a point.
    static glm::vec3 StringToVector3(std::string_view sVector);
    // The stage's text for a position: "(x, y, z)" with one decimal each and a
    // point as decimal separator, whatever the locale.
    static std::string Vector3ToString(const glm::vec3& v);

    // Reads a file of the streaming assets, frame by frame: an error is logged;
    // otherwise callBack (when given) receives the finished request.
    static engine::Task<> LoadFromStreamingAsset(
        std::string fromPath, std::function<void(const engine::StreamingAssetRequest&)> callBack);
};

}  // namespace Util
