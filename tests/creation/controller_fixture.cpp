/*
 * Builds programs as plain records and sets up a real GameController whose surroundings the test
 * controls. SetUp registers the templates and the IDE scene, makes the doubles and calls Visit,
 * which loads the scene and hands the parts to a new controller. Tests then create scenes and
 * actors, call Show to start editing and step time with Frames. The doubles and maps belong to the
 * fixture, so they carry over from one Visit to the next.
 */
#include "tests/creation/controller_fixture.h"

#include "engine/core/guid.h"
#include "stage/scene/k_scene_template.h"
#include "stage/scene/k_terrain.h"
#include "stage/scene/stage_markers.h"
#include "stage/testing/stage_setup.h"

namespace creation_test {

// childBlocks is an empty list rather than absent, for leaf blocks too.
BlockData Block(std::string id, std::string type, ParamMap params) {
    BlockData block;
    block.id = std::move(id);
    block.type = std::move(type);
    block.blockParams = std::move(params);
    block.childBlocks = std::vector<BlockData>{};
    return block;
}

BlockData Loop(std::string id, std::string count, std::vector<BlockData> body) {
    BlockData loop = Block(std::move(id), "loop", {{"NUM", std::move(count)}});
    loop.kind = BlockKind::SURROUNDING;
    loop.childBlocks = std::move(body);
    return loop;
}

BlockData Then(std::string id, std::string target, std::vector<BlockData> body) {
    BlockData then = Block(std::move(id), "then", {{"target", std::move(target)}});
    then.kind = BlockKind::THEN;
    then.childBlocks = std::move(body);
    return then;
}

// The head goes in at the front, so a program's own blocks start at index 1. Its id is new on each
// call, so two programs built alike still differ until their ids are blanked.
KEvent Program(KEventType type, std::vector<BlockData> blocks) {
    BlockData head;
    head.id = engine::NewGuid();
    head.kind = BlockKind::EVENT;
    head.type = KEventTypeName(type);
    blocks.insert(blocks.begin(), head);
    return KEvent(type, std::nullopt, std::move(blocks), 0);
}

void ControllerFixture::SetUp() {
    RegisterTerrainTemplates();
    RegisterSceneTemplate();
    RegisterMarkerTemplates();
    h.engine().scenes().Register("IDE", [](engine::Scene&) {});
    editor = std::make_shared<FakeBlockEditor>();
    sounds = std::make_shared<RecordingSounds>();
    screen = std::make_shared<RecordingScreen>();
    Visit();
}

void ControllerFixture::TearDown() {
    // Stopped while the stage still stands, since the harness is destroyed after TearDown.
    runtime.runtimeManager.Stop();
    controller = nullptr;
}

GameController* ControllerFixture::Visit() {
    h.LoadScene("IDE");
    stage_testing::SetUpStage();
    ControllerParts parts;
    parts.runtime = &runtime;
    parts.editor = editor;
    parts.sounds = sounds;
    parts.screen = screen;
    // The lookups capture the fixture and read its maps when called, so a test may add clips or
    // icons after this visit.
    parts.voiceClips = [this](const std::string& id) {
        auto found = voiceClips.find(id);
        return found != voiceClips.end() ? found->second : NoVoiceClips(id);
    };
    parts.deleteVoiceClip = [this](const std::string& id) { deletedClips.push_back(id); };
    parts.dressIcon = [this](const std::string& name) {
        auto found = dressIcons.find(name);
        return found != dressIcons.end() ? found->second : nullptr;
    };
    parts.toolboxClickSounds.Add("wait", 5012);
    controller = GameController::Create(std::move(parts));
    controller->InitZodurEvents();
    return controller;
}

KScene* ControllerFixture::LoadScene(const std::string& id) {
    KScene* scene = controller->CreateScene(id);
    controller->SetCurrentScene(scene);
    return scene;
}

KActor* ControllerFixture::Actor(const std::string& id, glm::vec3 position,
                                 const std::string& resName) {
    return controller->AddKActor(resName, id, "", position, glm::vec3(1.0f),
                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ControllerFixture::Show(const std::string& sceneId) {
    controller->SetDefaultScene(sceneId);
    controller->EnterEditing();
}

void ControllerFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame runs, so Frames(60) covers one second of wall time.
        h.AdvanceWallClock(1.0 / 60.0);
        h.Frame();
    }
}

// Matches the whole text of a line; one that merely contains it is not counted.
int ControllerFixture::LogCount(const std::string& text) const {
    int count = 0;
    for (const auto& line : h.log())
        if (line.text == text) ++count;
    return count;
}

}  // namespace creation_test
