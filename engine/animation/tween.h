#pragma once
// Tweens: values animated over time by the engine's tween manager, once a
// frame after the components' Update.
//
//   Tweens::Move(transform, to, 1.0f).SetEase(Ease::OutQuad).OnComplete(fn);
//
// A tween starts playing on the first frame after the one that made it and
// reads its start values then (after its delay). A finished or killed tween is
// gone; its `Tween` handle stays safe to use and every operation on it becomes
// a no-op. A tween bound to an object (every transform tween is bound to the
// transform's object; others through SetLink) dies silently when that object
// is destroyed: no setter and no callback runs for it again.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/animation/ease.h"

namespace engine {

class Component;
class GameObject;
class Transform;
namespace detail {
struct TweenCore;
}

enum class RotateMode {
    Shortest,  // the shortest turn to the final orientation
    Full,      // Euler angles interpolated as given: (0, 360, 0) is a whole turn
};

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // true: runs on unscaled time, so it plays on while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Binds the tween's life to an object or component.
    Tween& SetLink(GameObject* object);
    Tween& SetLink(Component* component);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Ends the tween; with complete, it first jumps to its end values and
    // runs its completion callbacks.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start values, paused.
    void Rewind();

    // Alive: neither finished nor killed (nor dead with its target).
    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;
    // Seconds played, delay not counted.
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }

  protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> Live() const;
    std::weak_ptr<detail::TweenCore> core_;
};

// Tweens played one after another or side by side on one timeline. A tween
// added to a sequence no longer plays on its own; the sequence drives it, and
// the sequence dies silently with the target of any tween it holds.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the tween appended or joined last.
    Sequence& Join(Tween tween);
    // At a given time of the timeline.
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);

  private:
    float lastStart_ = 0.0f;
};

struct Tweens {
    // A value read through get at the start and written through set on
    // every step.
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);
    static Tween Vector(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                        glm::vec3 to, float duration);
    static Tween Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                       glm::vec4 to, float duration);
    // Only the alpha of a colour; the other channels are read anew each step.
    static Tween Fade(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                      float alpha, float duration);

    static Tween Move(Transform& transform, glm::vec3 to, float duration);
    static Tween MoveLocal(Transform& transform, glm::vec3 to, float duration);
    static Tween Rotate(Transform& transform, glm::vec3 euler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Transform& transform, glm::vec3 euler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // Turns until forward points at the point (its place when the tween starts).
    static Tween LookAt(Transform& transform, glm::vec3 point, float duration);
    static Tween Scale(Transform& transform, glm::vec3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    // Straight segments from the start position through every point, at an
    // even speed along the whole way.
    static Tween Path(Transform& transform, std::vector<glm::vec3> points, float duration);

    static Sequence NewSequence();
};

}  // namespace engine
