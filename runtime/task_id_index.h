#pragma once
// The live tasks by id, without an allocation per task: open addressing by
// the id's hash, each slot naming the place of a task. The places keep the
// ids; the caller says whether the task in a place has the id looked for.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace HeartMember {

// The hash by which the index places a task id: every eight bytes are
// multiplied on their own and turned by their place, so the multiplications
// overlap instead of waiting for each other; the last bytes are read as two
// words that may overlap (the length is in the hash too), and a last
// multiplication spreads the sum into the low bits that choose a slot.
inline std::size_t HashTaskId(std::string_view id) {
    constexpr uint64_t spread = 0x9E3779B97F4A7C15ull;
    const char* bytes = id.data();
    const std::size_t size = id.size();
    uint64_t hash = size;
    int turn = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8, turn += 11) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash ^= std::rotl(word * spread, turn);
    }
    const std::size_t rest = size - i;  // fewer than eight
    uint64_t tail = 0;
    if (rest >= 4) {
        uint32_t first, last;
        std::memcpy(&first, bytes + i, 4);
        std::memcpy(&last, bytes + size - 4, 4);
        tail = (uint64_t{last} << 32) | first;
    } else if (rest > 0) {
        tail = static_cast<unsigned char>(bytes[i]) |
               (static_cast<uint64_t>(static_cast<unsigned char>(bytes[i + rest / 2])) << 8) |
               (static_cast<uint64_t>(static_cast<unsigned char>(bytes[size - 1])) << 16);
    }
    hash ^= std::rotl(tail * spread, turn);
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 31);
}

class TaskIdIndex {
  public:
    static constexpr uint32_t none = UINT32_MAX;

    // The place whose task has the id, or none. `hasId(place)` compares ids.
    template <class HasId>
    uint32_t Find(std::size_t hash, HasId hasId) const {
        if (slots_.empty()) return none;
        for (std::size_t i = Home(hash);; i = Next(i)) {
            const Slot& slot = slots_[i];
            if (slot.place == none) return none;
            if (slot.hash == hash && hasId(slot.place)) return slot.place;
        }
    }

    // Inserts `place` unless a place whose task has the id is stored already,
    // and returns that place then (else none): one probe where a look-up and
    // an insert would take two.
    template <class HasId>
    uint32_t InsertUnlessFound(std::size_t hash, uint32_t place, HasId hasId) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        std::size_t i = Home(hash);
        for (; slots_[i].place != none; i = Next(i)) {
            if (slots_[i].hash == hash && hasId(slots_[i].place)) return slots_[i].place;
        }
        slots_[i] = {hash, place};
        ++used_;
        return none;
    }

    void Insert(std::size_t hash, uint32_t place) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        std::size_t i = Home(hash);
        while (slots_[i].place != none) i = Next(i);
        slots_[i] = {hash, place};
        ++used_;
    }

    // Removes the slot of `place`, which was inserted with `hash`.
    void Erase(std::size_t hash, uint32_t place) {
        std::size_t hole = Home(hash);
        while (slots_[hole].place != place) hole = Next(hole);
        // Pull back every later entry of the run that may no longer be reached
        // past the hole, so that no probe stops early.
        for (std::size_t i = Next(hole); slots_[i].place != none; i = Next(i)) {
            if (Distance(Home(slots_[i].hash), i) >= Distance(hole, i)) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = {};
        --used_;
    }

    void Clear() {
        slots_.clear();
        used_ = 0;
    }
    std::size_t size() const { return used_; }

  private:
    struct Slot {
        std::size_t hash = 0;
        uint32_t place = none;
    };

    std::size_t Home(std::size_t hash) const { return hash & (slots_.size() - 1); }
    std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    // Steps from `from` forward to `to`, around the end.
    std::size_t Distance(std::size_t from, std::size_t to) const {
        return (to - from) & (slots_.size() - 1);
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& slot : old) {
            if (slot.place != none) Insert(slot.hash, slot.place);
        }
    }

    std::vector<Slot> slots_;  // a power of two in size, at most half used
    std::size_t used_ = 0;
};

}  // namespace HeartMember
