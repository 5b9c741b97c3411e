#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

// A small deterministic generator (SplitMix64): the same seed gives the same image on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double low, double high);
    // Uniform integer in [0, count); 0 when count is not positive.
    int below(int count);

private:
    std::uint64_t state;
};

// A stable seed from a name (FNV-1a), so every image can draw its own stream.
std::uint64_t seedFromText(std::string_view text);

} // namespace assetgen
