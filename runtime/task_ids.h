#pragma once
// Ids for tasks. A tick may make and drop many tasks, so an id costs one
// counter step, not a random draw: each thread starts from a fresh random GUID
// and counts up in its last group. Ids stay GUID texts, distinct within a
// thread by the counter and across threads and runs by the random start. The
// ids of dropped tasks lend their room to new ones.
#include <cstddef>
#include <string>

namespace HeartMember {

// A GUID text no other call returns, in the room of an id handed back if
// there is one.
std::string NewTaskId();
// Hands back the text of a task id nobody holds any more: a later id takes
// its room instead of allocating its own.
void RecycleTaskId(std::string&& id);

// Counts the lower-case hex digits up by one, carrying leftwards; false when
// they wrap round to all zeros.
bool StepHexCounter(char* digits, std::size_t count);

}  // namespace HeartMember
