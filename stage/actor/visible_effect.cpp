/*
 * Steps a texture offset through a list of sheet cells, waiting a number of frames on each. Awake
 * builds the list and starts the routine; RunAnimation awaits one RunKeyFrameAsync per cell. The
 * shared cancelToken belongs to the newest wait, and cancelling it ends the sequence.
 */
#include "stage/actor/visible_effect.h"

#include "engine/render/material.h"
#include "framework/core/timer_helper.h"

void VisibleEffect::Awake() {
    keyPos = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
    // One cell is 128 / 512 = 0.25 wide and 128 / 256 = 0.5 high, so the last cell {1, 1} gets the
    // offset (0.25, 0.5).
    xOffset = spriteSize / spriteWidth;
    yOffset = spriteSize / spriteHeight;
    keyFrames.clear();
    for (const glm::vec2& cell : keyPos) keyFrames.push_back({cell, FRAMES_PER_CELL});
    PlayAnimation();
}

void VisibleEffect::PlayAnimation() {
    animation_.emplace(RunAnimation(keyFrames));
    if (destroyOnFinish) lifetime_.emplace(DestroyWhenFinished());
}

engine::Task<> VisibleEffect::DestroyWhenFinished() {
    auto wait = TimerHelper::GetInstance()->WaitTime(duration);
    co_await wait;
    // At the end of the frame: this routine is the object's own and must finish first.
    engine::Destroy(gameObject());
}

engine::Task<> VisibleEffect::RunAnimation(std::vector<KeyFrame> list) {
    for (const KeyFrame& frame : list) {
        bool shown = co_await RunKeyFrameAsync(frame);
        // A cancelled wait yields false, which stops the loop before the next cell is touched.
        if (!shown || IsDestroyed()) co_return;
    }
}

engine::Task<bool> VisibleEffect::RunKeyFrameAsync(KeyFrame frame) {
    auto token = std::make_shared<CancelToken>();
    if (engine::MeshRenderer* quad = meshRenderer.get())
        quad->material()->SetTextureOffset(
            "_MainTex", {frame.position.x * xOffset, frame.position.y * yOffset});
    // Each cell has its own token, stored so that BreakAnimation reaches the wait in progress. The
    // wait in DestroyWhenFinished has no token and runs on.
    cancelToken = token;
    auto wait = TimerHelper::GetInstance()->WaitFrame(frame.duration, token);
    bool waited = co_await wait;
    co_return waited;
}

void VisibleEffect::BreakAnimation() {
    if (cancelToken) cancelToken->Cancel();
}
