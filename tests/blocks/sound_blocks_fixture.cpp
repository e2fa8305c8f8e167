/*
 * Puts a silent sound setup under the block stage and reads the music's level back from the mixer.
 * The device and the audio table are global to the process and are set before the base SetUp
 * builds the stage; the editing track starts after it, and one step then runs. MusicLevel finds
 * music by the "bgm_" prefix, which the table's BGM names share.
 */
#include "tests/blocks/sound_blocks_fixture.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/bgm_controller.h"
#include "framework/core/global_config.h"

namespace blocks_test {

void SoundBlocksFixture::SetUp() {
    engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>());
    GlobalConfig::audioConfig() =
        std::make_shared<AudioConfig>(std::string("id,type,name,bundle,folder\n"
                                                  "1002,BGM,bgm_editing,sounds,Audio/BGM/\n"
                                                  "1003,BGM,bgm_cheerful,sounds,Audio/BGM/\n"
                                                  "1005,BGM,bgm_epic,sounds,Audio/BGM/\n"
                                                  "7001,EFFECT,happy,sounds,Audio/Emoji/\n"));
    BlocksFixture::SetUp();
    kid = Create("KBody", "kid", {-3, 0, 0});
    pal = Create("KBody", "pal", {3, 0, 0});
    crate = Create("Box", "crate", {0, 0, 3});
    BGMController::instance()->Play(1002);  // the editing track, at its level
    Step();
}

void SoundBlocksFixture::TearDown() { BlocksFixture::TearDown(); }

float SoundBlocksFixture::MusicLevel() {
    // The first match wins; a track playing at volume 0 gives 0, which keeps it apart from no
    // track at all.
    for (const engine::VoiceInfo& voice : engine::Mixer::Get().Voices())
        if (voice.clipName.starts_with("bgm_")) return voice.volume;
    return -1.0f;
}

std::shared_ptr<engine::AudioClip> SoundBlocksFixture::Clip(const std::string& name,
                                                            double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->frequency = 8000;
    // Half a second gives 4000 zero samples; a fraction of a sample is cut off.
    clip->samples.assign(static_cast<size_t>(seconds * clip->frequency), 0.0f);
    return clip;
}

}  // namespace blocks_test
