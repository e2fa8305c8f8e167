#pragma once
// The tables that give the runtime its behaviour: block type to behaviour, and
// event type to the filter that lets its scripts start.
#include "blocks/steps/voice_clip_source.h"
#include "runtime/register.h"

namespace HeartMember {
class Heart;
}

// One instance of each behaviour, under its block type; "record" plays the voices
// of voiceClips.
HeartMember::DomainFunctionTable BlocksFunctionDict(VoiceClipSource voiceClips = NoVoiceClips);
// "onEnterScene" lets every script start and logs it; other events are not filtered.
HeartMember::EventTriggerFunctionTable EventTriggerFunctionDict();
// Installs fresh tables of both, and lets every "then" block run.
void InstallBlockBehaviours(HeartMember::Heart& heart, VoiceClipSource voiceClips = NoVoiceClips);
