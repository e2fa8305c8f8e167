#pragma once
// The stage of the block tests with the sound players over a small audio table
// on the null device, and a kid, a pal and a crate: for the blocks that speak
// or change the music.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {

class SoundBlocksFixture : public BlocksFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The volume the music is heard at; -1 while no track sounds.
    static float MusicLevel();
    // A silent mono clip of that length.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds);

    KActor* kid = nullptr;
    KActor* pal = nullptr;
    KActor* crate = nullptr;
};

}  // namespace blocks_test
