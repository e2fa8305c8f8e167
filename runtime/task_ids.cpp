#include "runtime/task_ids.h"

#include "engine/core/guid.h"

namespace HeartMember {

std::string NewTaskId() {
    constexpr std::size_t counterAt = 24;  // the last group, 12 digits: 2^48 ids
    thread_local std::string last = engine::NewGuid();
    if (!StepHexCounter(last.data() + counterAt, last.size() - counterAt)) last = engine::NewGuid();
    return last;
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
