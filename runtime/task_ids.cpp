#include "runtime/task_ids.h"

#include <vector>

#include "engine/core/guid.h"

namespace HeartMember {

namespace {
constexpr std::size_t guidLength = 36;

// Room handed back, a few ticks' worth at most.
std::vector<std::string>& SpareRoom() {
    thread_local std::vector<std::string> spare;
    return spare;
}
}  // namespace

std::string NewTaskId() {
    constexpr std::size_t counterAt = 24;  // the last group, 12 digits: 2^48 ids
    thread_local std::string last = engine::NewGuid();
    if (!StepHexCounter(last.data() + counterAt, last.size() - counterAt)) last = engine::NewGuid();
    auto& spare = SpareRoom();
    if (spare.empty()) return last;
    std::string id = std::move(spare.back());
    spare.pop_back();
    id.assign(last);
    return id;
}

void RecycleTaskId(std::string&& id) {
    constexpr std::size_t kept = 64;
    auto& spare = SpareRoom();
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
