// The 13 toolbox blocks as the registry builds them: their order and click
// sounds, their looks and inputs, every picture and animation on disk, option
// values the behaviours can run, the loop's look on both screen shapes, and
// fresh tables on each visit of the creation screen.
#include <gmock/gmock.h>

#include <set>

#include "blocks/steps/block_params.h"
#include "blocks/toolbox/block_config_classes.h"
#include "blocks/toolbox/block_config_manager.h"
#include "engine/animation/animator.h"
#include "engine/files/resources.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "framework/audio/audio_config.h"
#include "stage/actor/emotion.h"

namespace blocks_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The order is part of the expectation: it is compared with the manager's list and with the order
// in which its maps iterate.
const std::vector<std::string> kToolbox{"emoji",  "goTo",      "lookAt",   "visibility", "scale",
                                        "record", "switchBGM", "jumpOnto", "pickUp",     "putDown",
                                        "throw",  "wait",      "loop"};

class ToolboxConfigTest : public ::testing::Test {
  protected:
    // Each test gets a new fixture and so a new harness. IDE has to be registered before it can be
    // loaded by name, and its builder is empty because the tests read tables, not objects on the
    // screen.
    void SetUp() override {
        h.engine().scenes().Register("IDE", [](engine::Scene&) {});
        h.LoadScene("IDE");
    }
    // Keeps the map's own iteration order, so comparing the result with a list checks order as
    // well as content.
    static std::vector<std::string> Types(const BlockConfigMap& map) {
        std::vector<std::string> types;
        for (const auto& [type, config] : map) types.push_back(type);
        return types;
    }
    // For types that have an input: the optional is dereferenced unchecked, so putDown must not be
    // asked for. The reference points into the manager's current table and holds as long as that
    // table lives.
    static const BlockInputConfig& Input(const std::string& type) {
        return *BlockConfigManager::GetInstance()->configs->At(type).inputConfig;
    }
    static std::vector<std::string> OptionIds(const std::string& type) {
        std::vector<std::string> ids;
        for (const auto& option : Input(type).options) ids.push_back(option.id);
        return ids;
    }
    // Takes the whole resource path. Configurations name their pictures relative to a folder, so
    // callers put Block/ or BlockIcon/ in front, while option images already carry theirs.
    static bool SpriteExists(const std::string& path) {
        return engine::Resources::Load<engine::Sprite>(path) != nullptr;
    }

    engine::test::Harness h;
};

TEST_F(ToolboxConfigTest, ThirteenBlocksInToolboxOrderEachWithItsClickSound) {
    BlockConfigManager* manager = BlockConfigManager::GetInstance();
    EXPECT_EQ(manager->blockList, kToolbox);
    EXPECT_EQ(Types(*manager->GetBlockConfigDict()), kToolbox);

    const AudioConfig audio;
    int place = 0;
    for (const auto& [type, id] : manager->GetBlockEffectConfigDict()) {
        SCOPED_TRACE(type);
        EXPECT_EQ(type, kToolbox[place]);
        // The increment comes after the name check has used the old place: emoji is index 0 with
        // sound 5001, goTo has 5002, and loop, at index 12, has 5013.
        EXPECT_EQ(id, 5001 + place++);
        const AudioConfig::Audio* sound = audio.Find(id);
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(engine::Resources::Load<engine::AudioClip>(sound->path), nullptr);
    }
    // The loop visits just the entries there are, so a table that is too short would pass without
    // this count.
    EXPECT_EQ(place, 13);
}

TEST_F(ToolboxConfigTest, EachBlockHasItsKindIconAnimationAndInput) {
    // One expected row per block. An empty icon or animator means an empty path in the
    // configuration. An empty inputId means no input at all, and inputType is then not read, so
    // putDown's Dropdown is a filler.
    struct Look {
        const char* type;
        BlockKind kind;
        const char* icon;
        const char* animator;
        const char* inputId;  // empty: no input
        BlockInputType inputType;
    };
    using enum BlockInputType;
    const BlockKind C = BlockKind::COMMON;
    const Look looks[] = {
        {"emoji", C, "icn_block_preview_look@3x", "EmojiIcon", "EMOJI_TYPE", Dropdown},
        {"goTo", C, "icn_block_preview_walk@2x", "GoToIcon", "TARGET", Interactive},
        {"lookAt", C, "icn_block_preview_face@2x", "LookAtIcon", "TARGET", Interactive},
        {"visibility", C, "icn_block_preview_visiable@2x", "VisiableIcon", "VISIBLE", Dropdown},
        {"scale", C, "icn_block_preview_scale@2x", "ScaleIcon", "SCALE_VALUE", Interactive},
        {"record", C, "icn_block_preview_record@2x", "", "WAVE_ID", Interactive},
        {"switchBGM", C, "icn_block_preview_music@2x", "", "BGM_ID", Dropdown},
        {"jumpOnto", C, "icn_block_preview_jumpto@3x", "JumpOntoIcon", "TARGET", Interactive},
        {"pickUp", C, "icn_block_preview_take@3x", "PickUpIcon", "TARGET", Interactive},
        {"putDown", C, "putDown/icn_block_preview_drop_pre@2x", "PutDownIcon", "", Dropdown},
        {"throw", C, "icn_block_preview_give@2x", "ThrowIcon", "TARGET", Interactive},
        {"wait", C, "wait/icn_block_preview_wait@2x", "", "WAIT_TIME", Dropdown},
        {"loop", BlockKind::SURROUNDING, "", "", "NUM", Keyboard},
    };
    const BlockConfigMap& configs = *BlockConfigManager::GetInstance()->configs;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.type);
        const BlockConfig& config = configs.At(look.type);
        EXPECT_EQ(config.type, look.type);
        EXPECT_EQ(config.kind, look.kind);
        EXPECT_EQ(config.iconSpritePath, look.icon);
        EXPECT_EQ(config.iconSpriteAnimatorPath, look.animator);
        // A still icon shows in the toolbox as well; a moving one never does.
        EXPECT_EQ(config.iconSpriteToolboxPath, *look.animator ? "" : look.icon);
        // The surrounding loop block is left out because its workspace background depends on the
        // screen shape, which has a test of its own.
        if (look.kind == BlockKind::COMMON) {
            EXPECT_EQ(config.backgroundSpritePath, "background_actor@2x");
            EXPECT_EQ(config.backgroundSpriteToolboxPath, "background_actor_toolbox");
        }
        if (!*look.inputId) {
            EXPECT_FALSE(config.inputConfig.has_value());
            continue;
        }
        ASSERT_TRUE(config.inputConfig.has_value());
        EXPECT_EQ(config.inputConfig->id, look.inputId);
        EXPECT_EQ(config.inputConfig->type, look.inputType);
        // Only a drop-down offers options; only a picked value has callbacks.
        EXPECT_EQ(config.inputConfig->options.empty(), look.inputType != Dropdown);
        // A std::function converts to true when it holds a callable. So goTo needs both callbacks,
        // while emoji, a drop-down, and loop, with its keyboard, must have neither.
        EXPECT_EQ(bool(config.inputConfig->onRequireInput), look.inputType == Interactive);
        EXPECT_EQ(bool(config.inputConfig->onRefreshShownValue), look.inputType == Interactive);
    }
}

TEST_F(ToolboxConfigTest, EveryPictureAndIconAnimationIsOnDisk) {
    for (const auto& [type, config] : *BlockConfigManager::GetInstance()->configs) {
        SCOPED_TRACE(type);
        // Both backgrounds are required of every block. Icons join the list when they are named,
        // since loop has none and an empty path would be looked up as the bare folder.
        std::vector<std::string> sprites{config.backgroundSpritePath,
                                         config.backgroundSpriteToolboxPath};
        if (!config.iconSpritePath.empty()) sprites.push_back(config.iconSpritePath);
        if (!config.iconSpriteToolboxPath.empty()) sprites.push_back(config.iconSpriteToolboxPath);
        for (const auto& path : sprites) EXPECT_TRUE(SpriteExists("Block/" + path)) << path;
        // The guided lessons show the workspace icon from a folder of their own.
        if (!config.iconSpritePath.empty())
            EXPECT_TRUE(SpriteExists("BlockIcon/" + config.iconSpritePath));
        if (!config.iconSpriteAnimatorPath.empty()) {
            auto animation =
                engine::AnimatorController::Load("Block/" + config.iconSpriteAnimatorPath);
            ASSERT_NE(animation, nullptr) << config.iconSpriteAnimatorPath;
            ASSERT_FALSE(animation->layers.empty());
            const auto& layer = animation->layers.front();
            const int entry = layer.FindState(layer.entry);
            // The result is used as an index just below, so a negative one has to end the test
            // here.
            ASSERT_GE(entry, 0);
            EXPECT_TRUE(layer.states[entry].loop) << "a toolbox icon keeps moving";
        }
        if (!config.inputConfig) continue;
        for (const OptionData& option : config.inputConfig->options)
            EXPECT_TRUE(SpriteExists(option.image)) << option.image;
    }
    EXPECT_TRUE(SpriteExists("Block/icon_interactive_input_error"));
    // Comes last so that it covers the loads above: a resource that loads but logs a complaint
    // fails the test too.
    EXPECT_THAT(h.log(), IsEmpty());
}

TEST_F(ToolboxConfigTest, EmojiOffersFifteenFacesLaughingFirstAndNeutralSecond) {
    const std::vector<std::string> ids = OptionIds("emoji");
    EXPECT_THAT(ids,
                ElementsAre("LAUGH", "IDLE", "CRY", "LOVE", "ANGRY", "VERTIGO", "STUNNED", "SAD",
                            "SLEEPY", "ENVY", "FEAR", "SHY", "DOUBT", "HAPPY", "PROUD"));
    for (const auto& id : ids) EXPECT_TRUE(FindEnumByName<EmojiType>(id)) << id;
    // Picture numbers do not follow the option order: LAUGH comes first with picture 2, IDLE
    // second with picture 1, and PROUD, at index 14, has picture 15.
    EXPECT_EQ(Input("emoji").options[0].image, "Block/emojiIcon/icon_block_value_look_2@2x");
    EXPECT_EQ(Input("emoji").options[1].image, "Block/emojiIcon/icon_block_value_look_1@2x");
    EXPECT_EQ(Input("emoji").options[14].image, "Block/emojiIcon/icon_block_value_look_15@2x");
}

TEST_F(ToolboxConfigTest, DropDownValuesAreOnesTheBlocksRun) {
    // Option ids are text, so they go through the parser of the wait block; the cast then lets
    // them be compared as whole seconds.
    std::vector<int> seconds;
    for (const auto& id : OptionIds("wait"))
        seconds.push_back(static_cast<int>(BlockParams::ParseTimeBlockOption(id)));
    EXPECT_THAT(seconds, ElementsAre(1, 2, 3, 4));

    EXPECT_THAT(OptionIds("visibility"), ElementsAre("false", "true"));
    for (const auto& id : OptionIds("visibility")) EXPECT_NO_THROW(BlockParams::ParseBool(id));

    // Every track is music of the audio table, and the last one is silence.
    const std::vector<std::string> tracks = OptionIds("switchBGM");
    ASSERT_EQ(tracks.size(), 11u);
    EXPECT_EQ(tracks.front(), "1003");
    EXPECT_EQ(tracks.back(), "0");
    const AudioConfig audio;
    // Leaves out the closing 0: with 11 tracks, i runs from 0 to 9. Adding to i instead of
    // subtracting from size() avoids unsigned wrap-around on an empty list.
    for (size_t i = 0; i + 1 < tracks.size(); ++i) {
        const AudioConfig::Audio* music = audio.Find(std::stoi(tracks[i]));
        ASSERT_NE(music, nullptr) << tracks[i];
        EXPECT_EQ(music->type, AudioConfig::AudioType::BGM) << tracks[i];
    }
    EXPECT_EQ(Input("switchBGM").options.back().image, "Block/BGMIcon/none");

    // A set drops repeats, so a list that names one id twice gives a set smaller than itself.
    for (const auto& type : {"emoji", "visibility", "switchBGM", "wait"}) {
        const std::vector<std::string> ids = OptionIds(type);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << type;
    }
}

TEST_F(ToolboxConfigTest, TheLoopLooksAsTheScreenShapeAsksWhenItIsBuilt) {
    struct Shape {
        int width, height;
        const char* background;
    };
    // Shape decides, not size: 2048 by 1536 is wider than 1920 by 1080 yet gets the tablet
    // picture. The switch is expected somewhere between 1520 by 1000, a ratio of 1.52, and 16:9,
    // about 1.78.
    const Shape shapes[] = {
        {1024, 768, "background_loop_tablet"},  // 4:3
        {2048, 1536, "background_loop_tablet"},
        {1520, 1000, "background_loop_tablet"},  // just under the phone shapes
        {1920, 1080, "background_loop"},         // 16:9
        {2340, 1080, "background_loop"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.background);
        ASSERT_TRUE(engine::Screen::SetResolution(shape.width, shape.height));
        // Built directly and after the resolution is set, because the look is chosen at building
        // time; this also spares a scene load for each shape.
        const BlockConfig loop = LoopConfig("loop").GetBlockConfig();
        EXPECT_EQ(loop.backgroundSpritePath, shape.background);
        EXPECT_EQ(loop.backgroundSpriteToolboxPath, "background_loop_toolbox");
        EXPECT_TRUE(SpriteExists("Block/" + loop.backgroundSpritePath));
    }
}

TEST_F(ToolboxConfigTest, EachVisitOfTheCreationScreenBuildsFreshEqualTables) {
    // Holding the shared pointer keeps the first table alive through the second visit, so a new
    // table cannot land at the same address and the inequality below means something.
    std::shared_ptr<const BlockConfigMap> first = BlockConfigManager::GetInstance()->configs;
    // A copy, not a reference, so it still holds the first visit's sounds after the reload.
    const BlockEffectMap sounds = BlockConfigManager::GetInstance()->effectConfigs;
    h.LoadScene("IDE");
    BlockConfigManager* again = BlockConfigManager::GetInstance();
    // This compares addresses, so handing out the old table again would fail; the two checks after
    // it compare content.
    EXPECT_NE(again->configs, first);
    EXPECT_EQ(Types(*again->configs), Types(*first));
    EXPECT_THAT(again->effectConfigs, ElementsAreArray(sounds));
}

}  // namespace
}  // namespace blocks_test
