/*
 * Draws the cairo content of terrain tiles: the props of ground and dirt detail tiles, and the
 * obstacle block pieces. Detail tiles pick a layout from biome and variant and place it with a
 * seeded Random, so one seed always redraws the same picture. Obstacle pieces are windows onto one
 * virtual 160 × 160 block of periodic props. Those props are drawn in three passes, so shadows lie
 * under masses and masses under lit detail. drawTileDetails dispatches by tile kind.
 */
#include "tools/assetgen/world/tile_details.h"

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/world/props.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;

// biome * 6 + variant gives each biome six layouts: biome 0 uses cases 0–5, biome 1 6–11, biome 2
// 12–17 and biome 3 18–23, the default covering 23 and anything larger. Example: biome 2, variant
// 4 gives 16, the ember crack.
void groundDetail(cairo_t* cr, const BiomeLook& look, int biome, int variant, std::uint32_t seed) {
    Random random(seed);
    // The anchor comes from the first two draws of the seeded Random, 12–20 units from the left
    // and 13–20 from the top. Second props sit at fixed offsets from it.
    const double x = random.range(12.0, 20.0);
    const double y = random.range(13.0, 20.0);
    const Rgba dark = darken(look.groundDark, 0.3);
    switch (biome * 6 + variant) {
    case 0: drawFlowers(cr, x, y, 5.0, look.accent, dark, seed); break;
    case 1: drawFlowers(cr, x, y, 5.0, look.accentAlt, dark, seed); drawTuft(cr, x + 6, y + 5, 4, dark, look.groundFleck); break;
    case 2: drawBush(cr, x, y, 6.5, look.obstacleDark, look.obstacleMid, look.obstacleLight); break;
    case 3: drawStone(cr, x, y, 3.5, rgb(140, 136, 124)); drawStone(cr, x + 5, y + 3, 2.2, rgb(126, 122, 112)); break;
    case 4: drawMushrooms(cr, x, y, rgb(196, 64, 48), seed); break;
    case 5: drawTuft(cr, x - 3, y, 6, dark, look.groundFleck); drawTuft(cr, x + 3, y + 3, 5, dark, look.groundFleck); break;

    case 6: drawTwig(cr, x, y, 10, 0.4, rgb(84, 62, 44)); drawStone(cr, x + 5, y - 4, 2.0, rgb(200, 210, 222)); break;
    case 7: drawStone(cr, x, y, 4.0, rgb(168, 186, 204)); drawStone(cr, x - 5, y + 4, 2.5, rgb(150, 168, 188)); break;
    case 8: drawBush(cr, x, y, 6.0, rgb(40, 66, 56), rgb(70, 100, 84), rgb(240, 246, 252)); break;
    case 9: drawPuddle(cr, x, y, 6.0, 3.6, rgb(150, 196, 226), rgb(236, 244, 252)); break;
    case 10: drawPawPrints(cr, x, y, rgb(120, 140, 164, 0.7)); break;
    case 11: drawTuft(cr, x, y, 5, rgb(110, 96, 70), rgb(150, 132, 96)); drawFlowers(cr, x + 4, y + 3, 2.5, look.accent, rgb(60, 80, 60), seed); break;

    case 12: drawSkull(cr, x, y, 2.6, look.accent); drawBones(cr, x + 5, y + 4, 0.5, look.accent); break;
    case 13: drawStone(cr, x, y, 4.2, rgb(120, 100, 90)); drawStone(cr, x + 5, y + 4, 2.4, rgb(110, 92, 82)); break;
    case 14: drawTwig(cr, x, y, 9, -0.5, rgb(70, 52, 40)); drawTwig(cr, x + 2, y + 2, 7, 0.9, rgb(80, 60, 44)); drawTuft(cr, x - 4, y + 4, 4, rgb(100, 80, 50), rgb(170, 140, 90)); break;
    case 15: drawBones(cr, x, y, -0.3, look.accent); drawBones(cr, x + 3, y + 4, 1.2, look.accent); break;
    case 16: {
        // Embers glowing through a crack.
        setSource(cr, rgb(40, 20, 14));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x - 7, y - 2);
        cairo_line_to(cr, x - 2, y + 1);
        cairo_line_to(cr, x + 2, y - 1);
        cairo_line_to(cr, x + 7, y + 3);
        // stroke_preserve keeps the crack path, so the thinner accent stroke below retraces it and
        // leaves a dark rim around a glowing core.
        cairo_stroke_preserve(cr);
        setSource(cr, withAlpha(look.accentAlt, 0.9));
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        glow(cr, x, y, 5.0, withAlpha(look.accentAlt, 0.35));
        break;
    }
    case 17: drawSwordInGround(cr, x, y + 4); break;

    case 18: drawPuddle(cr, x, y, 6.0, 3.8, rgb(52, 72, 60), rgb(60, 54, 38)); break;
    case 19: drawReeds(cr, x, y + 4, 9, rgb(96, 110, 60), rgb(92, 64, 40)); drawReeds(cr, x + 5, y + 5, 7, rgb(96, 110, 60), rgb(92, 64, 40)); break;
    case 20: drawMushrooms(cr, x, y, rgb(170, 200, 110), seed); glow(cr, x, y, 6.0, withAlpha(look.accent, 0.25)); break;
    case 21: drawStone(cr, x, y, 4.0, rgb(92, 100, 70)); drawTuft(cr, x + 5, y + 3, 4, rgb(60, 50, 34), look.groundFleck); break;
    case 22: drawTwig(cr, x, y, 12, 0.2, rgb(62, 50, 40)); drawTwig(cr, x + 2, y - 3, 6, 1.1, rgb(62, 50, 40)); break;
    default: glow(cr, x, y, 4.0, withAlpha(look.accentAlt, 0.45)); drawReeds(cr, x + 4, y + 5, 7, rgb(96, 110, 60), rgb(92, 64, 40)); break;
    }
}

// Variant runs 0 to 4 for tiles 337 to 341, and 4 or more falls to the default. The layouts are
// shared by all biomes; only biomes 1 and 2 change the puddle colour or the last prop.
void dirtDetail(cairo_t* cr, const BiomeLook& look, int biome, int variant, std::uint32_t seed) {
    Random random(seed);
    const double x = random.range(12.0, 20.0);
    const double y = random.range(12.0, 20.0);
    const Rgba stone = mix(look.dirtLight, rgb(150, 146, 140), 0.6);
    switch (variant) {
    case 0:
        // The pebbles keep drawing from the same Random after the anchor, so their offsets and
        // sizes also follow from the seed.
        for (int i = 0; i < 4; ++i) {
            drawStone(cr, x + random.range(-6, 6), y + random.range(-5, 5), random.range(1.2, 2.2), stone);
        }
        break;
    case 1:
        drawPuddle(cr, x, y, 5.5, 3.2, biome == 1 ? rgb(170, 206, 230) : mix(look.waterShallow, look.dirtDark, 0.4),
            darken(look.dirtDark, 0.15));
        break;
    case 2:
        // All three ellipses go into one path with one fill. With x = 16 they sit at 11, 16 and
        // 21, the middle one 3 units lower.
        for (int i = 0; i < 3; ++i) { // hoof prints
            ellipsePath(cr, x - 5 + i * 5, y + (i % 2) * 3, 1.3, 1.6);
        }
        setSource(cr, darken(look.dirtDark, 0.3));
        cairo_fill(cr);
        break;
    case 3:
        drawStone(cr, x, y, 3.6, stone);
        break;
    default:
        if (biome == 2) {
            drawBones(cr, x, y, 0.7, look.accent);
        } else {
            drawTwig(cr, x, y, 9, -0.6, darken(look.dirtDark, 0.4));
            drawTuft(cr, x + 6, y + 4, 4, darken(look.groundDark, 0.2), look.groundFleck);
        }
        break;
    }
}

// One tree, pine, rock or dead tree of an obstacle block, centred at (x, y), in three passes over all the
// props of a block: 0 the shadows, 1 the dark masses (which join neighbouring crowns into one canopy),
// 2 the lit detail.
void drawObstacleProp(cairo_t* cr, const BiomeLook& look, double x, double y, double r, std::uint32_t seed, int pass) {
    // Seeded by the prop's own seed, so a prop drawn by several pieces gets the same jittered
    // shape in each, and shared borders match.
    Random random(seed);
    switch (look.obstacles) {
    case ObstacleStyle::LeafyTrees: {
        if (pass == 0) {
            ellipsePath(cr, x + 3.5, y + 4.5, r * 1.05, r * 0.95);
            setSource(cr, rgb(8, 22, 8, 0.45));
            cairo_fill(cr);
        } else if (pass == 1) {
            ellipsePath(cr, x, y, r, r * 0.95);
            setSource(cr, look.obstacleDark);
            cairo_fill(cr);
        } else {
            // Clumps of leaves lit from the upper left.
            for (int i = 0; i < 6; ++i) {
                // Six clumps 60 degrees apart with up to 0.3 radians of jitter, nudged up-left by
                // 0.08r and 0.1r toward the light.
                const double a = i * 2 * kPi / 6 + random.range(-0.3, 0.3);
                const double d = r * random.range(0.3, 0.55);
                const double lr = r * random.range(0.32, 0.45);
                const double lx = x + std::cos(a) * d - r * 0.08;
                const double ly = y + std::sin(a) * d - r * 0.1;
                ellipsePath(cr, lx, ly, lr, lr * 0.9);
                setSource(cr, look.obstacleMid);
                cairo_fill(cr);
                ellipsePath(cr, lx - lr * 0.25, ly - lr * 0.3, lr * 0.5, lr * 0.42);
                setSource(cr, mix(look.obstacleMid, look.obstacleLight, 0.7));
                cairo_fill(cr);
            }
            ellipsePath(cr, x - r * 0.3, y - r * 0.35, r * 0.28, r * 0.22);
            setSource(cr, withAlpha(look.obstacleLight, 0.85));
            cairo_fill(cr);
            // Prop seeds are k * 31 + 7, so of the four leafy spots (7, 38, 69, 100) only seed 69
            // gets berries, in every copy.
            if (seed % 3 == 0) {
                for (int i = 0; i < 4; ++i) {
                    ellipsePath(cr, x + random.range(-r * 0.5, r * 0.5), y + random.range(-r * 0.5, r * 0.4), 0.9, 0.9);
                }
                setSource(cr, rgb(206, 60, 50));
                cairo_fill(cr);
            }
        }
        break;
    }
    case ObstacleStyle::SnowyPines: {
        if (pass == 0) {
            ellipsePath(cr, x + 3.5, y + 4.5, r, r * 0.9);
            setSource(cr, rgb(40, 60, 90, 0.4));
            cairo_fill(cr);
            break;
        }
        // Pines draw no mass; their layered stars all come in pass 2.
        if (pass == 1) {
            break;
        }
        // Layers have radius r, 0.72r and 0.44r with 9, 8 and 7 points, each stepping 0.6 left and
        // 0.8 up.
        for (int layer = 0; layer < 3; ++layer) {
            const double lr = r * (1.0 - layer * 0.28);
            const int points = 9 - layer;
            cairo_new_path(cr);
            for (int k = 0; k < points * 2; ++k) {
                const double a = k * kPi / points + seed * 0.37 + layer * 0.3;
                // Even vertices lie on the layer radius, odd ones at 62% of it; the seed * 0.37
                // term rotates each prop's star differently.
                const double rr = (k % 2 == 0) ? lr : lr * 0.62;
                cairo_line_to(cr, x + std::cos(a) * rr - layer * 0.6, y + std::sin(a) * rr - layer * 0.8);
            }
            cairo_close_path(cr);
            setSource(cr, layer == 0 ? look.obstacleDark : (layer == 1 ? look.obstacleMid : lighten(look.obstacleMid, 0.15)));
            cairo_fill(cr);
            // Snow resting on the upper-left side of each layer.
            ellipsePath(cr, x - lr * 0.3 - layer * 0.6, y - lr * 0.3 - layer * 0.8, lr * 0.45, lr * 0.3);
            setSource(cr, withAlpha(look.obstacleLight, 0.9));
            cairo_fill(cr);
        }
        ellipsePath(cr, x - 1.4, y - 2.0, 1.2, 1.2);
        setSource(cr, rgb(255, 255, 255));
        cairo_fill(cr);
        break;
    }
    case ObstacleStyle::Rocks: {
        if (pass == 0) {
            ellipsePath(cr, x + 2.5, y + 3.5, r * 1.05, r * 0.8);
            setSource(cr, rgb(20, 10, 6, 0.4));
            cairo_fill(cr);
            break;
        }
        if (pass == 1) {
            break;
        }
        std::vector<std::pair<double, double>> outline;
        const int points = 7;
        // Seven points at even angles with up to 0.2 radians of jitter, radius 78–100% of r,
        // height squashed to 85%.
        for (int k = 0; k < points; ++k) {
            const double a = k * 2 * kPi / points + random.range(-0.2, 0.2);
            const double rr = r * random.range(0.78, 1.0);
            outline.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr * 0.85});
        }
        cairo_new_path(cr);
        for (const auto& p : outline) {
            cairo_line_to(cr, p.first, p.second);
        }
        cairo_close_path(cr);
        setSource(cr, look.obstacleDark);
        cairo_fill(cr);
        cairo_new_path(cr);
        for (const auto& p : outline) {
            // The mid facet is the outline shrunk to 78% wide and 72% tall about the centre and
            // shifted up-left, leaving a dark rim lower right.
            cairo_line_to(cr, x + (p.first - x) * 0.78 - r * 0.12, y + (p.second - y) * 0.72 - r * 0.16);
        }
        cairo_close_path(cr);
        setSource(cr, look.obstacleMid);
        cairo_fill(cr);
        cairo_new_path(cr);
        // The light facet uses only outline points 3 to 6, on the upper side, shrunk further.
        for (int k = 3; k < 7; ++k) {
            const auto& p = outline[k % points];
            cairo_line_to(cr, x + (p.first - x) * 0.55 - r * 0.22, y + (p.second - y) * 0.5 - r * 0.26);
        }
        cairo_close_path(cr);
        setSource(cr, look.obstacleLight);
        cairo_fill(cr);
        setSource(cr, withAlpha(look.obstacleDark, 0.8));
        cairo_set_line_width(cr, 0.6);
        cairo_move_to(cr, x - r * 0.1, y - r * 0.5);
        cairo_line_to(cr, x + r * 0.1, y);
        cairo_line_to(cr, x + r * 0.45, y + r * 0.2);
        cairo_stroke(cr);
        break;
    }
    case ObstacleStyle::DeadMarshTrees: {
        // A bare, twisted tree seen from above: roots in a dark pool, limbs spreading out.
        if (pass == 1) {
            // For marsh trees the dark pool is the pass-1 mass; passes 0 and 2 both run the limb
            // code below.
            ellipsePath(cr, x + 1.0, y + 1.5, r * 0.85, r * 0.6);
            setSource(cr, rgb(30, 40, 32, 0.55));
            cairo_fill(cr);
            break;
        }
        const int limbs = 5 + static_cast<int>(seed % 3);
        // Reseeded identically in every call, so passes 0 and 2 draw the same limbs and the shadow
        // matches them. This holds only while both passes make the same draws in the same order.
        Random limbRandom(seed * 7 + 1);
        for (int k = 0; k < limbs; ++k) {
            double a = k * 2 * kPi / limbs + limbRandom.range(-0.3, 0.3);
            double px = x, py = y;
            double width = 2.2;
            // Pass 0 repeats the strokes offset by (2.5, 3.25) in translucent dark as the shadow.
            const double offset = pass == 0 ? 2.5 : 0.0;
            setSource(cr, pass == 0 ? rgb(10, 14, 10, 0.35) : (k % 2 ? look.obstacleMid : look.obstacleLight));
            // Three segments per limb, 0.42r, 0.34r and 0.26r long, thinning from 2.2 to 1.43 to
            // about 0.93 units.
            for (int s = 0; s < 3; ++s) {
                const double len = r * (0.42 - s * 0.08);
                const double nx = px + std::cos(a) * len;
                const double ny = py + std::sin(a) * len;
                cairo_set_line_width(cr, width);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, px + offset, py + offset * 1.3);
                cairo_line_to(cr, nx + offset, ny + offset * 1.3);
                cairo_stroke(cr);
                // A 0.25r side branch leaves the end of the middle segment, turned 0.5 to 0.9
                // radians.
                if (s == 1) {
                    const double ba = a + limbRandom.range(0.5, 0.9);
                    cairo_set_line_width(cr, width * 0.6);
                    cairo_move_to(cr, nx + offset, ny + offset * 1.3);
                    cairo_line_to(cr, nx + std::cos(ba) * r * 0.25 + offset, ny + std::sin(ba) * r * 0.25 + offset * 1.3);
                    cairo_stroke(cr);
                }
                px = nx;
                py = ny;
                a += limbRandom.range(-0.5, 0.5);
                width *= 0.65;
            }
        }
        if (pass == 2) {
            ellipsePath(cr, x, y, 2.6, 2.4);
            setSource(cr, look.obstacleDark);
            cairo_fill(cr);
            ellipsePath(cr, x - 0.6, y - 0.7, 1.2, 1.0);
            setSource(cr, look.obstacleMid);
            cairo_fill(cr);
        }
        break;
    }
    }
}

// Obstacle blocks: pieces are cut from a virtual block of 5 × 5 tiles whose middle tiles all show the same
// periodic content, so the left piece meets the middle piece exactly as two middle pieces meet each other.
struct Prop {
    double x;
    double y;
    double r;
    // Set from the spot's index in the period, not the tile, so every copy of a spot draws alike.
    std::uint32_t seed;
};

struct PropSpot {
    double x;
    double y;
    double r;
};

// The final return is reached only for a style outside the four listed.
std::vector<PropSpot> periodSpots(ObstacleStyle style) {
    switch (style) {
    case ObstacleStyle::LeafyTrees: return {{7, 7, 12}, {23, 10, 13}, {13, 23, 12.5}, {29, 26, 12}};
    case ObstacleStyle::SnowyPines: return {{8, 8, 11}, {24, 9, 10}, {15, 24, 11.5}, {30, 25, 10}};
    case ObstacleStyle::Rocks: return {{8, 9, 9}, {22, 6, 7}, {17, 22, 10}, {31, 24, 7}, {5, 28, 6}};
    case ObstacleStyle::DeadMarshTrees: return {{9, 9, 12.5}, {25, 24, 13.5}};
    }
    return {};
}

// Repeats the period over 5 × 5 tiles, a 160 × 160 block, keeping only props clear of its border.
std::vector<Prop> blockProps(const BiomeLook& look) {
    std::vector<Prop> props;
    const std::vector<PropSpot> spots = periodSpots(look.obstacles);
    for (int ty = 0; ty < 5; ++ty) {
        for (int tx = 0; tx < 5; ++tx) {
            for (std::size_t k = 0; k < spots.size(); ++k) {
                const double x = tx * 32 + spots[k].x;
                const double y = ty * 32 + spots[k].y;
                const double r = spots[k].r;
                // Nothing, shadows included, reaches the block's outer border: the tiles around a block
                // are plain ground and must meet it without a seam.
                if (x - r < 2 || y - r < 2 || x + r + 5 > 158 || y + r + 6 > 158) {
                    // Example: leafy spot (7, 7, 12) at tx = 0 has x - r = -5 and is dropped; at
                    // tx = 1 it is kept. Spot (29, 26, 12) at tx = 4 has x + r + 5 = 174 > 158 and
                    // is dropped.
                    continue;
                }
                props.push_back({x, y, r, static_cast<std::uint32_t>(k * 31 + 7)});
            }
        }
    }
    // Lower props draw over higher ones in each pass; stable_sort keeps equal rows in creation
    // order, so every piece overlaps them alike.
    std::stable_sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.y < b.y; });
    return props;
}

// Shows the 32 × 32 window at block tile (2 × column, 2 × row), so the left, middle and right
// pieces show block tiles 0, 2 and 4. Example: column 1, row 1 shows block units 64 to 96.
void obstaclePiece(cairo_t* cr, const BiomeLook& look, int column, int row) {
    const int vx = column * 2;
    const int vy = row * 2;
    cairo_save(cr);
    // The clip is set before translating, so it stays on the tile's own square while the block
    // shifts beneath.
    cairo_rectangle(cr, 0, 0, kTileSize, kTileSize);
    cairo_clip(cr);
    cairo_translate(cr, -vx * 32.0, -vy * 32.0);
    // Undergrowth under the whole block.
    const double m = 3.0;
    cairo_new_path(cr);
    const double radius = 12.0;
    // Rounded rectangle inset 3 units, corner radius 12, filled at 70% opacity as undergrowth.
    cairo_arc(cr, m + radius, m + radius, radius, kPi, 1.5 * kPi);
    cairo_arc(cr, 160 - m - radius, m + radius, radius, 1.5 * kPi, 2 * kPi);
    cairo_arc(cr, 160 - m - radius, 160 - m - radius, radius, 0, 0.5 * kPi);
    cairo_arc(cr, m + radius, 160 - m - radius, radius, 0.5 * kPi, kPi);
    cairo_close_path(cr);
    Rgba floor = darken(look.groundDark, 0.25);
    if (look.obstacles == ObstacleStyle::DeadMarshTrees) {
        floor = mix(look.waterDeep, look.groundDark, 0.45);
    } else if (look.obstacles == ObstacleStyle::Rocks) {
        floor = mix(look.groundDark, look.obstacleDark, 0.5);
    } else if (look.obstacles == ObstacleStyle::SnowyPines) {
        floor = mix(look.groundDark, rgb(120, 130, 150), 0.4);
    }
    setSource(cr, withAlpha(floor, 0.7));
    cairo_fill(cr);
    const std::vector<Prop> props = blockProps(look);
    // Passes are the outer loop, so all shadows in the window paint before any mass, and all
    // masses before lit detail.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Prop& prop : props) {
            // Props more than r + 6 units outside the window are skipped; the clip would hide them
            // anyway.
            if (prop.x + prop.r + 6 < vx * 32 || prop.x - prop.r - 6 > vx * 32 + 32 || prop.y + prop.r + 6 < vy * 32
                || prop.y - prop.r - 6 > vy * 32 + 32) {
                continue;
            }
            drawObstacleProp(cr, look, prop.x, prop.y, prop.r, prop.seed, pass);
        }
    }
    cairo_restore(cr);
}

} // namespace

// Ground, dirt, water and edge tiles get nothing here; their look comes from the shaded ground
// pass.
void drawTileDetails(cairo_t* cr, const BiomeLook& look, int biome, const TileRecipe& recipe, std::uint32_t tileSeed) {
    switch (recipe.kind) {
    case TileKind::GroundDetail: groundDetail(cr, look, biome, recipe.variant, tileSeed); break;
    case TileKind::DirtDetail: dirtDetail(cr, look, biome, recipe.variant, tileSeed); break;
    // Obstacle pieces ignore tileSeed: their content depends only on the look and piece position.
    case TileKind::Obstacle: obstaclePiece(cr, look, recipe.pieceColumn, recipe.pieceRow); break;
    default: break;
    }
}

} // namespace assetgen::world
