#pragma once

#include <cstdint>

namespace assetgen::world {

// A 32-bit integer hash of a lattice point and a seed.
std::uint32_t latticeHash(int i, int j, std::uint32_t seed);

// Smooth value noise in [0, 1] over a tile of `span` pixels, with `cells` lattice cells across the span,
// wrapping at the span: noise(u, v) equals noise(u + span, v) and noise(u, v + span). Tiles built from
// it meet without a seam whatever their order.
double periodicNoise(double u, double v, double span, int cells, std::uint32_t seed);

// Several octaves of periodic noise, starting at `cells` and doubling, normalised to [0, 1].
double periodicFbm(double u, double v, double span, int cells, int octaves, std::uint32_t seed);

double smoothstep(double edge0, double edge1, double x);

} // namespace assetgen::world
