#pragma once
// A wait on real time as a routine, for the screen's panels: their shows run
// on while the game clock is paused or slowed.
#include "engine/timing/routine.h"
#include "framework/core/timer_helper.h"

inline engine::Task<> WaitRealTime(float seconds) {
    auto wait = TimerHelper::GetInstance()->WaitRealTime(seconds);
    co_await wait;
}
