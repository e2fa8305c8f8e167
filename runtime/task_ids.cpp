#include "runtime/task_ids.h"

#include <vector>

#include "engine/core/guid.h"

namespace HeartMember {

namespace {
constexpr std::size_t guidLength = 36;

// One thread's ids: the last one made, and the room handed back (a few
// ticks' worth at most). One record, so each call reaches its thread's
// storage once.
struct TaskIdState {
    std::string last;  // empty until the thread's first id
    std::vector<std::string> spare;
};

TaskIdState& State() {
    thread_local TaskIdState state;
    return state;
}
}  // namespace

std::string NewTaskId() {
    constexpr std::size_t counterAt = 24;  // the last group, 12 digits: 2^48 ids
    auto& [last, spare] = State();
    if (last.empty() || !StepHexCounter(last.data() + counterAt, last.size() - counterAt))
        last = engine::NewGuid();
    if (spare.empty()) return last;
    std::string id = std::move(spare.back());
    spare.pop_back();
    id.assign(last);
    return id;
}

void RecycleTaskId(std::string&& id) {
    constexpr std::size_t kept = 64;
    auto& spare = State().spare;
    if (id.capacity() >= guidLength && spare.size() < kept) spare.push_back(std::move(id));
}

bool StepHexCounter(char* digits, std::size_t count) {
    for (std::size_t i = count; i-- > 0;) {
        char& digit = digits[i];
        if (digit == 'f') {
            digit = '0';
            continue;
        }
        digit = digit == '9' ? 'a' : static_cast<char>(digit + 1);
        return true;
    }
    return false;
}

}  // namespace HeartMember
