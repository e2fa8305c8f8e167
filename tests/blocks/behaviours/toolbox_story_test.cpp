// One story whose program uses every block type of the toolbox that has a
// behaviour: each block starts and ends in turn, nothing is logged as an
// error, and the two-actor blocks leave the stage as their story says.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "blocks/behaviours/blocks_function_dict.h"
#include "blocks/toolbox/block_config_manager.h"
#include "stage/actor/k_actor_state_extends.h"
#include "stage/movement/k_actor_point_controller.h"
#include "tests/blocks/actor_views.h"
#include "tests/blocks/sound_blocks_fixture.h"

namespace blocks_test {
namespace {

using ::testing::IsEmpty;

BlockData Loop(std::string id, const std::string& times, BlockList body) {
    BlockData loop = Block(std::move(id), "loop", {{"NUM", times}});
    loop.kind = BlockKind::SURROUNDING;
    loop.childBlocks = std::move(body);
    return loop;
}

class ToolboxStoryTest : public SoundBlocksFixture {
  protected:
    void SetUp() override {
        SoundBlocksFixture::SetUp();
        voiceClips["hello"] = Clip("hello", 0.5);
        bird = Create("Bird", "bird", {0, 0, -3});
        bird->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
        Step();
    }
    KActor* bird = nullptr;
};

TEST_F(ToolboxStoryTest, EveryToolboxBlockRunsInOneStory) {
    // The kid carries the bird: it shows, turns, hides, grows, speaks, changes
    // the music, waits twice, walks, throws the bird to its pal, takes it back, sets it
    // down and jumps onto the crate.
    const BlockList program = {
        Block("emoji", "emoji", {{"EMOJI_TYPE", "HAPPY"}}),
        Block("lookAt", "lookAt", {{"TARGET", "pal"}}),
        Block("hide", "visibility", {{"VISIBLE", "false"}}),
        Block("show", "visibility", {{"VISIBLE", "true"}}),
        Block("scale", "scale", {{"SCALE_VALUE", "1.2"}}),
        Block("record", "record", {{"WAVE_ID", "hello"}}),
        Block("switchBGM", "switchBGM", {{"BGM_ID", "1003"}}),
        Loop("loop", "2", {Block("wait", "wait", {{"WAIT_TIME", "One"}})}),
        Block("goTo", "goTo", {{"TARGET", "(0.0, 0.0, -2.0)"}}),
        Block("throw", "throw", {{"TARGET", "pal"}}),
        Block("pickUp", "pickUp", {{"TARGET", "bird"}}),
        Block("putDown", "putDown"),
        Block("jumpOnto", "jumpOnto", {{"TARGET", "crate"}}),
    };

    // Every toolbox type with a behaviour is in the story, and the loop too.
    std::set<std::string> used;
    std::function<void(const BlockList&)> collect = [&](const BlockList& blocks) {
        for (const BlockData& block : blocks) {
            used.insert(block.type);
            if (block.childBlocks) collect(*block.childBlocks);
        }
    };
    collect(program);
    const auto behaviours = BlocksFunctionDict();
    for (const std::string& type : BlockConfigManager::GetInstance()->blockList)
        if (type == "loop" || behaviours.contains(type)) EXPECT_TRUE(used.contains(type)) << type;

    h.ClearLog();
    StartRun({{"kid", {Program(program)}},
              {"pal", {Program({})}},
              {"crate", {Program({})}},
              {"bird", {Program({})}}});
    // The kid's own blocks by id ("start goTo"); the turns the others send it are left out.
    std::vector<std::string> kidLines;
    KActor* birdCatcher = nullptr;
    for (int i = 0; i < 3000 && (kidLines.empty() || kidLines.back() != "stop jumpOnto"); ++i) {
        Step();
        for (const std::string& line : Take()) {
            const size_t at = line.find("@kid");
            if (at == std::string::npos || line.find('-') < at) continue;
            const size_t verb = line.find(' ') + 1;
            kidLines.push_back(line.substr(verb, at - verb));
            if (kidLines.back() == "stop throw") birdCatcher = CarrierOf(bird);
        }
    }
    std::vector<std::string> expected;
    auto ran = [&expected](const std::string& id) {
        expected.push_back("start " + id);
        expected.push_back("stop " + id);
    };
    for (const char* id :
         {"emoji", "lookAt", "hide", "show", "scale", "record", "switchBGM", "loop"})
        ran(id);
    ran("wait");
    ran("wait");
    for (const char* id : {"goTo", "throw", "pickUp", "putDown", "jumpOnto"}) ran(id);
    EXPECT_EQ(kidLines, expected);
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, ""));
    EXPECT_EQ(birdCatcher, pal);
    EXPECT_EQ(CarrierOf(bird), nullptr) << "set down";
    EXPECT_EQ(bird->transform().position().y, 0.0f);
    EXPECT_EQ(CarrierOf(kid), crate) << "landed";
    Step(120);
    for (KActor* a : {kid, pal, crate, bird}) EXPECT_TRUE(KActorStateExtends::isEmptyState(a));
}

}  // namespace
}  // namespace blocks_test
