/*
 * Implements the SplitMix64 step and derives doubles and bounded integers from it. An FNV-1a hash
 * turns names into seeds.
 */
#include "tools/assetgen/common/random.h"

namespace assetgen {

std::uint64_t Random::next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::uniform() {
    // The top 53 bits times 1/2^53 fill a double's mantissa exactly, so the result never reaches
    // 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::range(double low, double high) {
    return low + (high - low) * uniform();
}

int Random::below(int count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

std::uint64_t seedFromText(std::string_view text) {
    // Starts from the 64-bit FNV offset basis; each byte is xored in, then multiplied by the FNV
    // prime.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

} // namespace assetgen
