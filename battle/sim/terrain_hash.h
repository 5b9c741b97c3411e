#pragma once

#include <cstdint>

// Stateless integer hashes that detail a battlefield from its seed. All arithmetic wraps in 32 bits.
namespace brimvale {

constexpr std::uint32_t terrainMix(std::uint32_t x) { return (x ^ (x >> 13)) * 0x4BF19F61u; }

constexpr std::uint32_t terrainPair(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t m = terrainMix(a) ^ terrainMix(b);
    return (m >> 16) ^ m;
}

// The battle's xorshift step (13, 17, 5); the building placement draws from its own state with it.
constexpr std::uint32_t terrainXorshift(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace brimvale
