#include "engine/core/guid.h"

#include <cstdint>
#include <random>

namespace engine {

std::string NewGuid() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    // 128 random bits, of which version 4 and variant 10xx take six.
    const uint64_t high = (rng() & ~0xF000ull) | 0x4000ull;
    const uint64_t low = (rng() & ~(0x3ull << 62)) | (0x2ull << 62);
    std::string out(36, '-');
    std::size_t at = 0;
    auto put = [&](uint64_t bits, int nibbles) {
        for (int shift = 4 * (nibbles - 1); shift >= 0; shift -= 4) {
            if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
            out[at++] = hex[(bits >> shift) & 0xF];
        }
    };
    put(high, 16);
    put(low, 16);
    return out;
}

}  // namespace engine
