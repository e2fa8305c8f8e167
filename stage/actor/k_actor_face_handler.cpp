/*
 * Plays the face and mouth of an actor by moving the texture offset of each mesh from cell to
 * cell. SwitchFace and SwitchMouth look up a key-frame list, stop the channel's running sequence
 * and start a detached coroutine for the new one. The channel's token slot links the two sides:
 * SwitchHandle stores a token there for each wait, and Stop takes it out and cancels it. An empty
 * slot means that no wait is pending.
 */
#include "stage/actor/k_actor_face_handler.h"

#include "framework/core/timer_helper.h"

void KActorFaceHandler::SwitchFace(FaceType::Face faceType) {
    if (!faceSkinnedMeshRenderer) return;
    const auto& table = FaceConfigLoader::GetInstance()->GetFaceConfigDict();
    auto entry = table.find(faceType);
    if (entry == table.end()) return;
    currentFace = faceType;
    Switch(CurrentType::Face, entry->second);
}

void KActorFaceHandler::SwitchMouth(FaceType::Mouth mouthType) {
    if (!mouthSkinnedMeshRenderer) return;
    const auto& table = FaceConfigLoader::GetInstance()->GetMouthConfigDict();
    auto entry = table.find(mouthType);
    if (entry == table.end()) return;
    currentMouth = mouthType;
    Switch(CurrentType::Mouth, entry->second);
}

void KActorFaceHandler::StopFaceAnimationTask() { Stop(CurrentType::Face); }
void KActorFaceHandler::StopMouthAnimationTask() { Stop(CurrentType::Mouth); }

// Stop comes first because the new sequence overwrites the token slot; the old one could then no
// longer be cancelled.
void KActorFaceHandler::Switch(CurrentType type, const FaceAnimationConfig& config) {
    Stop(type);
    SwitchHandle(type, config.keyFrames, config.loop).Detach();
}

void KActorFaceHandler::Stop(CurrentType type) {
    // The token is taken first: the cancelled sequence resumes inside Cancel and
    // must find the channel no longer its own.
    CancelTokenPtr token = std::move(TokenOf(type));
    TokenOf(type) = nullptr;
    if (token) token->Cancel();
}

// The key frames are taken by value, so the coroutine owns its copy across every wait.
engine::Task<> KActorFaceHandler::SwitchHandle(CurrentType type, std::vector<KeyFrame> keyFrames,
                                               bool loop) {
    if (keyFrames.empty()) co_return;
    // A single cell needs no wait and no token: it stays until the next switch, whatever loop
    // says.
    if (keyFrames.size() == 1) {
        RunKeyFrames(type, keyFrames.front());
        co_return;
    }
    // One routine with plain loops: a cell costs one wait and one token, nothing more.
    do {
        for (const KeyFrame& frame : keyFrames) {
            RunKeyFrames(type, frame);
            auto token = MakeCancelToken();
            TokenOf(type) = token;
            bool shown = co_await TimerHelper::GetInstance()->WaitFrame(frame.duration, token);
            if (!shown) co_return;
            // A stopped channel has already let go of this token; a newer one is not ours.
            if (TokenOf(type) == token) TokenOf(type) = nullptr;
        }
    } while (loop);
}

void KActorFaceHandler::RunKeyFrames(CurrentType type, const KeyFrame& frame) {
    engine::SkinnedMeshRenderer* renderer = RendererOf(type);
    if (!renderer) return;
    float split = type == CurrentType::Face ? faceSplitFactor : mouthSplitFactor;
    // For cell (3, 2) and a split of 8 the offset is (0.375, -0.25).
    renderer->material()->SetTextureOffset("_MainTex",
                                           {frame.position.x / split, -frame.position.y / split});
}

void KActorFaceHandler::OnDestroy() {
    Stop(CurrentType::Face);
    Stop(CurrentType::Mouth);
}

CancelTokenPtr& KActorFaceHandler::TokenOf(CurrentType type) {
    return type == CurrentType::Face ? faceCancellationTokens : mouthCancellationTokens;
}

engine::SkinnedMeshRenderer* KActorFaceHandler::RendererOf(CurrentType type) const {
    return type == CurrentType::Face ? faceSkinnedMeshRenderer.get()
                                     : mouthSkinnedMeshRenderer.get();
}
