/*
 * Computes the colour of any point on a ground tile and rasterises whole tiles from it.
 * groundColour first sets a dirt field and a water field from the tile recipe, using corner masks
 * for edge tiles. It then layers biome-specific open ground, dirt and water colours, each built
 * from noise and scattered marks that are periodic over the tile span. Per-tile marks come from
 * tileSeed and are faded out by interiorWindow so that tile borders still match. shadeTile
 * supersamples groundColour for each pixel and writes opaque ARGB32 words into a caller-owned
 * buffer.
 */
#include "tools/assetgen/world/ground_shader.h"

#include "tools/assetgen/world/periodic_noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen::world {

namespace {

constexpr double kSpan = kTileSize;

// Bits 1, 2, 4 and 8 mark the top-left, top-right, bottom-right and bottom-left corners, and the
// result is bilinear between them. For example, mask 3 (both top corners) gives 1 - v/kSpan, which
// is 0.75 at v = 8.
double bilinearMask(int mask, double u, double v) {
    const double x = u / kSpan;
    const double y = v / kSpan;
    const double tl = (mask & 1) ? 1.0 : 0.0;
    const double tr = (mask & 2) ? 1.0 : 0.0;
    const double br = (mask & 4) ? 1.0 : 0.0;
    const double bl = (mask & 8) ? 1.0 : 0.0;
    return tl * (1.0 - x) * (1.0 - y) + tr * x * (1.0 - y) + br * x * y + bl * (1.0 - x) * y;
}

// 1 inside the tile, falling to 0 within a few pixels of its border.
double interiorWindow(double u, double v) {
    return smoothstep(0.0, 7.0, u) * smoothstep(kSpan, kSpan - 7.0, u) * smoothstep(0.0, 7.0, v)
        * smoothstep(kSpan, kSpan - 7.0, v);
}

// A Gaussian that is 1 at the centre and about 0.37 one width away, used to draw thin lines along
// level values of a field.
double bump(double x, double centre, double width) {
    const double t = (x - centre) / width;
    return std::exp(-t * t);
}

// A positive amount lightens and a negative one darkens, so a zero-centred noise value can shade
// both ways.
Rgba brighten(Rgba c, double amount) {
    return amount >= 0.0 ? lighten(c, amount) : darken(c, -amount);
}

// Small marks scattered on a periodic lattice of `cells` across the tile: elongated blades or round specks.
// Returns the coverage (0 to 1) of the nearest mark and its tone (-1 dark to 1 light) through `tone`.
double scatteredMarks(double u, double v, int cells, double chance, double rx, double ry, std::uint32_t seed, double& tone) {
    const double cell = kSpan / cells;
    const int ci = static_cast<int>(std::floor(u / cell));
    const int cj = static_cast<int>(std::floor(v / cell));
    double best = 0.0;
    // The 3×3 neighbourhood is searched because a mark's centre can lie anywhere in its cell and
    // its radius can reach into adjacent cells.
    for (int dj = -1; dj <= 1; ++dj) {
        for (int di = -1; di <= 1; ++di) {
            const int i = ci + di;
            const int j = cj + dj;
            // Wraps negative indices as well (for example, -1 with 16 cells becomes 15), so the
            // hash repeats every tile. The unwrapped i and j still place the centre, so a mark
            // crossing the border shows on both sides.
            const int wi = ((i % cells) + cells) % cells;
            const int wj = ((j % cells) + cells) % cells;
            const std::uint32_t h = latticeHash(wi, wj, seed);
            // The low 16 bits decide whether a mark exists, with probability roughly equal to
            // chance. Bits 16–31 give its offset within the cell, and bit 8 gives its tone.
            if ((h & 0xFFFF) / 65535.0 >= chance) {
                continue;
            }
            const double cx = (i + ((h >> 16) & 0xFF) / 255.0) * cell;
            const double cy = (j + ((h >> 24) & 0xFF) / 255.0) * cell;
            const double dx = (u - cx) / rx;
            const double dy = (v - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // d is measured in radii rx and ry. Coverage is full up to d = 1/3 and zero from d =
            // 1; for example, d = 0.5 gives 0.75.
            const double coverage = std::clamp(1.5 - d * 1.5, 0.0, 1.0);
            if (coverage > best) {
                best = coverage;
                // tone is written only when a mark wins, so with no mark nearby the caller's value
                // stays as it was and the coverage returned is 0.
                tone = ((h >> 8) & 1) ? 1.0 : -1.0;
            }
        }
    }
    return best;
}

// Distance (pixels) from the nearest boundary between the cells of a jittered periodic lattice (F2 - F1 of
// cellular noise, halved): small along the boundaries, which read as cracks.
double cellEdgeDistance(double u, double v, int cells, std::uint32_t seed) {
    const double cell = kSpan / cells;
    const int ci = static_cast<int>(std::floor(u / cell));
    const int cj = static_cast<int>(std::floor(v / cell));
    double f1 = 1e9;
    double f2 = 1e9;
    for (int dj = -1; dj <= 1; ++dj) {
        for (int di = -1; di <= 1; ++di) {
            const int i = ci + di;
            const int j = cj + dj;
            const std::uint32_t h = latticeHash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
            // The feature points are jittered only within 0.15–0.85 of their cell, which keeps
            // each point inside its own cell.
            const double px = (i + 0.15 + 0.7 * ((h & 0xFF) / 255.0)) * cell;
            const double py = (j + 0.15 + 0.7 * (((h >> 8) & 0xFF) / 255.0)) * cell;
            const double d = std::hypot(u - px, v - py);
            // Tracks the two smallest distances. The new nearest pushes the old nearest down to
            // second.
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    return (f2 - f1) * 0.5;
}

Rgba openGround(const BiomeLook& look, int biome, double u, double v) {
    // Little low-frequency contrast: a strong 32-pixel period would show as a grid over open fields.
    const double blotch = periodicFbm(u, v, kSpan, 4, 3, 11u + biome);
    // The base colour stays between 30% and 70% of the way from dark to light, whatever the blotch
    // value.
    Rgba c = mix(look.groundDark, look.groundLight, 0.3 + 0.4 * smoothstep(0.2, 0.8, blotch));
    const double grain = periodicNoise(u, v, kSpan, 16, 23u + biome) - 0.5;
    c = brighten(c, grain * 0.12);
    double tone = 0.0;
    switch (biome) {
    case 0: { // grass blades
        const double blade = scatteredMarks(u, v, 16, 0.55, 0.45, 1.3, 31u, tone);
        c = mix(c, tone > 0 ? look.groundFleck : darken(look.groundDark, 0.25), blade * 0.55);
        break;
    }
    case 1: { // wind ripples in the snow and glints
        const double ripple = periodicNoise(u + v, v, kSpan, 8, 41u); // sheared, still periodic on both axes
        c = brighten(c, (ripple - 0.5) * 0.04);
        const double glint = scatteredMarks(u, v, 16, 0.25, 0.35, 0.35, 43u, tone);
        c = mix(c, tone > 0 ? look.groundFleck : lighten(look.groundDark, 0.1), glint * 0.6);
        break;
    }
    case 2: { // cracked dry earth: the edges between jittered cells of a periodic lattice
        const double crack = 1.0 - smoothstep(0.1, 0.55, cellEdgeDistance(u, v, 3, 53u));
        c = mix(c, darken(look.groundDark, 0.4), crack * 0.5);
        const double grit = scatteredMarks(u, v, 16, 0.35, 0.5, 0.5, 57u, tone);
        c = mix(c, tone > 0 ? look.groundFleck : darken(look.groundDark, 0.2), grit * 0.45);
        break;
    }
    default: { // boggy heath: moss patches and sedge
        const double moss = periodicFbm(u, v, kSpan, 8, 2, 61u);
        c = mix(c, rgb(84, 96, 56), smoothstep(0.58, 0.72, moss) * 0.4);
        const double sedge = scatteredMarks(u, v, 16, 0.4, 0.45, 1.1, 67u, tone);
        c = mix(c, tone > 0 ? look.groundFleck : darken(look.groundDark, 0.3), sedge * 0.5);
        break;
    }
    }
    return c;
}

Rgba dirtGround(const BiomeLook& look, int biome, double u, double v) {
    const double blotch = periodicFbm(u, v, kSpan, 8, 2, 71u + biome);
    Rgba c = mix(look.dirtDark, look.dirtLight, 0.25 + 0.5 * smoothstep(0.25, 0.75, blotch));
    const double grain = periodicNoise(u, v, kSpan, 32, 73u + biome) - 0.5;
    c = brighten(c, grain * 0.12);
    double tone = 0.0;
    // Pebbles use 8 cells and radii near 0.9 × 0.75 pixels, so they are larger and sparser than
    // the open-ground marks.
    const double pebble = scatteredMarks(u, v, 8, 0.4, 0.9, 0.75, 79u + biome, tone);
    c = mix(c, tone > 0 ? lighten(look.dirtLight, 0.25) : darken(look.dirtDark, 0.3), pebble * 0.6);
    if (biome == 1) { // packed snow on the frozen track
        const double snow = periodicFbm(u, v, kSpan, 8, 2, 83u);
        c = mix(c, rgb(212, 220, 230), smoothstep(0.6, 0.75, snow) * 0.45);
    }
    return c;
}

Rgba waterColour(const BiomeLook& look, int biome, double w, double u, double v, std::uint32_t tileSeed) {
    // w is about 0.5 at the shoreline. Depth rises from 0 there to 1 at w = 1.05.
    const double depth = smoothstep(0.5, 1.05, w);
    Rgba c = mix(look.waterShallow, look.waterDeep, depth);
    const double swell = periodicFbm(u, v, kSpan, 2, 3, 91u + biome);
    c = brighten(c, (swell - 0.5) * 0.16);
    // Ripple lines: level lines of a periodic field, stronger in open water.
    const double field = periodicNoise(u, v * 2.0, kSpan, 4, 97u) * 0.7 + periodicNoise(u, v, kSpan, 8, 98u) * 0.3;
    // The fractional part of field × 4 makes a line wherever the field crosses 0.125, 0.375, 0.625
    // or 0.875.
    const double ripple = bump(std::fmod(field * 4.0, 1.0), 0.5, 0.05);
    // Weight 0.22 at depth 0, falling to 0.088 at depth 1.
    c = mix(c, lighten(look.waterShallow, 0.35), ripple * 0.22 * (1.0 - 0.6 * depth));
    // Open water carries ripples of its own tile too, so a lake is not one pattern repeated.
    const double ownField = periodicNoise(u, v * 1.5, kSpan, 3, tileSeed ^ 0x51u);
    // This field is seeded per tile and therefore not periodic, so the window zeroes it at the
    // border to keep tiles matching.
    const double ownRipple = bump(std::fmod(ownField * 3.0, 1.0), 0.5, 0.06) * interiorWindow(u, v);
    c = mix(c, lighten(look.waterShallow, 0.3), ownRipple * 0.3 * depth);
    double tone = 0.0;
    const double sparkle = scatteredMarks(u, v, 8, 0.18, 1.3, 0.45, tileSeed, tone) * interiorWindow(u, v);
    // Only light-tone marks add foam; dark ones get zero weight.
    c = mix(c, look.foam, sparkle * (tone > 0 ? 0.55 : 0.0) * depth);
    if (biome == 3) { // duckweed on the bog
        const double weed = periodicFbm(u, v, kSpan, 4, 3, 101u);
        c = mix(c, rgb(86, 112, 56), smoothstep(0.64, 0.74, weed) * 0.45 * (1.0 - 0.5 * depth));
    }
    return c;
}

} // namespace

std::uint32_t packOpaque(Rgba color) {
    // Each channel is clamped to 0–1 and rounded; for example, 0.5 becomes 128. The input alpha is
    // ignored.
    auto channel = [](double value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return 0xFF000000u | (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
}

Rgba groundColour(const BiomeLook& look, int biome, const TileRecipe& recipe, double u, double v, std::uint32_t tileSeed) {
    // The defaults give open ground: the dirt field is 0, and a water field of -1 fails the -0.5
    // test below, so the water is skipped.
    double dirtField = 0.0;
    double waterField = -1.0;
    switch (recipe.kind) {
    case TileKind::Dirt:
    case TileKind::DirtDetail:
    case TileKind::Water:
        // Water tiles are full dirt too, so the shore and water are laid over dirt.
        dirtField = 1.0;
        waterField = recipe.kind == TileKind::Water ? 1.0 : -1.0;
        break;
    case TileKind::DirtEdge:
        dirtField = bilinearMask(recipe.mask, u, v);
        break;
    case TileKind::WaterEdge:
        dirtField = 1.0;
        waterField = bilinearMask(recipe.mask, u, v);
        break;
    default:
        break;
    }
    // A periodic wobble of up to ±0.18 roughens the road edge while leaving both sides of a border
    // equal.
    dirtField += (periodicFbm(u, v, kSpan, 2, 3, 131u) - 0.5) * 0.36;

    Rgba open = openGround(look, biome, u, v);
    // Marks of this tile alone, fading out before its border, so the same tile repeated over a field does
    // not print one pattern over and over.
    const double window = interiorWindow(u, v);
    double tone = 0.0;
    const double own = scatteredMarks(u, v, 8, 0.5, biome == 0 || biome == 3 ? 0.5 : 0.6, biome == 0 || biome == 3 ? 1.4 : 0.6,
        tileSeed, tone) * window;
    open = mix(open, tone > 0 ? look.groundFleck : darken(look.groundDark, 0.28), own * 0.5);
    Rgba c = open;
    // Below 0.3 the dirt cover (which starts at 0.45) is zero and the rim bump is negligible, so
    // the dirt work is skipped.
    if (dirtField > 0.3) {
        Rgba dirt = dirtGround(look, biome, u, v);
        const double pebble = scatteredMarks(u, v, 6, 0.35, 0.9, 0.7, tileSeed ^ 0x9E37u, tone) * window;
        dirt = mix(dirt, tone > 0 ? lighten(look.dirtLight, 0.2) : darken(look.dirtDark, 0.25), pebble * 0.5);
        const double cover = smoothstep(0.45, 0.55, dirtField);
        c = mix(open, dirt, cover);
        // A worn rim just inside the road and a faint shade on the open side.
        c = mix(c, look.dirtRim, bump(dirtField, 0.58, 0.055) * 0.45);
    }
    // The shade at 0.41 lies just outside the road and applies to every tile kind.
    c = darken(c, bump(dirtField, 0.41, 0.05) * 0.12);

    if (waterField > -0.5) {
        // Adds a second wobble to the water edge. For a WaterEdge tile at w = 0.5, cover is 0.5
        // and the pixel is half water.
        const double w = waterField + (periodicFbm(u, v, kSpan, 2, 3, 137u) - 0.5) * 0.3;
        // A wet shore band from 0.18 to 0.46 darkens the ground before the water edge.
        c = mix(c, look.wetShore, smoothstep(0.18, 0.46, w) * 0.55);
        const double cover = smoothstep(0.47, 0.53, w);
        // waterColour is called only where some water shows.
        if (cover > 0.0) {
            c = mix(c, waterColour(look, biome, w, u, v, tileSeed), cover);
        }
        // A foam line sits at the water's edge, with a fainter one further in at 0.62.
        c = mix(c, look.foam, bump(w, 0.535, 0.028) * 0.65);
        c = mix(c, look.foam, bump(w, 0.62, 0.02) * 0.18);
    }
    return c;
}

void shadeTile(std::uint8_t* data, int stride, int x, int y, int scale, const BiomeLook& look, int biome,
    const TileRecipe& recipe, std::uint32_t tileSeed, int samples) {
    // The caller's buffer must hold side × side pixels at (x, y). The stride is in bytes.
    const int side = kTileSize * scale;
    for (int py = 0; py < side; ++py) {
        // The row start is offset by bytes, then cast to pixels and shifted x pixels to the right.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + py) * stride) + x;
        for (int px = 0; px < side; ++px) {
            Rgba sum{0.0, 0.0, 0.0, 1.0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at sub-pixel centres converted to tile units. For example, scale
                    // 2, samples 2, px 3 and sx 1 give (3 + 0.75) / 2 = 1.875.
                    const double u = (px + (sx + 0.5) / samples) / scale;
                    const double v = (py + (sy + 0.5) / samples) / scale;
                    const Rgba c = groundColour(look, biome, recipe, u, v, tileSeed);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            // samples must be at least 1, since its square divides the sums. Alpha is not averaged
            // and the output is always opaque.
            const double n = samples * samples;
            row[px] = packOpaque({sum.r / n, sum.g / n, sum.b / n, 1.0});
        }
    }
}

} // namespace assetgen::world
