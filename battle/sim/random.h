#pragma once

#include <cstdint>

namespace brimvale {

// The battle's 32-bit xorshift generator: advances `state` and returns the new state.
inline std::uint32_t nextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// A zero state would stay zero forever.
constexpr std::uint32_t randomStateFromSeed(std::uint32_t seed) { return seed == 0 ? 1u : seed; }

// A uniform fraction in [0, 1) from the low 16 bits of a draw.
inline float randomFraction(std::uint32_t draw) { return static_cast<float>(draw & 0xFFFFu) / 65536.0f; }

// A uniform angle in [0, 2 pi) from the low 16 bits of a draw.
inline float randomAngle(std::uint32_t draw) { return randomFraction(draw) * 6.2831855f; }

// Stateless integer hash, used where a decision must not consume the generator (team colours).
constexpr std::uint32_t lowbias32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

}  // namespace brimvale
