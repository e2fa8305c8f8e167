#pragma once
// The block editor on a headless screen of a given size, with the creation
// screen's double (in EDITING, with two actors on the stage) and the toolbox
// filled from the 13 block configurations. The pointer is the harness's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/blocks/block.h"
#include "editor/layout/editor_layout.h"
#include "engine/testing/harness.h"
#include "stage/actor/k_actor.h"
#include "stage/testing/fake_game_controller.h"

namespace editor_test {

struct ScreenSize {
    const char* name;
    int width, height;
};
inline constexpr ScreenSize kTablet{"tablet", 1024, 768};
inline constexpr ScreenSize kPhone{"phone", 1334, 750};

// A record as a test writes it: type, then parameters as key, value pairs.
BlockData Rec(const std::string& type, std::vector<std::pair<std::string, std::string>> params = {},
              std::optional<std::vector<BlockData>> children = std::nullopt);
BlockData Event(const std::string& type);
BlockData Then(const std::string& target, std::vector<BlockData> children);
// Drops ids throughout, so records compare by content.
std::vector<BlockData> WithoutIds(std::vector<BlockData> blocks);
// "goTo(TARGET=kid)", "loop(NUM=Infinity)[wait(WAIT_TIME=One)]" ...
std::string Describe(const std::vector<BlockData>& blocks);

class EditorFixture : public ::testing::Test {
  protected:
    explicit EditorFixture(ScreenSize size = kTablet) : size_(size) {}
    void SetUp() override;
    void TearDown() override;

    // The palette block of type, scrolled into view with a swipe along the
    // palette when it lies outside (the palette is longer than the screen).
    Zodur::Block* ToolboxBlock(const std::string& type);
    std::vector<Zodur::Block*> MainBlocks() const;
    // The shown program without ids, described.
    std::string Shown() const;
    // Lays out the canvas so positions read now are where they are drawn.
    void Layout() const;
    glm::vec2 Centre(engine::GameObject& object) const;
    glm::vec2 Centre(Zodur::Block& block) const { return Centre(*block.gameObject()); }
    float Scale() const;
    // A drag as a finger makes it: press on the object, a sideways start,
    // then on to the point in a few steps, release, and the settling.
    void Drag(engine::GameObject& from, glm::vec2 to);
    void Drag(Zodur::Block& from, glm::vec2 to) { Drag(*from.gameObject(), to); }

    ScreenSize size_;
    std::unique_ptr<engine::test::Harness> h;
    std::unique_ptr<stage_testing::FakeGameController> controller;
    Zodur::EditorParts editor;
    engine::GameObject* canvas = nullptr;
    KActor* kid = nullptr;
    KActor* cat = nullptr;
};

}  // namespace editor_test
