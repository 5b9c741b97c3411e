/*
 * Draws the effect sprites: one strip of explosion frames and two ground glows. Each is passed to
 * writeSpritePair as a drawing callback together with its sheet size. writeExplosion clips and
 * centres one cell per frame, then calls explosionFrame with a progress value. explosionFrame
 * layers smoke, fire, sparks and a flash from a generator seeded the same way on every call, so
 * only the progress moves the shapes between frames. hasteGlow and necroAura each move to the
 * centre of the glow sheet, squash a circle into its rectangle, and undo those changes with save
 * and restore.
 */
#include "tools/assetgen/world/world_art.h"

#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/common/sprite_pair.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;

// One frame of the blast at progress p (0 to 1), centred at the origin; the frame is 96 pixels and the
// scene anchors it two thirds down, so the fire rises above the ground point.
void explosionFrame(cairo_t* cr, double p) {
    // The generator is rebuilt from the same text seed on every call, so each frame gets the same
    // angles, distances and sizes and only p moves them. The three loops take values in a fixed
    // order, so changing one loop's count changes every shape drawn after it.
    Random random(seedFromText("explosion"));
    // Drawn in a 70-unit frame and scaled to fill the 96-pixel one: the blast reaches about 0.4 of the
    // frame side from its centre, matching the scorch ellipse the scene draws beneath it.
    cairo_scale(cr, 1.35, 1.35);
    // The flash is full at p = 0 and gone from p = 0.2 on, since 1 - 5 × 0.2 = 0.
    const double flash = std::clamp(1.0 - p * 5.0, 0.0, 1.0);
    // Fire ramps in from 0.2 (reaching 1 by p = 0.1) and fades after p = 0.1. For example, at p =
    // 0.5 it is 1 - 0.4 × 1.9 = 0.24, and it reaches 0 near p = 0.63.
    const double fire = std::clamp(1.0 - (p - 0.1) * 1.9, 0.0, 1.0) * std::min(1.0, p * 8.0 + 0.2);
    // Smoke starts at p = 0.15 and is near full around p = 0.55 (1 × 0.99). The second factor then
    // fades it out by p = 1.
    const double smoke = std::clamp((p - 0.15) * 2.5, 0.0, 1.0) * std::clamp((1.0 - p) * 2.2, 0.0, 1.0);
    // Ease-out spread: it rises fast and holds at 1 from p = 0.625. For example, at p = 0.3 it is
    // 1 - (1 - 0.48)² ≈ 0.73.
    const double grow = 1.0 - std::pow(1.0 - std::min(p * 1.6, 1.0), 2.0);
    // Smoke puffs rising and spreading.
    for (int i = 0; i < 10; ++i) {
        const double a = random.range(0, 2 * kPi);
        const double d = random.range(6, 24) * grow;
        const double r = random.range(8, 14) * (0.6 + 0.6 * grow);
        const double x = std::cos(a) * d;
        // The 0.7 factor flattens the spread vertically. The -p × 22 term lifts the puffs as the
        // blast ages, because cairo's y grows downward.
        const double y = std::sin(a) * d * 0.7 - p * 22;
        ellipsePath(cr, x, y, r, r * 0.9);
        setSource(cr, rgb(70, 62, 58, 0.55 * smoke));
        cairo_fill(cr);
        ellipsePath(cr, x - r * 0.25, y - r * 0.3, r * 0.6, r * 0.5);
        setSource(cr, rgb(120, 110, 104, 0.4 * smoke));
        cairo_fill(cr);
    }
    // Fire balls.
    for (int i = 0; i < 9; ++i) {
        const double a = random.range(0, 2 * kPi);
        const double d = random.range(0, 18) * grow;
        // The radius grows with the spread but shrinks as the fire fades, down to 0.4 of its size
        // when fire is 0.
        const double r = random.range(7, 13) * (0.5 + grow * 0.7) * (0.4 + 0.6 * fire);
        const double x = std::cos(a) * d;
        const double y = std::sin(a) * d * 0.7 - p * 12;
        glow(cr, x, y, r * 1.6, rgb(255, 110, 30, 0.6 * fire));
        ellipsePath(cr, x, y, r, r);
        // The green channel falls from 200 at p = 0 to 140 at p = 1, so the balls shift from
        // yellow-orange to deeper orange.
        setSource(cr, rgb(255, 140 + static_cast<int>(60 * (1 - p)), 40, 0.85 * fire));
        cairo_fill(cr);
        ellipsePath(cr, x - r * 0.2, y - r * 0.25, r * 0.55, r * 0.55);
        // This is a hot core offset up and left inside each ball. It fades with both the fire and
        // (1 - p).
        setSource(cr, rgb(255, 236, 150, 0.9 * fire * (1 - p)));
        cairo_fill(cr);
    }
    // Sparks and debris flung out.
    for (int i = 0; i < 14; ++i) {
        const double a = random.range(0, 2 * kPi);
        const double d = (8 + random.range(0, 24)) * grow;
        const double x = std::cos(a) * d;
        // The p² × 16 term pulls sparks downward faster as time goes on. They start 6 units above
        // the centre, so at p = 0.5 they sit at an offset of 4 - 6 = -2.
        const double y = std::sin(a) * d * 0.75 + p * p * 16 - 6;
        ellipsePath(cr, x, y, 1.3, 1.3);
        setSource(cr, rgb(255, 220, 120, std::clamp(1.0 - p * 1.3, 0.0, 1.0)));
        cairo_fill(cr);
    }
    // Drawn last so it brightens everything beneath it. It is skipped once p ≥ 0.2.
    if (flash > 0) {
        glow(cr, 0, 0, 30, rgb(255, 250, 220, flash));
    }
}

void hasteGlow(cairo_t* cr) {
    // A soft pale ring on the ground with bright streaks; white so the scene's tint decides the colour.
    cairo_save(cr);
    // The origin moves to the sheet centre, and the y scale turns the width/2 circle into an
    // ellipse that fills the whole glow rectangle.
    cairo_translate(cr, kGlowWidth / 2.0, kGlowHeight / 2.0);
    cairo_scale(cr, 1.0, kGlowHeight / static_cast<double>(kGlowWidth));
    cairo_pattern_t* ring = cairo_pattern_create_radial(0, 0, 0, 0, 0, kGlowWidth / 2.0);
    cairo_pattern_add_color_stop_rgba(ring, 0.0, 0.85, 0.95, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(ring, 0.45, 0.85, 0.95, 1.0, 0.25);
    // The gradient is transparent at the centre and brightest at 0.72 of the radius, which is
    // where the streaks below are drawn (0.36 of the width).
    cairo_pattern_add_color_stop_rgba(ring, 0.72, 1.0, 1.0, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(ring, 0.86, 0.9, 0.97, 1.0, 0.35);
    cairo_pattern_add_color_stop_rgba(ring, 1.0, 0.85, 0.95, 1.0, 0.0);
    cairo_arc(cr, 0, 0, kGlowWidth / 2.0, 0, 2 * kPi);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    setSource(cr, rgb(255, 255, 255, 0.7));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Twelve arcs, each 0.3 radians long and offset by 0.2. Their line width is stretched by the
    // squashed y scale, so the streaks look thinner at the top and bottom of the ellipse.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * kPi / 12 + 0.2;
        cairo_set_line_width(cr, 1.6);
        cairo_arc(cr, 0, 0, kGlowWidth * 0.36, a, a + 0.3);
        cairo_stroke(cr);
    }
    // Restores the transform so the caller's context is left as it was before the squash.
    cairo_restore(cr);
}

void necroAura(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kGlowWidth / 2.0, kGlowHeight / 2.0);
    cairo_scale(cr, 1.0, kGlowHeight / static_cast<double>(kGlowWidth));
    const double r = kGlowWidth / 2.0;
    // The pool fades from a translucent green centre to a fully transparent purple rim.
    cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(pool, 0.0, 0.55, 1.0, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(pool, 0.6, 0.45, 0.85, 0.5, 0.3);
    cairo_pattern_add_color_stop_rgba(pool, 1.0, 0.5, 0.3, 0.8, 0.0);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, pool);
    cairo_fill(cr);
    cairo_pattern_destroy(pool);
    // A runic circle: two rings with marks between them.
    setSource(cr, rgb(190, 255, 190, 0.85));
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * kPi);
    cairo_stroke(cr);
    // Ten marks sit on radius 0.71, between the rings at 0.62 and 0.8. Each mark is a diagonal
    // stroke plus a half stroke to its centre.
    for (int k = 0; k < 10; ++k) {
        const double a = k * 2 * kPi / 10;
        const double x = std::cos(a) * r * 0.71;
        const double y = std::sin(a) * r * 0.71;
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x - 2.5, y - 3);
        cairo_line_to(cr, x + 2.5, y + 3);
        cairo_move_to(cr, x + 2.5, y - 3);
        cairo_line_to(cr, x, y);
        cairo_stroke(cr);
    }
    // A five-pointed star inside.
    setSource(cr, rgb(220, 190, 255, 0.6));
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k <= 5; ++k) {
        // Each step turns 144°, so the points visit every second vertex of a pentagon. At k = 5
        // the angle is -π/2 + 4π, back at the start, which closes the star without close_path.
        const double a = -kPi / 2 + k * 4 * kPi / 5;
        const double x = std::cos(a) * r * 0.6;
        const double y = std::sin(a) * r * 0.6;
        if (k == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

bool writeExplosion(const std::filesystem::path& root) {
    constexpr int f = kExplosionFrame;
    // The sheet is one row of kExplosionFrames square cells, each f pixels on a side.
    return writeSpritePair(root, "effects/explosion.png", f * kExplosionFrames, f, [](cairo_t* cr) {
        for (int frame = 0; frame < kExplosionFrames; ++frame) {
            cairo_save(cr);
            cairo_rectangle(cr, frame * f, 0, f, f);
            // The clip keeps a wide blast from spilling into the neighbouring frames.
            cairo_clip(cr);
            cairo_translate(cr, frame * f + f / 2.0, f * 2.0 / 3.0);
            // Progress is taken at the middle of each frame's time slice, so p never reaches 0 or
            // 1. For example, with 8 frames the first frame gets p = 0.0625 and the last gets
            // 0.9375.
            explosionFrame(cr, (frame + 0.5) / kExplosionFrames);
            cairo_restore(cr);
        }
    });
}

bool writeGlows(const std::filesystem::path& root) {
    // The && short-circuits, so the aura is not written when the haste glow fails, and the result
    // is false.
    return writeSpritePair(root, "effects/hero-haste.png", kGlowWidth, kGlowHeight, hasteGlow)
        && writeSpritePair(root, "effects/necrolyte-aura.png", kGlowWidth, kGlowHeight, necroAura);
}

} // namespace assetgen::world
