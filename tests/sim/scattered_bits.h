#pragma once

#include <cstdint>

namespace brimvale::testing {

// A xorshift stream of 32-bit values: the same scattered inputs on every run, for tests that compare a fast
// path with its plain definition over many of them.
class ScatteredBits {
public:
    explicit ScatteredBits(std::uint32_t seed) : state_(seed) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

}  // namespace brimvale::testing
