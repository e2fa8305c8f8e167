/*
 * Replays a named animation on a character body at a set interval, with the face and mouth of the
 * same name. Awake finds the parts by child path and sets the interval, OnEnable plays at once,
 * and Update calls the virtual PlayAnimation again when the interval has passed. The derived
 * classes extend Awake and PlayAnimation and leave the timing to the base.
 */
#include "stage/actor/animator_control.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/animator.h"
#include "engine/timing/time.h"
#include "stage/actor/emotion.h"
#include "stage/actor/enum_names.h"
#include "stage/actor/k_actor_face_handler.h"
#include "stage/helpers/engine_helper.h"

namespace {

// These paths repeat object names set where the KBody template is built. After a rename there the
// look-ups give null and that part stays still.
constexpr const char* BODY = "KBody";
constexpr const char* BODY_MODEL = "KBody/body/kid_body";
constexpr const char* ENVY_EFFECT = "KBody/others/emotion@envy";

template <class T>
T* ComponentAt(const engine::Transform& root, const char* path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// ---- AnimatorControl ----

void AnimatorControl::Awake() {
    kActorFaceHandler = ComponentAt<KActorFaceHandler>(transform(), BODY);
    mainAnimator = ComponentAt<engine::Animator>(transform(), BODY_MODEL);
    duration = Util::EngineHelper::GetAnimationClipsLength(mainAnimator.get(), mainAnimatorName);
}

void AnimatorControl::OnEnable() {
    sincePlayed_ = 0.0f;
    PlayAnimation();
}

void AnimatorControl::Update() {
    // The guard also protects the loop below, which could not end with a duration of zero.
    if (duration <= 0.0f) return;  // nothing to loop: played once
    sincePlayed_ += static_cast<float>(engine::GameTime().deltaTime);
    // Catches up after a long frame and keeps the remainder: with a duration of 2, an elapsed 4.5
    // plays twice and leaves 0.5.
    while (sincePlayed_ >= duration) {
        sincePlayed_ -= duration;
        PlayAnimation();
    }
}

void AnimatorControl::PlayAnimation() {
    const std::string name = UpperCase(mainAnimatorName);
    if (KActorFaceHandler* face = kActorFaceHandler.get()) {
        // A name without a matching enumerator leaves the face, or the mouth, as it was.
        if (auto kind = FindEnumByName<FaceType::Face>(name)) face->SwitchFace(*kind);
        if (auto kind = FindEnumByName<FaceType::Mouth>(name)) face->SwitchMouth(*kind);
    }
    if (engine::Animator* body = mainAnimator.get()) body->Play(mainAnimatorName, 0, 0.0f);
}

// ---- EmojiAnimatorControl ----

void EmojiAnimatorControl::Awake() {
    AnimatorControl::Awake();
    engine::Transform* effect = transform().Find(ENVY_EFFECT);
    effectGameobject = effect ? effect->gameObject() : nullptr;
    if (!effectGameobject) return;
    effectGameobject->SetActive(true);
    effectAnimator = effectGameobject->GetComponent<engine::Animator>();
}

void EmojiAnimatorControl::PlayAnimation() {
    AnimatorControl::PlayAnimation();
    if (engine::Animator* effect = effectAnimator.get()) effect->Play("envy", 0, 0.0f);
}

// ---- FaceToAnimatorControl ----

void FaceToAnimatorControl::Awake() {
    AnimatorControl::Awake();
    engine::Transform* body = transform().Find(BODY_MODEL);
    actor = body ? body->gameObject() : nullptr;
    // Must follow the base Awake, which sets the clip's length. The value is both the replay
    // interval and the length of the turn, so one turn ends as the next begins.
    duration = 2.0f;
}

void FaceToAnimatorControl::PlayAnimation() {
    AnimatorControl::PlayAnimation();
    engine::GameObject* body = actor.get();
    if (!body) return;
    // Ends the previous turn first, so that two tweens do not drive the same rotation.
    turn_.Kill();
    turn_ = engine::Tweens::RotateLocal(body->transform(), rotate ? -angle : angle, duration);
    rotate = !rotate;
}
