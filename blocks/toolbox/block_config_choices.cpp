// The blocks whose value is one of a few pictures. Option ids are the values
// the behaviours parse: emotion and wait option names, music ids.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "blocks/steps/block_params.h"
#include "blocks/toolbox/block_config_classes.h"
#include "stage/actor/emotion.h"

namespace {

// The id is the parameter key under which the behaviour looks up the chosen value, as
// SwitchBGMDomainFunction does with "BGM_ID", so the two sides must agree on it.
BlockInputConfig Dropdown(std::string id, std::vector<OptionData> options) {
    BlockInputConfig input(std::move(id), BlockInputType::Dropdown);
    input.options = std::move(options);
    return input;
}

}  // namespace

EmojiConfig::EmojiConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    // The sound id that BuildBlockConfigTables collects for the toolbox, apart from the look built
    // below.
    clickEffectId = 5001;
}

BlockConfig EmojiConfig::GetBlockConfig() const {
    // Laughing comes first and neutral second; the pictures are numbered from
    // neutral. Talking, singing, walking, sitting and reflecting are not offered.
    struct Face {
        EmojiType type;
        int picture;
    };
    // The size must match the number of rows: with a larger one the spare rows would be
    // zero-initialised and offered as picture 0. The order of the rows is the order of the
    // options.
    static constexpr std::array<Face, 15> faces{{{EmojiType::LAUGH, 2},
                                                 {EmojiType::IDLE, 1},
                                                 {EmojiType::CRY, 3},
                                                 {EmojiType::LOVE, 4},
                                                 {EmojiType::ANGRY, 5},
                                                 {EmojiType::VERTIGO, 6},
                                                 {EmojiType::STUNNED, 7},
                                                 {EmojiType::SAD, 8},
                                                 {EmojiType::SLEEPY, 9},
                                                 {EmojiType::ENVY, 10},
                                                 {EmojiType::FEAR, 11},
                                                 {EmojiType::SHY, 12},
                                                 {EmojiType::DOUBT, 13},
                                                 {EmojiType::HAPPY, 14},
                                                 {EmojiType::PROUD, 15}}};
    std::vector<OptionData> options;
    // The id comes from the enumerator's name and the picture from the number beside it, so the
    // two can be changed separately. LAUGH with 2 gives the path ending in "look_2@2x".
    for (const Face& face : faces)
        options.push_back(
            {std::string(EnumName(face.type)),
             "Block/emojiIcon/icon_block_value_look_" + std::to_string(face.picture) + "@2x"});
    BlockConfig config = CommonBlock("icn_block_preview_look@3x", "EmojiIcon");
    config.inputConfig = Dropdown("EMOJI_TYPE", std::move(options));
    return config;
}

VisibilityConfig::VisibilityConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5004;
}

BlockConfig VisibilityConfig::GetBlockConfig() const {
    BlockConfig config = CommonBlock("icn_block_preview_visiable@2x", "VisiableIcon");
    // The values are the words "false" and "true" as text, since an option id is a string; the
    // hidden choice comes first.
    config.inputConfig = Dropdown("VISIBLE", {{"false", "Block/icn_block_visiable_off@2x"},
                                              {"true", "Block/icn_block_visiable_on@2x"}});
    return config;
}

SwitchBGMConfig::SwitchBGMConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5007;
}

// Adding a track takes a row here and a larger array size. The ids are written as text because
// options carry strings; SwitchBGMDomainFunction turns the chosen one back into a number with
// ParseInt.
BlockConfig SwitchBGMConfig::GetBlockConfig() const {
    // Music ids of the audio table; "0" stops the music.
    static constexpr std::array<std::pair<const char*, const char*>, 11> tracks{{
        {"1003", "cheerful"},
        {"1004", "funny"},
        {"1005", "quite"},
        {"1006", "relaxed"},
        {"1007", "triumph"},
        {"1008", "rural"},
        {"1009", "terror"},
        {"1010", "danger"},
        {"1011", "epic"},
        {"1012", "fantasy"},
        {"0", "none"},
    }};
    std::vector<OptionData> options;
    // The row "1003" with "cheerful" becomes the option id "1003" with the picture
    // "Block/BGMIcon/cheerful". Unlike the other option pictures here, these paths take no "@2x"
    // ending.
    for (const auto& [id, picture] : tracks)
        options.push_back({id, std::string("Block/BGMIcon/") + picture});
    BlockConfig config = CommonBlock("icn_block_preview_music@2x", "");
    config.inputConfig = Dropdown("BGM_ID", std::move(options));
    return config;
}

WaitConfig::WaitConfig(std::string type) : BlockConfigTemplate(std::move(type)) {
    clickEffectId = 5012;
}

// The enumerator serves twice: its name becomes the option id and its integer value numbers the
// picture. Renumbering the enumerators would therefore change the pictures while the ids stayed
// the same.
BlockConfig WaitConfig::GetBlockConfig() const {
    std::vector<OptionData> options;
    // The sequence written here, not the one in the enum's declaration, sets the order of the
    // options; an enumerator added to the enum is not offered until it is listed here.
    for (TimeBlockOption seconds : {TimeBlockOption::One, TimeBlockOption::Two,
                                    TimeBlockOption::Three, TimeBlockOption::Four})
        options.push_back({std::string(EnumName(seconds)),
                           "Block/wait/icn_block_value_wait_" +
                               std::to_string(static_cast<int>(seconds)) + "@2x"});
    BlockConfig config = CommonBlock("wait/icn_block_preview_wait@2x", "");
    config.inputConfig = Dropdown("WAIT_TIME", std::move(options));
    return config;
}
