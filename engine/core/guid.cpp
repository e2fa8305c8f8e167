#include "engine/core/guid.h"

#include <random>

namespace engine {

std::string NewGuid() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int v = nibble(rng);
        if (i == 12) v = 4;            // version 4
        if (i == 16) v = 8 | (v & 3);  // variant 10xx
        out += hex[v];
    }
    return out;
}

}  // namespace engine
