#pragma once
// Where "record" finds the voices the child recorded: the open project's clips,
// which the project store keeps in a layer above the behaviours. Whoever installs
// the behaviours hands its source in; the creation screen hands the store's.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

// The clip recorded under id, or null when there is none (the source logs why).
using VoiceClipSource = std::function<std::shared_ptr<engine::AudioClip>(const std::string& id)>;

// A source without clips, as when no project is open: every id is logged as missing.
std::shared_ptr<engine::AudioClip> NoVoiceClips(const std::string& id);
