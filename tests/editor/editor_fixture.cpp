/*
 * Builds block records by hand, prints programs as one line of text, and runs a whole editor that
 * is worked only through a simulated pointer. A test loads records into the workspace, drags or
 * taps, and compares the text that Describe makes of the workspace's data. SetUp starts the
 * harness before anything else, since the stage, controller and canvas live in its engine. Points
 * passed to the pointer are screen positions, read after a forced layout.
 */
#include "tests/editor/editor_fixture.h"

#include <sstream>

#include "blocks/toolbox/block_config_manager.h"
#include "editor/blocks/block_configs.h"
#include "editor/slots/block_slot.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "stage/testing/stage_setup.h"

namespace editor_test {

BlockData Rec(const std::string& type, std::vector<std::pair<std::string, std::string>> params,
              std::optional<std::vector<BlockData>> children) {
    BlockData b;
    // The kind follows from the type name: "loop" is the one type here that surrounds others.
    b.kind = type == "loop" ? BlockKind::SURROUNDING : BlockKind::COMMON;
    b.type = type;
    for (auto& [k, v] : params) b.blockParams.Set(k, v);
    // Left-out children become an empty list, not a missing one; only Event() leaves the list
    // missing.
    b.childBlocks = children ? std::move(children) : std::vector<BlockData>{};
    return b;
}

BlockData Event(const std::string& type) {
    BlockData b;
    b.kind = BlockKind::EVENT;
    b.type = type;
    b.childBlocks.reset();
    return b;
}

BlockData Then(const std::string& target, std::vector<BlockData> children) {
    BlockData b;
    b.kind = BlockKind::THEN;
    b.type = "then";
    b.blockParams.Set("target", target);
    b.childBlocks = std::move(children);
    return b;
}

std::vector<BlockData> WithoutIds(std::vector<BlockData> blocks) {
    // Works on its own copy, so the caller's records keep their ids. A missing child list stays
    // missing.
    for (BlockData& b : blocks) {
        b.id.clear();
        if (b.childBlocks) b.childBlocks = WithoutIds(*b.childBlocks);
    }
    return blocks;
}

std::string Describe(const std::vector<BlockData>& blocks) {
    std::ostringstream out;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const BlockData& b = blocks[i];
        if (i) out << " ";
        out << b.type;
        if (!b.blockParams.empty()) {
            out << "(";
            bool first = true;
            for (const auto& pair : b.customSerialized()) {
                out << (first ? "" : ",") << pair.key << "=" << pair.value;
                first = false;
            }
            out << ")";
        }
        // An empty list and a missing one print alike, so an empty loop reads "loop(NUM=Infinity)"
        // without brackets.
        if (b.childBlocks && !b.childBlocks->empty()) out << "[" << Describe(*b.childBlocks) << "]";
    }
    return out.str();
}

void EditorFixture::SetUp() {
    h = std::make_unique<engine::test::Harness>();
    // Set before the canvas is built, so that the first layout already has the size under test.
    engine::Screen::SetResolution(size_.width, size_.height);
    engine::GameObject* pool = stage_testing::SetUpStage();
    controller = std::make_unique<stage_testing::FakeGameController>(pool);
    // Drags are refused in the running, debugging and removing states.
    controller->SetProjectStatus(ProjectStatus::EDITING);
    kid = controller->CreateActor("KBody", "kid", "", {-2, 0, 0}, glm::vec3(1),
                                  glm::quat(1, 0, 0, 0));
    cat =
        controller->CreateActor("KBody", "cat", "", {2, 0, 0}, glm::vec3(1), glm::quat(1, 0, 0, 0));
    controller->currentKActor = kid;

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    editor = Zodur::BuildBlockEditor(*canvas);
    editor.configs->Register(BlockConfigManager::GetInstance()->configs);
    h->Frame();
    // A program of just its event block: MainBlocks() is empty when a test begins.
    editor.workspace->Load({Event("onEnterScene")}, 0);
    h->Frame();
}

void EditorFixture::TearDown() {
    // The controller was made from an object of the harness's engine, so it goes while that engine
    // still exists.
    controller.reset();
    h.reset();
}

Zodur::Block* EditorFixture::ToolboxBlock(const std::string& type) {
    Zodur::Block* found = nullptr;
    for (Zodur::Block* b :
         editor.toolbox->toolboxContent->gameObject()->GetComponentsInChildren<Zodur::Block>())
        if (b->type == type && b->InToolbox()) found = b;
    if (!found) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and null returned.
        ADD_FAILURE() << "no " << type << " in the toolbox";
        return nullptr;
    }
    engine::GameObject& palette = *editor.toolbox->gameObject();
    // The block's centre must lie more than one block height inside the palette: for a palette
    // from 0 to 700 and a block 60 high, between 60 and 640. After eight swipes the block is
    // returned wherever it is.
    for (int tries = 0; tries < 8; ++tries) {
        auto corners = engine::RectTransform::Of(palette)->GetWorldCorners();
        float bottom = corners[0].y, top = corners[1].y;
        float margin = found->blockRect()->height() * Scale();
        float y = Centre(*found).y;
        if (y > bottom + margin && y < top - margin) break;
        // A swipe along the palette scrolls it; the block under the finger stays.
        float move = y < bottom + margin ? 200.0f : -200.0f;
        h->PressAt(Centre(palette));
        h->MoveBy({0.0f, move}, 8);
        h->Release();
        h->RunFor(1.0);
    }
    return found;
}

// Only the main column's own blocks: those inside a loop or a then-section are not listed.
std::vector<Zodur::Block*> EditorFixture::MainBlocks() const {
    return editor.workspace->defaultSlot->Blocks();
}

std::string EditorFixture::Shown() const {
    return Describe(editor.workspace->GetWorkspaceData(false).blocks);
}

void EditorFixture::Layout() const { engine::Canvas::ForceUpdateCanvases(); }

glm::vec2 EditorFixture::Centre(engine::GameObject& object) const {
    Layout();
    return engine::rect_utility::ScreenCentre(*engine::RectTransform::Of(object));
}

float EditorFixture::Scale() const { return canvas->GetComponent<engine::Canvas>()->scaleFactor(); }

void EditorFixture::Drag(engine::GameObject& from, glm::vec2 to) {
    glm::vec2 start = Centre(from);
    h->PressAt(start);
    h->MoveBy({-24.0f, 0.0f}, 2);  // sideways: the dragger takes it
    // Pressed at (500, 300), the pointer is now at (476, 300); for a target of (200, 100) it still
    // has to go (-276, -200).
    glm::vec2 now = h->pointerPosition();
    h->MoveBy(to - now, 6);
    h->Frame();
    h->Release();
    // Long enough for a dropped stage input to have asked for its value by the time this returns.
    h->RunFor(0.25);
}

}  // namespace editor_test
