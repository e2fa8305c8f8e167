#pragma once

namespace HeartMember {

// RUNNING is a normal run of a whole scene, DEBUGGING a debug run of one block
// list of one actor.
enum class RunStatus { STOPPED = 0, RUNNING = 1, DEBUGGING = 2 };

}  // namespace HeartMember
