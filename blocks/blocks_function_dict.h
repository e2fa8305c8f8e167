#pragma once
// The tables that give the runtime its behaviour: block type to behaviour, and
// event type to the filter that lets its scripts start.
#include "runtime/register.h"

namespace HeartMember {
class Heart;
}

// One instance of each behaviour, under its block type.
HeartMember::DomainFunctionTable BlocksFunctionDict();
// "onEnterScene" lets every script start and logs it; other events are not filtered.
HeartMember::EventTriggerFunctionTable EventTriggerFunctionDict();
// Installs fresh tables of both, and lets every "then" block run.
void InstallBlockBehaviours(HeartMember::Heart& heart);
