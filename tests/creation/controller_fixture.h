#pragma once
// A creation screen on a headless stage: the real controller over a runtime
// of the test's own, with the editor, sounds and screen parts answered by
// doubles. Scenes come from the scene template, actors from the actor
// templates, one frame (and its share of wall-clock time) a step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "creation/controller/game_controller.h"
#include "engine/testing/harness.h"
#include "model/editor/block_data.h"
#include "runtime/runtime_context.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/scene/k_scene.h"
#include "tests/creation/creation_doubles.h"

namespace creation_test {

BlockData Block(std::string id, std::string type, ParamMap params = {});
BlockData Loop(std::string id, std::string count, std::vector<BlockData> body);
BlockData Then(std::string id, std::string target, std::vector<BlockData> body);
// A program of event `type` with its EVENT block first.
KEvent Program(KEventType type, std::vector<BlockData> blocks);

class ControllerFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh visit of the screen: the scene loaded anew, a new controller.
    GameController* Visit();
    // A scene of the project, made while it "loads", made current.
    KScene* LoadScene(const std::string& id);
    KActor* Actor(const std::string& id, glm::vec3 position, const std::string& resName = "KBody");
    // The project is shown: the first scene by default, then EDITING.
    void Show(const std::string& sceneId);
    void Frames(int count = 1);
    // Frames until cond holds, at most maxFrames; whether it did.
    template <class Cond>
    bool FramesUntil(Cond cond, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            Frames();
        }
        return cond();
    }
    int LogCount(const std::string& text) const;

    engine::test::Harness h;
    HeartMember::RuntimeContext runtime;
    std::shared_ptr<FakeBlockEditor> editor;
    std::shared_ptr<RecordingSounds> sounds;
    std::shared_ptr<RecordingScreen> screen;
    std::vector<std::string> deletedClips;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> voiceClips;  // for "record"
    std::map<std::string, std::shared_ptr<engine::Sprite>> dressIcons;     // by character name
    GameController* controller = nullptr;
};

}  // namespace creation_test
