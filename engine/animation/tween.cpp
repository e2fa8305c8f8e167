/*
 * Builds tweens, hands them to the engine's tween manager and gives callers weak handles to them.
 * A factory fills a TweenCore with two closures over one shared span: capture reads the start
 * value when play begins, apply writes the value for an eased progress. The manager or a parent
 * sequence owns the core, so the handle's methods first lock their weak pointer and do nothing
 * when that fails. Transform tweens hold a raw Transform pointer and rely on the link to its game
 * object, which is tested before the closures run. Sequences take over tweens that have not
 * started.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/tween_core.h"
#include "engine/animation/tween_manager.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
using detail::TweenCore;

namespace {

// A negative or NaN duration becomes 0, which makes the tween finish on its first step. The stored
// frame number lets the manager skip the core during the frame that made it.
std::shared_ptr<TweenCore> NewCore(float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(0.0f, duration);
    core->createdFrame = GameTime().frameCount;
    return core;
}

// Add has to come first: the handle keeps only a weak pointer, so the manager's copy is what holds
// the core once this function returns.
Tween Start(std::shared_ptr<TweenCore> core) {
    Engine::Current().tweens().Add(core);
    return Tween(std::move(core));
}

template <class T>
Tween ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    struct Span {
        T from{}, to{};
    };
    // capture and apply are separate function objects, so the span lives on the heap and both own
    // it.
    auto span = std::make_shared<Span>();
    auto core = NewCore(duration);
    core->capture = [span, get = std::move(get), to](bool relative) {
        // Reading the start here, not at creation, lets a delayed tween pick up changes made while
        // it waited. With relative set, a start of 2 and a `to` of 5 end at 7, and an eased
        // progress of 0.5 writes 4.5.
        span->from = get();
        span->to = relative ? span->from + to : to;
    };
    core->apply = [span, set = std::move(set)](float e) {
        set(span->from + (span->to - span->from) * e);
    };
    return Start(std::move(core));
}

// Links add up and are not replaced: the old test moves into the new one, and the tween counts as
// dead as soon as either target is gone.
void AddLink(TweenCore& core, std::function<bool()> alive) {
    if (core.linkAlive)
        core.linkAlive = [a = std::move(core.linkAlive), b = std::move(alive)] {
            return a() && b();
        };
    else
        core.linkAlive = std::move(alive);
}

// Transform tweens die with the transform's object.
Tween Bound(Tween tween, Transform& transform) { return tween.SetLink(transform.gameObject()); }

Tween RotateTween(Transform& t, glm::vec3 euler, float duration, RotateMode mode, bool local) {
    Transform* tr = &t;
    auto get = [tr, local] { return local ? tr->localRotation() : tr->rotation(); };
    auto set = [tr, local](const glm::quat& q) {
        if (local)
            tr->SetLocalRotation(q);
        else
            tr->SetRotation(q);
    };
    auto core = NewCore(duration);
    if (mode == RotateMode::Full) {
        struct Span {
            glm::vec3 from{}, to{};
        };
        auto span = std::make_shared<Span>();
        core->capture = [span, get, euler](bool relative) {
            // Angles are blended per axis and become a quaternion only when written. From 0 to 360
            // the midpoint is therefore 180, a turn that the two end quaternions alone could not
            // show.
            span->from = QuatToEuler(get());
            span->to = relative ? span->from + euler : euler;
        };
        core->apply = [span, set](float e) {
            set(EulerToQuat(span->from + (span->to - span->from) * e));
        };
    } else {
        struct Span {
            glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
        };
        auto span = std::make_shared<Span>();
        core->capture = [span, get, euler](bool relative) {
            span->from = get();
            // A relative turn adds to the Euler form of the start instead of multiplying
            // quaternions, so both modes aim at the same end angles.
            span->to = EulerToQuat(relative ? QuatToEuler(span->from) + euler : euler);
        };
        // glm::slerp takes the shorter of the two arcs.
        core->apply = [span, set](float e) { set(glm::slerp(span->from, span->to, e)); };
    }
    return Bound(Start(std::move(core)), t);
}

}  // namespace

// ---- handle ----

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

// Null once the core is freed, finished, killed or has lost its target. The returned shared
// pointer also keeps the core in memory while the caller works on it, even if a callback drops it
// elsewhere.
std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && !core->Dead() ? core : nullptr;
}

// Sequences ignore this, as their time runs straight and each child applies its own ease.
Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live(); c && !c->isSequence) c->ease = ease;
    return *this;
}

// Both fields are set because delayLeft counts down while delay is kept for Rewind; a call during
// the wait starts the wait again. Nested tweens are refused since Insert has already added their
// delay to the start time.
Tween& Tween::SetDelay(float seconds) {
    if (auto c = Live(); c && !c->started && !c->nested) c->delay = c->delayLeft = seconds;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto c = Live()) c->unscaled = unscaled;
    return *this;
}

// Refused after the start, because capture has already used the flag to work out the end value.
Tween& Tween::SetRelative(bool relative) {
    if (auto c = Live(); c && !c->started) c->relative = relative;
    return *this;
}

namespace {
// Alive while the object (or component) exists and has not been destroyed.
template <class T>
std::function<bool()> AliveWhile(T& target) {
    // The weak pointer keeps a link from prolonging its target's life. Expiry alone is not enough
    // of a test, since an object marked destroyed may still be held elsewhere.
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(target.shared_from_this());
    return [weak] {
        auto o = weak.lock();
        return o && !o->IsDestroyed();
    };
}
}  // namespace

// A null object adds no link and leaves the tween as it was.
Tween& Tween::SetLink(GameObject* object) {
    if (auto c = Live(); c && object) AddLink(*c, AliveWhile(*object));
    return *this;
}

Tween& Tween::SetLink(Component* component) {
    if (auto c = Live(); c && component) AddLink(*c, AliveWhile(*component));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Live()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Live()) c->onComplete = std::move(fn);
    return *this;
}

// CompleteNow has to run before KillTree, since a killed core no longer moves or calls back.
void Tween::Kill(bool complete) {
    auto c = Live();
    if (!c) return;
    if (complete) c->CompleteNow();
    c->KillTree();
}

void Tween::Pause() {
    if (auto c = Live()) c->paused = true;
}

void Tween::Play() {
    if (auto c = Live()) c->paused = false;
}

void Tween::Rewind() {
    if (auto c = Live()) c->Rewind();
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    auto c = Live();
    return c && !c->paused;
}

// Locks the pointer directly instead of using Live, so a finished tween still reports its length
// while something holds its core, for example inside its own completion callback.
float Tween::Duration() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::Elapsed() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

// ---- sequence ----

Sequence& Sequence::Insert(float at, Tween tween) {
    // Takes the child over from the manager: the nested flag makes the manager skip it and drop it
    // at its next clean-up, after which this sequence's list holds it.
    auto self = Live();
    auto child = tween.Live();
    // A tween already playing on its own or in another sequence stays there.
    if (!self || !child || child == self || child->nested || child->started) return *this;
    child->nested = true;
    // The sequence dies with any of its targets: its later steps belong together.
    if (child->linkAlive) AddLink(*self, child->linkAlive);
    // The child's delay becomes part of its place on the timeline: inserted at 2 with delay 0.5
    // and length 1, it starts at 2.5 and stretches the sequence to at least 3.5.
    double start = std::max(0.0f, at) + child->delay;
    child->delayLeft = 0.0;
    // Keeps the children sorted by start. upper_bound puts a newcomer behind those with an equal
    // start, so they run in the order they were added.
    auto pos = std::upper_bound(self->children.begin(), self->children.end(), start,
                                [](double s, const TweenCore::Child& c) { return s < c.at; });
    self->children.insert(pos, {start, child});
    self->duration = std::max(self->duration, start + child->duration);
    // Stored without the delay, so a tween joined next lines up with 2 in the example above, not
    // with 2.5.
    self->lastInsert = std::max(0.0f, at);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    auto self = Live();
    return self ? Insert(static_cast<float>(self->duration), std::move(tween)) : *this;
}

// After appending A (1 s) and B (2 s), joining C (3 s) starts it at 1 together with B, and the
// sequence then lasts 4 s.
Sequence& Sequence::Join(Tween tween) {
    auto self = Live();
    return self ? Insert(static_cast<float>(self->lastInsert), std::move(tween)) : *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    auto self = Live();
    if (!self) return *this;
    // A callback is a child of length 0 that completes on its first step. It is not given to the
    // manager, so this local pointer keeps it alive until Insert stores it.
    auto call = NewCore(0.0f);
    call->onComplete = std::move(fn);
    double keep = self->lastInsert;
    Insert(at, Tween(call));
    self->lastInsert = keep;  // callbacks do not move the Join point
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto self = Live();
    return self ? InsertCallback(static_cast<float>(self->duration), std::move(fn)) : *this;
}

// Only the end of the timeline moves. The next Append starts after the gap, Join still refers to
// the last tween, and a trailing interval postpones the sequence's completion.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto self = Live()) self->duration += std::max(0.0f, seconds);
    return *this;
}

// ---- factories ----

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    return ValueTween<float>(std::move(get), std::move(set), to, duration);
}

Tween Tweens::Vector(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                     glm::vec3 to, float duration) {
    return ValueTween<glm::vec3>(std::move(get), std::move(set), to, duration);
}

Tween Tweens::Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                    glm::vec4 to, float duration) {
    return ValueTween<glm::vec4>(std::move(get), std::move(set), to, duration);
}

Tween Tweens::Fade(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float alpha,
                   float duration) {
    // `get` is copied into both closures, since the order in which the arguments are built is
    // unspecified and a move could leave one of them empty.
    return ValueTween<float>([get] { return get().a; },
                             [get, set = std::move(set)](float a) {
                                 glm::vec4 c = get();
                                 c.a = a;
                                 set(c);
                             },
                             alpha, duration);
}

Tween Tweens::Move(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return Bound(Vector([tr] { return tr->position(); }, [tr](glm::vec3 p) { tr->SetPosition(p); },
                        to, duration),
                 t);
}

Tween Tweens::MoveLocal(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return Bound(Vector([tr] { return tr->localPosition(); },
                        [tr](glm::vec3 p) { tr->SetLocalPosition(p); }, to, duration),
                 t);
}

Tween Tweens::Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, false);
}

Tween Tweens::RotateLocal(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, true);
}

Tween Tweens::LookAt(Transform& t, glm::vec3 point, float duration) {
    struct Span {
        glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
    };
    auto span = std::make_shared<Span>();
    Transform* tr = &t;
    auto core = NewCore(duration);
    // Lets the transform do the aiming: turn it, read the result, then put the old rotation back
    // so that the first visible step begins at the start. The relative flag has no effect here.
    core->capture = [span, tr, point](bool) {
        span->from = tr->rotation();
        tr->LookAt(point);
        span->to = tr->rotation();
        tr->SetRotation(span->from);
    };
    core->apply = [span, tr](float e) { tr->SetRotation(glm::slerp(span->from, span->to, e)); };
    return Bound(Start(std::move(core)), t);
}

Tween Tweens::Scale(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return Bound(Vector([tr] { return tr->localScale(); },
                        [tr](glm::vec3 s) { tr->SetLocalScale(s); }, to, duration),
                 t);
}

Tween Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

// Moves by distance covered, not by point index, so long and short segments are crossed at the
// same speed before easing. The relative flag is not used.
Tween Tweens::Path(Transform& t, std::vector<glm::vec3> points, float duration) {
    struct Way {
        std::vector<glm::vec3> points;
        std::vector<float> along;  // distance from the start to each point
    };
    auto way = std::make_shared<Way>();
    Transform* tr = &t;
    auto core = NewCore(duration);
    core->capture = [way, tr, points = std::move(points)](bool) {
        way->points.clear();
        way->points.push_back(tr->position());
        way->points.insert(way->points.end(), points.begin(), points.end());
        // Running distances with one entry per point: x positions 0, 3 and 7 give 0, 3 and 7.
        way->along.assign(1, 0.0f);
        for (size_t i = 1; i < way->points.size(); ++i)
            way->along.push_back(way->along.back() +
                                 glm::distance(way->points[i - 1], way->points[i]));
    };
    core->apply = [way, tr](float e) {
        const auto& p = way->points;
        float total = way->along.back();
        // Without a second point or any distance to cover there is nothing to interpolate, so the
        // last point is written at once. Past this test, p.size() - 1 is at least 1, as the clamp
        // below needs.
        if (p.size() < 2 || total <= 0.0f) {
            tr->SetPosition(p.back());
            return;
        }
        float d = std::clamp(e, 0.0f, 1.0f) * total;
        // Finds the first point beyond d. With distances 0, 3, 7 and e = 0.5, d is 3.5, i is 2 and
        // f is 0.5 / 4 = 0.125. At e = 1 the search runs off the end and the clamp brings it back
        // to the last segment.
        size_t i = std::upper_bound(way->along.begin(), way->along.end(), d) - way->along.begin();
        i = std::clamp<size_t>(i, 1, p.size() - 1);
        float len = way->along[i] - way->along[i - 1];
        // A segment of length 0 is reached when the path ends in repeated points; f = 1 avoids
        // dividing by zero.
        float f = len > 0.0f ? (d - way->along[i - 1]) / len : 1.0f;
        tr->SetPosition(glm::mix(p[i - 1], p[i], f));
    };
    return Bound(Start(std::move(core)), t);
}

// Registers the core itself instead of calling Start, which would return a plain Tween.
Sequence Tweens::NewSequence() {
    auto core = NewCore(0.0f);
    core->isSequence = true;
    core->ease = Ease::Linear;
    Engine::Current().tweens().Add(core);
    return Sequence(std::move(core));
}

}  // namespace engine
