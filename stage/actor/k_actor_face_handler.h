#pragma once
// The face and mouth of an actor: two flat meshes, each showing one cell of an
// 8 x 8 atlas. Each channel plays one key-frame sequence at a time from the
// face and mouth tables; a switch or a stop ends the running sequence of that
// channel at once, without further effect. The two channels are independent.
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/timing/routine.h"
#include "framework/core/cancel_token.h"
#include "stage/actor/emotion.h"
#include "stage/actor/face_config_loader.h"

class KActorFaceHandler : public engine::Component {
  public:
    enum class CurrentType { Face = 0, Mouth = 1 };

    static constexpr float faceSplitFactor = 8.0f;
    static constexpr float mouthSplitFactor = 8.0f;

    engine::Ref<engine::SkinnedMeshRenderer> faceSkinnedMeshRenderer;   // none: no face
    engine::Ref<engine::SkinnedMeshRenderer> mouthSkinnedMeshRenderer;  // none: no mouth
    CancelTokenPtr faceCancellationTokens;
    CancelTokenPtr mouthCancellationTokens;
    FaceType::Face currentFace = FaceType::Face::IDLE;
    FaceType::Mouth currentMouth = FaceType::Mouth::IDLE;

    // Ignored without the channel's mesh or without a table entry for the value.
    void SwitchFace(FaceType::Face faceType);
    void SwitchMouth(FaceType::Mouth mouthType);
    // The cell shown stays.
    void StopFaceAnimationTask();
    void StopMouthAnimationTask();

    FaceType::Face GetCurrentFace() const { return currentFace; }
    FaceType::Mouth GetCurrentMouth() const { return currentMouth; }

    // Plays key frames, repeating while loop; a channel runs one at a time. Each
    // cell waits its frames with a token of its own, held as the channel's token.
    engine::Task<> SwitchHandle(CurrentType type, std::vector<KeyFrame> keyFrames, bool loop);
    // Shows one cell at once.
    void RunKeyFrames(CurrentType type, const KeyFrame& frame);

  protected:
    void OnDestroy() override;
    void OnInstantiated(const engine::InstantiateMap& map) override;

  private:
    void Switch(CurrentType type, const FaceAnimationConfig& config);
    void Stop(CurrentType type);
    CancelTokenPtr& TokenOf(CurrentType type);
    engine::SkinnedMeshRenderer* RendererOf(CurrentType type) const;
};
