/*
 * Hash-based value noise that repeats exactly every span pixels. Lattice values come from
 * latticeHash on coordinates wrapped to the cell count, and are blended across each cell with a
 * smoothstep fade. periodicFbm sums octaves of this noise with halving weights.
 */
#include "tools/assetgen/world/periodic_noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen::world {

std::uint32_t latticeHash(int i, int j, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x8DA6B343u ^ static_cast<std::uint32_t>(j) * 0xD8163841u;
    h ^= seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

namespace {

// A modulo that stays in [0, period) for negative input; for example, wrap(-1, 8) is 7. This keeps
// the lattice repeating on both sides of zero.
int wrap(int value, int period) {
    const int r = value % period;
    return r < 0 ? r + period : r;
}

double latticeValue(int i, int j, int cells, std::uint32_t seed) {
    // Dividing by 2^32 − 1 maps the hash into [0, 1].
    return latticeHash(wrap(i, cells), wrap(j, cells), seed) / 4294967295.0;
}

double fade(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double periodicNoise(double u, double v, double span, int cells, std::uint32_t seed) {
    const double x = u / span * cells;
    const double y = v / span * cells;
    const int i = static_cast<int>(std::floor(x));
    const int j = static_cast<int>(std::floor(y));
    const double fx = fade(x - i);
    const double fy = fade(y - j);
    const double a = latticeValue(i, j, cells, seed);
    const double b = latticeValue(i + 1, j, cells, seed);
    const double c = latticeValue(i, j + 1, cells, seed);
    const double d = latticeValue(i + 1, j + 1, cells, seed);
    // Bilinear blend of the four corner values using faded weights. The result is continuous and
    // stays within the corners' range.
    return (a + (b - a) * fx) * (1.0 - fy) + (c + (d - c) * fx) * fy;
}

double periodicFbm(double u, double v, double span, int cells, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int k = 0; k < octaves; ++k) {
        // Each octave doubles the cell count, which keeps it periodic at span, and shifts the
        // seed. Dividing by the weight total (1, 1.5, 1.75, …) keeps the sum in [0, 1].
        sum += weight * periodicNoise(u, v, span, cells << k, seed + 977u * k);
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace assetgen::world
