/*
 * Free functions that paint small ground details at a point in the caller's coordinates, using the
 * caller's colours. Most first lay a translucent black shadow down and to the right of the shape,
 * then build it up from dark to light. Functions that take a seed draw from their own Random, so
 * the same seed always gives the same scatter. None of them saves or restores the context. Each
 * leaves its last source colour set, and any that stroke through line also leave the line cap set
 * to round.
 */
#include "tools/assetgen/world/props.h"

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;

// Strokes one segment with round caps in the given colour and width.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba color) {
    setSource(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

} // namespace

// Four stacked ellipses: a shadow offset down and right, a darkened body, the base colour shifted
// up and left, and a small light glint.
void drawStone(cairo_t* cr, double x, double y, double r, Rgba color) {
    ellipsePath(cr, x + r * 0.25, y + r * 0.35, r * 1.05, r * 0.7);
    setSource(cr, rgb(0, 0, 0, 0.25));
    cairo_fill(cr);
    ellipsePath(cr, x, y, r, r * 0.75);
    setSource(cr, darken(color, 0.25));
    cairo_fill(cr);
    ellipsePath(cr, x - r * 0.15, y - r * 0.15, r * 0.75, r * 0.5);
    setSource(cr, color);
    cairo_fill(cr);
    ellipsePath(cr, x - r * 0.35, y - r * 0.3, r * 0.3, r * 0.18);
    setSource(cr, lighten(color, 0.35));
    cairo_fill(cr);
}

void drawTuft(cairo_t* cr, double x, double y, double size, Rgba dark, Rgba light) {
    // Five blades fan out 0.32 radians apart around straight up. The outer ones are 30% shorter (k
    // = ±2 gives 1 − 0.3). Odd k, including −1, uses dark and even k uses light.
    for (int k = -2; k <= 2; ++k) {
        const double angle = -kPi / 2 + k * 0.32;
        const double len = size * (1.0 - std::abs(k) * 0.15);
        line(cr, x + k * 0.5, y, x + std::cos(angle) * len, y + std::sin(angle) * len, 0.9, k % 2 ? dark : light);
    }
}

void drawFlowers(cairo_t* cr, double x, double y, double spread, Rgba petal, Rgba stem, unsigned seed) {
    Random random(seed);
    // Five flowers scattered within spread horizontally and 0.7·spread vertically. Adding i to the
    // petal angles turns each flower differently. All five petals go into one path and are filled
    // in one call.
    for (int i = 0; i < 5; ++i) {
        const double fx = x + random.range(-spread, spread);
        const double fy = y + random.range(-spread * 0.7, spread * 0.7);
        line(cr, fx, fy + 2.0, fx + random.range(-0.6, 0.6), fy, 0.6, stem);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * kPi / 5 + i;
            ellipsePath(cr, fx + std::cos(a) * 0.9, fy + std::sin(a) * 0.9, 0.8, 0.8);
        }
        setSource(cr, petal);
        cairo_fill(cr);
        ellipsePath(cr, fx, fy, 0.5, 0.5);
        setSource(cr, rgb(250, 224, 90));
        cairo_fill(cr);
    }
}

void drawBush(cairo_t* cr, double x, double y, double r, Rgba dark, Rgba mid, Rgba light) {
    ellipsePath(cr, x + r * 0.3, y + r * 0.45, r * 1.1, r * 0.7);
    setSource(cr, rgb(0, 0, 0, 0.28));
    cairo_fill(cr);
    // Each lobe is {x offset, y offset, radius} as a fraction of r. Three passes draw all the
    // lobes, each pass smaller and shifted further up and left, so the mid and light layers stack
    // toward the top left.
    const double lobes[5][3] = {{-0.45, 0.1, 0.6}, {0.45, 0.15, 0.6}, {0.0, -0.35, 0.62}, {0.0, 0.25, 0.7}, {-0.1, -0.05, 0.55}};
    for (const auto& l : lobes) {
        ellipsePath(cr, x + l[0] * r, y + l[1] * r, l[2] * r, l[2] * r);
    }
    setSource(cr, dark);
    cairo_fill(cr);
    for (const auto& l : lobes) {
        ellipsePath(cr, x + l[0] * r - r * 0.12, y + l[1] * r - r * 0.14, l[2] * r * 0.72, l[2] * r * 0.72);
    }
    setSource(cr, mid);
    cairo_fill(cr);
    for (const auto& l : lobes) {
        ellipsePath(cr, x + l[0] * r - r * 0.22, y + l[1] * r - r * 0.26, l[2] * r * 0.32, l[2] * r * 0.3);
    }
    setSource(cr, light);
    cairo_fill(cr);
}

void drawMushrooms(cairo_t* cr, double x, double y, Rgba cap, unsigned seed) {
    Random random(seed);
    // Three mushrooms within ±3.5 by ±2.5 of the point. Each has a shadow, a stem below the cap's
    // centre, the cap, and a glint.
    for (int i = 0; i < 3; ++i) {
        const double mx = x + random.range(-3.5, 3.5);
        const double my = y + random.range(-2.5, 2.5);
        const double r = random.range(1.1, 1.8);
        ellipsePath(cr, mx + 0.6, my + 1.2, r, r * 0.5);
        setSource(cr, rgb(0, 0, 0, 0.3));
        cairo_fill(cr);
        cairo_rectangle(cr, mx - r * 0.3, my, r * 0.6, r * 1.1);
        setSource(cr, rgb(232, 222, 200));
        cairo_fill(cr);
        ellipsePath(cr, mx, my, r, r * 0.7);
        setSource(cr, cap);
        cairo_fill(cr);
        ellipsePath(cr, mx - r * 0.35, my - r * 0.25, r * 0.25, r * 0.18);
        setSource(cr, rgb(255, 255, 240, 0.8));
        cairo_fill(cr);
    }
}

void drawPuddle(cairo_t* cr, double x, double y, double rx, double ry, Rgba water, Rgba rim) {
    // The rim is a slightly larger ellipse drawn first. The water over it leaves a ring 0.8 wide
    // at the sides and 0.6 at the top and bottom.
    ellipsePath(cr, x, y, rx + 0.8, ry + 0.6);
    setSource(cr, rim);
    cairo_fill(cr);
    ellipsePath(cr, x, y, rx, ry);
    setSource(cr, water);
    cairo_fill(cr);
    ellipsePath(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.18);
    setSource(cr, lighten(water, 0.45));
    cairo_fill(cr);
}

void drawBones(cairo_t* cr, double x, double y, double angle, Rgba bone) {
    // The bone runs 3.2 each way from the centre along angle, and its shadow is offset by (0.4,
    // 0.6).
    const double dx = std::cos(angle) * 3.2;
    const double dy = std::sin(angle) * 3.2;
    line(cr, x - dx + 0.4, y - dy + 0.6, x + dx + 0.4, y + dy + 0.6, 1.4, rgb(0, 0, 0, 0.3));
    line(cr, x - dx, y - dy, x + dx, y + dy, 1.1, bone);
    for (int s : {-1, 1}) {
        // (−dy, dx) is perpendicular to the shaft. Scaled by 0.2, this puts the two knobs 0.64 to
        // either side of each end.
        ellipsePath(cr, x + s * dx - dy * 0.2, y + s * dy + dx * 0.2, 0.8, 0.8);
        ellipsePath(cr, x + s * dx + dy * 0.2, y + s * dy - dx * 0.2, 0.8, 0.8);
    }
    setSource(cr, bone);
    cairo_fill(cr);
}

void drawSkull(cairo_t* cr, double x, double y, double r, Rgba bone) {
    ellipsePath(cr, x + 0.6, y + 0.9, r * 1.05, r * 0.8);
    setSource(cr, rgb(0, 0, 0, 0.3));
    cairo_fill(cr);
    ellipsePath(cr, x, y, r, r * 0.9);
    cairo_rectangle(cr, x - r * 0.55, y + r * 0.3, r * 1.1, r * 0.7);
    setSource(cr, bone);
    cairo_fill(cr);
    ellipsePath(cr, x - r * 0.38, y + r * 0.05, r * 0.26, r * 0.3);
    ellipsePath(cr, x + r * 0.38, y + r * 0.05, r * 0.26, r * 0.3);
    setSource(cr, rgb(40, 28, 24));
    cairo_fill(cr);
}

void drawReeds(cairo_t* cr, double x, double y, double height, Rgba stem, Rgba head) {
    for (int k = -2; k <= 2; ++k) {
        // Odd k, which gives −1 or +1 from %, pushes the tip a further 0.6 outward. Only even k
        // (−2, 0, 2) get a seed head.
        const double tx = x + k * 1.1 + (k % 2) * 0.6;
        const double ty = y - height * (1.0 - std::abs(k) * 0.12);
        line(cr, x + k * 0.6, y, tx, ty, 0.7, stem);
        if (k % 2 == 0) {
            ellipsePath(cr, tx, ty + 1.2, 0.6, 1.4);
            setSource(cr, head);
            cairo_fill(cr);
        }
    }
}

void drawTwig(cairo_t* cr, double x, double y, double length, double angle, Rgba wood) {
    const double dx = std::cos(angle) * length / 2;
    const double dy = std::sin(angle) * length / 2;
    line(cr, x - dx + 0.4, y - dy + 0.6, x + dx + 0.4, y + dy + 0.6, 1.2, rgb(0, 0, 0, 0.25));
    line(cr, x - dx, y - dy, x + dx, y + dy, 0.9, wood);
    // A side branch starts a tenth of the length from the centre toward one end. It runs at right
    // angles for a quarter of the length.
    line(cr, x + dx * 0.2, y + dy * 0.2, x + dx * 0.2 + dy * 0.5, y + dy * 0.2 - dx * 0.5, 0.6, wood);
}

void drawPawPrints(cairo_t* cr, double x, double y, Rgba shade) {
    for (int i = 0; i < 4; ++i) {
        // Four prints 4 apart, from x − 6 to x + 6, alternately 1.5 above and below the line. Each
        // has a pad and three toes to its right, all filled together in the single fill after the
        // loop.
        const double px = x - 6 + i * 4.0;
        const double py = y + ((i % 2) ? 1.5 : -1.5);
        ellipsePath(cr, px, py, 0.9, 0.8);
        for (int t = -1; t <= 1; ++t) {
            ellipsePath(cr, px + 1.2, py + t * 0.8, 0.35, 0.35);
        }
    }
    setSource(cr, shade);
    cairo_fill(cr);
}

// (x, y) is where the blade meets the ground. The blade rises 8, then come a 4.8-wide guard, a
// grip up to y − 10.5 and a pommel at y − 11.
void drawSwordInGround(cairo_t* cr, double x, double y) {
    ellipsePath(cr, x + 2.0, y + 0.6, 3.0, 0.9);
    setSource(cr, rgb(0, 0, 0, 0.3));
    cairo_fill(cr);
    line(cr, x, y, x, y - 8.0, 1.4, rgb(150, 150, 156));
    line(cr, x - 0.3, y - 1, x - 0.3, y - 7.5, 0.4, rgb(220, 220, 228));
    line(cr, x - 2.4, y - 8.0, x + 2.4, y - 8.0, 1.1, rgb(120, 84, 48));
    line(cr, x, y - 8.0, x, y - 10.5, 1.1, rgb(92, 60, 36));
    ellipsePath(cr, x, y - 11.0, 0.8, 0.8);
    setSource(cr, rgb(200, 170, 90));
    cairo_fill(cr);
}

} // namespace assetgen::world
