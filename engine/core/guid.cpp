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
    char* at = out.data();
    // The low `bytes` bytes of `bits`, most significant first, as hex digits.
    auto put = [&at](uint64_t bits, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
            *at++ = hex[(bits >> (shift + 4)) & 0xF];
            *at++ = hex[(bits >> shift) & 0xF];
        }
    };
    put(high >> 32, 4);
    ++at;
    put(high >> 16, 2);
    ++at;
    put(high, 2);
    ++at;
    put(low >> 48, 2);
    ++at;
    put(low, 6);
    return out;
}

}  // namespace engine
