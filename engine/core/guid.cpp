#include "engine/core/guid.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <random>

namespace engine {
namespace {

// xoshiro256**: a few instructions a draw, where a Mersenne twister takes
// tens; ids need to be distinct, not secret. All 256 bits of its state come
// from the system's entropy, so two threads or two runs of the app share a
// sequence only by a 2^-128 chance (a single 32-bit seed would let them
// collide after some tens of thousands of starts).
class IdGenerator {
  public:
    IdGenerator() {
        std::random_device entropy;
        do {
            for (uint64_t& word : state_) word = (uint64_t{entropy()} << 32) | entropy();
        } while ((state_[0] | state_[1] | state_[2] | state_[3]) == 0);
    }

    uint64_t operator()() {
        const uint64_t result = Rotate(state_[1] * 5, 7) * 9;
        const uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = Rotate(state_[3], 45);
        return result;
    }

  private:
    static uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<uint64_t, 4> state_;
};

// Every byte's two lower-case hex digits, so a GUID is 16 look-ups.
constexpr std::array<char, 512> MakeHexPairs() {
    constexpr char digits[] = "0123456789abcdef";
    std::array<char, 512> pairs{};
    for (int byte = 0; byte < 256; ++byte) {
        pairs[2 * byte] = digits[byte >> 4];
        pairs[2 * byte + 1] = digits[byte & 0xF];
    }
    return pairs;
}
constexpr std::array<char, 512> hexPairs = MakeHexPairs();

// The `count` bytes of `bits` below bit `top`, most significant first, as hex
// digits from `at` on; returns the end.
char* PutHex(char* at, uint64_t bits, int top, int count) {
    for (int i = 1; i <= count; ++i) {
        const unsigned byte = (bits >> (top - 8 * i)) & 0xFF;
        std::memcpy(at, &hexPairs[2 * byte], 2);
        at += 2;
    }
    return at;
}

}  // namespace

std::string NewGuid() {
    thread_local IdGenerator next;
    // 128 random bits, of which version 4 and variant 10xx take six.
    const uint64_t high = (next() & ~0xF000ull) | 0x4000ull;
    const uint64_t low = (next() & ~(0x3ull << 62)) | (0x2ull << 62);
    // Written to a local buffer: stores into the string itself could alias
    // its own fields, which would then be reloaded at every digit.
    char text[36];
    char* at = PutHex(text, high, 64, 4);
    *at++ = '-';
    at = PutHex(at, high, 32, 2);
    *at++ = '-';
    at = PutHex(at, high, 16, 2);
    *at++ = '-';
    at = PutHex(at, low, 64, 2);
    *at++ = '-';
    PutHex(at, low, 48, 6);
    return std::string(text, sizeof text);
}

bool IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

}  // namespace engine
