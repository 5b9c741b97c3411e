/*
 * Paints the defeat menu art in back-to-front layers. It draws a red dusk sky and low clouds, two
 * ridges with a burning keep on the far one, a muddy field with puddles, and the fallen hero's
 * banner, sword, cape, helmet and broken shield. Crows, rain, embers and a final finish pass come
 * last. The hero's sword, helmet and shield are the same drawSword, drawHelmet and drawShield used
 * for the standing footman, posed here with translate and rotate calls inside save/restore pairs.
 * Every Random and brush call gets a fixed seed.
 */
#include "tools/assetgen/menuart/scenes.h"

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/menuart/footman_figure.h"
#include "tools/assetgen/menuart/painter.h"

#include <cmath>

namespace assetgen::menuart {

namespace {

// Builds a column from 40 translucent ellipses that rise, grow and fade. At step 20, t = 0.5: the
// ellipse sits half the height up and about 80 units to the right, its radius is 65, and its alpha
// is 0.16 × 0.7 = 0.112.
void smokeColumn(cairo_t* cr, double x, double y, double height, std::uint64_t seed) {
    Random random(seed);
    for (int i = 0; i < 40; ++i) {
        const double t = i / 40.0;
        // The seed also shifts the sine's phase, so the two columns (seeds 5 and 6) wobble
        // differently.
        const double px = x + std::sin(t * 4 + seed) * 30 * t + t * 160;
        const double py = y - t * height;
        const double r = 20 + t * 90;
        ellipsePath(cr, px + random.range(-10, 10), py, r, r * 0.7);
        setSource(cr, rgb(30, 24, 28, 0.16 * (1 - t * 0.6)));
        cairo_fill(cr);
    }
}

// The keep's body, left tower and broken right tower go into one path as separate subpaths, which
// the single fill paints as one dark silhouette.
void burningKeep(cairo_t* cr, double x, double ground) {
    setSource(cr, rgb(34, 22, 26));
    cairo_rectangle(cr, x - 70, ground - 70, 140, 70);
    cairo_rectangle(cr, x - 90, ground - 120, 36, 120);
    // The right tower is broken off.
    cairo_move_to(cr, x + 50, ground);
    cairo_line_to(cr, x + 50, ground - 96);
    cairo_line_to(cr, x + 62, ground - 84);
    cairo_line_to(cr, x + 70, ground - 100);
    cairo_line_to(cr, x + 86, ground - 76);
    cairo_line_to(cr, x + 86, ground);
    cairo_close_path(cr);
    cairo_fill(cr);
    // There are three fire spots; each seeds its own generator from its truncated x, so its flames
    // come out the same on every run.
    for (double fx : {x - 72.0, x + 20.0, x + 68.0}) {
        softLight(cr, fx, ground - 90, 120, rgb(255, 110, 40, 0.55), CAIRO_OPERATOR_ADD);
        Random random(static_cast<std::uint64_t>(fx));
        for (int i = 0; i < 12; ++i) {
            // Each flame is a tongue 16 units wide at its base, ground − 80, rising 20 to 60 units
            // to a tip jittered sideways by up to 6; the tongues alternate between orange and
            // yellow.
            const double h = random.range(20, 60);
            const double bx = fx + random.range(-20, 20);
            cairo_new_path(cr);
            cairo_move_to(cr, bx - 8, ground - 80);
            cairo_curve_to(cr, bx - 6, ground - 80 - h * 0.5, bx + 4, ground - 80 - h * 0.7, bx + random.range(-6, 6), ground - 80 - h);
            cairo_curve_to(cr, bx + 6, ground - 80 - h * 0.5, bx + 8, ground - 84, bx + 8, ground - 80);
            cairo_close_path(cr);
            setSource(cr, i % 2 ? rgb(255, 150, 50, 0.7) : rgb(255, 220, 110, 0.6));
            cairo_fill(cr);
        }
    }
    smokeColumn(cr, x - 70, ground - 120, 520, 5);
    smokeColumn(cr, x + 60, ground - 100, 460, 6);
}

} // namespace

void drawDefeatScene(cairo_t* cr) {
    verticalGradient(cr, 0, 0, kArtWidth, kArtHeight,
        {{0.0, rgb(18, 14, 22)}, {0.35, rgb(46, 30, 40)}, {0.6, rgb(120, 44, 36)}, {0.7, rgb(170, 70, 44)},
            {1.0, rgb(60, 24, 22)}});
    // Heavy clouds rolling low.
    brushDabs(cr, -100, 80, 2100, 420, 1600, {rgb(60, 40, 50), rgb(30, 22, 30), rgb(90, 50, 50)}, 30, 0.16, 101);
    brushDabs(cr, -100, 500, 2100, 140, 600, {rgb(200, 90, 60), rgb(140, 60, 50)}, 18, 0.14, 102);
    softLight(cr, 1400, 700, 700, rgb(255, 100, 50, 0.35), CAIRO_OPERATOR_ADD);

    fillRidge(cr, 720, 90, 230, 111, rgb(70, 34, 38), rgb(90, 40, 40));
    // The keep stands on the far ridge: the ridge's value at x 1400, plus 10, becomes the keep's
    // ground, so the base sits a little below the ridge line.
    const auto far = fillRidge(cr, 790, 40, 300, 112, rgb(44, 24, 28), rgb(40, 22, 26));
    burningKeep(cr, 1400, far[1400] + 10);
    verticalGradient(cr, 0, 700, kArtWidth, 200, {{0.0, rgb(120, 50, 40, 0.0)}, {1.0, rgb(110, 46, 40, 0.5)}});

    // The muddy field in front.
    std::vector<double> field(kArtWidth + 1);
    // The field line swings up to 24 units about y 880 through a slow and a fast sine; the vector
    // has kArtWidth + 1 entries, so every x from 0 to kArtWidth has a height.
    for (int x = 0; x <= kArtWidth; ++x) {
        field[x] = 880 + 18 * std::sin(x * 0.006 + 1.0) + 6 * std::sin(x * 0.03);
    }
    groundPath(cr, field);
    verticalGradient(cr, 0, 860, kArtWidth, 220, {{0.0, rgb(46, 30, 30)}, {1.0, rgb(20, 14, 16)}});
    cairo_new_path(cr);
    brushDabs(cr, 0, 880, kArtWidth, 200, 900, {rgb(70, 44, 40), rgb(30, 20, 20), rgb(110, 60, 44)}, 12, 0.22, 113);
    // Puddles reflecting the fire.
    for (const auto& p : {std::pair{520.0, 990.0}, {1230.0, 1030.0}, {1600.0, 960.0}}) {
        // Each puddle is a dark red ellipse with a smaller, brighter streak set left of and above
        // its centre.
        ellipsePath(cr, p.first, p.second, 130, 16);
        setSource(cr, rgb(150, 60, 40, 0.5));
        cairo_fill(cr);
        ellipsePath(cr, p.first - 20, p.second - 3, 70, 5);
        setSource(cr, rgb(255, 150, 90, 0.35));
        cairo_fill(cr);
    }

    // The fallen hero's things: his sword driven into the ground, the torn banner leaning on it, his helm
    // and broken shield in the mud.
    const double swordX = 900, ground = field[900] + 70;
    softLight(cr, swordX, ground - 120, 320, rgb(255, 140, 80, 0.25), CAIRO_OPERATOR_ADD);
    cairo_save(cr);
    cairo_translate(cr, swordX - 150, ground + 10);
    cairo_rotate(cr, -0.35);
    banner(cr, 0, 0, 360, 120, rgb(30, 50, 110), rgb(170, 140, 80), 2.6, true);
    cairo_restore(cr);
    cairo_save(cr);
    // drawSword puts the pommel at the origin and the point at +length. With length 280 and a tilt
    // of −0.1, the point lands about 280 × cos 0.1 − 250 ≈ 29 units below the ground, under the
    // mud heap.
    cairo_translate(cr, swordX, ground - 250);
    cairo_rotate(cr, -0.1);
    rimLit(cr, rgb(255, 160, 100, 0.9), -3, 0, [&] { drawSword(cr, 280, 0.8); });
    cairo_restore(cr);
    // Mud heaped where the blade went in.
    ellipsePath(cr, swordX - 22, ground - 6, 34, 10);
    setSource(cr, rgb(34, 22, 22));
    cairo_fill(cr);
    ellipsePath(cr, swordX - 28, ground - 10, 18, 4);
    setSource(cr, rgb(90, 50, 40, 0.6));
    cairo_fill(cr);
    // The cape caught on the hilt.
    cairo_new_path(cr);
    // The cape starts at ground − 232, on the grip, which spans about ground − 250 to ground − 188
    // for this 280-long sword.
    cairo_move_to(cr, swordX + 4, ground - 232);
    cairo_curve_to(cr, swordX + 60, ground - 200, swordX + 70, ground - 120, swordX + 120, ground - 40);
    cairo_curve_to(cr, swordX + 80, ground - 30, swordX + 50, ground - 50, swordX + 30, ground - 30);
    cairo_curve_to(cr, swordX + 30, ground - 120, swordX + 20, ground - 180, swordX - 6, ground - 226);
    cairo_close_path(cr);
    setSource(cr, rgb(28, 44, 96));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, swordX - 140, ground + 8);
    cairo_rotate(cr, -0.5);
    // The helmet lies tilted on its side, and its plume gets a dark blue in place of red.
    drawHelmet(cr, 44, 0.7, rgb(36, 60, 130));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, swordX + 190, ground + 10);
    cairo_rotate(cr, 1.2);
    // Squashing y to 0.55 makes the broken shield look as if it lies flat in the mud.
    cairo_scale(cr, 1.0, 0.55);
    drawShield(cr, 170, rgb(36, 62, 130), 0.6, true);
    cairo_restore(cr);

    // Crows circling and one perched on the pommel.
    birds(cr, 900, 300, 260, 11, rgb(14, 10, 14, 0.9), 121);
    {
        // The crow's body centre sits 12 units above the sword's origin, on top of its pommel,
        // whose radius is about 12.6.
        const double cx = swordX + 2, cy = ground - 262;
        setSource(cr, rgb(12, 10, 12));
        ellipsePath(cr, cx, cy, 22, 13);
        cairo_fill(cr);
        ellipsePath(cr, cx + 18, cy - 12, 9, 8);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 25, cy - 14);
        cairo_line_to(cr, cx + 38, cy - 10);
        cairo_line_to(cr, cx + 25, cy - 8);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 18, cy - 2);
        cairo_line_to(cr, cx - 42, cy + 8);
        cairo_line_to(cr, cx - 16, cy + 8);
        cairo_close_path(cr);
        cairo_fill(cr);
        ellipsePath(cr, cx + 20, cy - 14, 1.8, 1.8);
        setSource(cr, rgb(230, 120, 60));
        cairo_fill(cr);
    }

    // Rain and embers.
    Random random(131);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 700; ++i) {
        // The streaks reach 100 units past each side, so their leftward slant still covers the
        // edges.
        const double x = random.uniform() * (kArtWidth + 200) - 100;
        const double y = random.uniform() * kArtHeight;
        const double len = random.range(18, 40);
        setSource(cr, rgb(190, 180, 200, random.range(0.06, 0.18)));
        cairo_set_line_width(cr, random.range(0.8, 1.6));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - len * 0.3, y + len);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 90; ++i) {
        // Embers fall between x 600 and 1800, around the burning keep.
        const double x = 1100 + random.range(-500, 700);
        const double y = random.range(200, 900);
        softLight(cr, x, y, random.range(3, 8), rgb(255, 170, 80, 0.9), CAIRO_OPERATOR_ADD);
    }
    finish(cr, 0.7, 141);
}

} // namespace assetgen::menuart
