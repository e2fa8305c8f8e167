// The block editor with a 60-block program: loading it into the workspace
// (goal at most 3 ms), one frame of a drag held over it at 1024 x 768 with
// the pointer's hit test, the landing place, the layout and the drawing
// (goal at most 4 ms), and reading it back as records (goal at most 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "blocks/toolbox/block_config_manager.h"
#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/layout/editor_layout.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/workspace.h"
#include "engine/core/guid.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "stage/testing/fake_game_controller.h"
#include "stage/testing/stage_setup.h"

namespace {

BlockData Record(const std::string& type, const std::string& key = "",
                 const std::string& value = "", std::vector<BlockData> children = {}) {
    BlockData b;
    b.id = engine::NewGuid();
    b.kind = type == "loop" ? BlockKind::SURROUNDING : BlockKind::COMMON;
    b.type = type;
    if (!key.empty()) b.blockParams.Set(key, value);
    b.childBlocks = std::move(children);
    return b;
}

// 60 blocks: 25 in the main column with 5 loops of 4 each (45), and a
// then-section of 15.
std::vector<BlockData> SixtyBlocks() {
    std::vector<BlockData> program;
    BlockData head;
    head.kind = BlockKind::EVENT;
    head.type = "onEnterScene";
    head.childBlocks.reset();
    program.push_back(head);
    for (int i = 0; i < 20; ++i)
        program.push_back(i % 2 ? Record("wait", "WAIT_TIME", "Two")
                                : Record("goTo", "TARGET", "(1.0, 0.0, 2.0)"));
    for (int i = 0; i < 5; ++i)
        program.push_back(Record("loop", "NUM", "3",
                                 {Record("emoji", "EMOJI_TYPE", "CRY"), Record("putDown"),
                                  Record("visibility", "VISIBLE", "true"), Record("putDown")}));
    BlockData then;
    then.id = engine::NewGuid();
    then.kind = BlockKind::THEN;
    then.type = "then";
    then.blockParams.Set("target", "cat");
    then.childBlocks.emplace();
    for (int i = 0; i < 15; ++i) then.childBlocks->push_back(Record("putDown"));
    program.push_back(then);
    return program;
}

// The editor on a 1024 x 768 screen over a stage with two actors, in EDITING.
struct EditorScene {
    engine::test::Harness h;
    std::unique_ptr<stage_testing::FakeGameController> controller;
    Zodur::EditorParts editor;
    std::vector<BlockData> program = SixtyBlocks();

    EditorScene() {
        engine::Screen::SetResolution(1024, 768);
        engine::GameObject* pool = stage_testing::SetUpStage();
        controller = std::make_unique<stage_testing::FakeGameController>(pool);
        controller->SetProjectStatus(ProjectStatus::EDITING);
        for (const char* id : {"kid", "cat"})
            controller->CreateActor("KBody", id, "", {0, 0, 0}, glm::vec3(1),
                                    glm::quat(1, 0, 0, 0));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        editor = Zodur::BuildBlockEditor(*canvas);
        editor.configs->Register(BlockConfigManager::GetInstance()->configs);
        h.Frame();
        editor.workspace->Load(program, 0);
        h.Frames(3);
    }
    ~EditorScene() { controller.reset(); }
};

void BM_LoadSixtyBlockProgram(benchmark::State& state) {
    EditorScene scene;
    int loads = 0;
    for (auto _ : state) {
        scene.editor.workspace->Load(scene.program, 0);
        if (++loads % 16 == 0) {  // the blocks cleared away go at the end of a frame
            state.PauseTiming();
            scene.h.Frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LoadSixtyBlockProgram)->Unit(benchmark::kMillisecond);

void BM_DragFrameOverSixtyBlocks(benchmark::State& state) {
    EditorScene scene;
    engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    engine::RenderTexture target(1024, 768);
    // Hold a wait block picked from the toolbox over the program's column.
    Zodur::BlockSlot& main = *scene.editor.workspace->defaultSlot;
    engine::GameObject& wait = *main.Blocks()[1]->gameObject();
    scene.h.PressAt(wait);
    scene.h.MoveBy({-24.0f, 0.0f}, 2);
    float step = 6.0f;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 40 == 0) step = -step;  // up and down over the column
        scene.h.MoveBy({0.0f, step});
        engine::CanvasRenderer::RenderScreen(target);
        benchmark::DoNotOptimize(target.GetPixel(0, 0));
    }
    scene.h.Release();
}
BENCHMARK(BM_DragFrameOverSixtyBlocks)->Unit(benchmark::kMillisecond);

void BM_GetWorkspaceDataOfSixtyBlocks(benchmark::State& state) {
    EditorScene scene;
    for (auto _ : state) {
        Zodur::WorkspaceData data = scene.editor.workspace->GetWorkspaceData(true);
        benchmark::DoNotOptimize(data.blocks.data());
    }
}
BENCHMARK(BM_GetWorkspaceDataOfSixtyBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
