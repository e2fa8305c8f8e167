#pragma once
// The sprite-sheet animation of a show or hide effect: six cells of a 4 x 2
// sheet, six frames each, from the moment the effect object is made; the last
// cell stays shown. With destroyOnFinish the object destroys itself after
// duration seconds of game time.
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/timing/routine.h"
#include "framework/core/cancel_token.h"
#include "stage/actor/face_config_loader.h"

class VisibleEffect : public engine::Component {
  public:
    static constexpr float spriteWidth = 512.0f;
    static constexpr float spriteHeight = 256.0f;
    static constexpr float spriteSize = 128.0f;
    static constexpr int FRAMES_PER_CELL = 6;

    float duration = 0.0f;                           // set on the template
    bool destroyOnFinish = false;                    // set on the template
    engine::Ref<engine::MeshRenderer> meshRenderer;  // set on the template
    std::vector<KeyFrame> keyFrames;
    std::vector<glm::vec2> keyPos;
    CancelTokenPtr cancelToken = std::make_shared<CancelToken>();
    float xOffset = spriteSize / spriteWidth;
    float yOffset = spriteSize / spriteHeight;

    void PlayAnimation();
    // Shows no further cell.
    void BreakAnimation();

  protected:
    void Awake() override;
    void OnDestroy() override { BreakAnimation(); }

  private:
    engine::Task<> RunAnimation(std::vector<KeyFrame> list);
    engine::Task<bool> RunKeyFrameAsync(KeyFrame frame);
    engine::Task<> DestroyWhenFinished();

    std::optional<engine::Task<>> animation_;
    std::optional<engine::Task<>> lifetime_;
};
