/*
 * Paints the dusk title illustration back to front. The layers are a sky gradient, stars, the
 * sun's glow, clouds and birds, three ridges separated by mist bands with a castle on the middle
 * one, and a foreground hill. On the hill come two banners, the rim-lit footman in the Watching
 * pose, grass, and the closing vignette and grain. Each layer covers the ones before it, so the
 * order of calls is the depth order. Objects are placed using the height arrays returned by
 * fillRidge or computed for the hill, so they sit on the drawn ground. Every random helper gets a
 * constant seed, so each run gives the same picture.
 */
#include "tools/assetgen/menuart/scenes.h"

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/menuart/footman_figure.h"
#include "tools/assetgen/menuart/painter.h"

#include <cmath>

namespace assetgen::menuart {

namespace {

// Draws 260 stars. y = u^1.6 × bottom crowds them toward the top, and alpha fades to zero at
// bottom. For example, u = 0.5 gives y ≈ 118.8 with bottom 360, and a fade of 0.67.
void stars(cairo_t* cr, double bottom, std::uint64_t seed) {
    Random random(seed);
    for (int i = 0; i < 260; ++i) {
        const double x = random.uniform() * kArtWidth;
        const double y = std::pow(random.uniform(), 1.6) * bottom;
        const double fade = 1.0 - y / bottom;
        ellipsePath(cr, x, y, random.range(0.6, 1.8), random.range(0.6, 1.8));
        setSource(cr, rgb(255, 246, 230, fade * random.range(0.3, 0.9)));
        cairo_fill(cr);
    }
}

// A castle on a far hill, dark against the glow, with a few lit windows.
void castle(cairo_t* cr, double x, double ground, double s, Rgba color, Rgba window) {
    // Each tower body gets merlons w/4 apart, each w/8 wide and 6·s tall. Stopping 1 unit short of
    // the right edge gives four merlons per tower.
    auto tower = [&](double cx, double w, double h) {
        cairo_rectangle(cr, cx - w / 2, ground - h, w, h);
        for (double bx = cx - w / 2; bx < cx + w / 2 - 1; bx += w / 4) {
            cairo_rectangle(cr, bx, ground - h - s * 6, w / 8, s * 6);
        }
    };
    tower(x, s * 40, s * 90);
    tower(x - s * 60, s * 26, s * 120);
    tower(x + s * 56, s * 30, s * 104);
    // All tower and wall rectangles collect into a single path, filled once with color.
    cairo_rectangle(cr, x - s * 60, ground - s * 60, s * 116, s * 60);
    setSource(cr, color);
    cairo_fill(cr);
    cairo_new_path(cr);
    // A spire on the tallest (left) tower, rising from its top at 120·s to 160·s.
    cairo_move_to(cr, x - s * 74, ground - s * 120);
    cairo_line_to(cr, x - s * 60, ground - s * 160);
    cairo_line_to(cr, x - s * 46, ground - s * 120);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Window offsets are in units of s: x offset from the castle centre and height above ground.
    for (const auto& w : {std::pair{-60.0, 100.0}, {-60.0, 80.0}, {56.0, 80.0}, {0.0, 60.0}, {20.0, 40.0}}) {
        cairo_rectangle(cr, x + s * w.first - s * 2.5, ground - s * w.second, s * 5, s * 8);
        setSource(cr, window);
        cairo_fill(cr);
    }
}

} // namespace

void drawTitleScene(cairo_t* cr) {
    verticalGradient(cr, 0, 0, kArtWidth, kArtHeight,
        {{0.0, rgb(16, 20, 50)}, {0.32, rgb(52, 40, 92)}, {0.52, rgb(150, 76, 110)}, {0.64, rgb(232, 122, 86)},
            {0.72, rgb(252, 190, 116)}, {1.0, rgb(252, 210, 140)}});
    // Stars fill only the top 360 px.
    stars(cr, 360, 11);
    const double sunX = 1290, sunY = 742;
    // ADD brightens the sky beneath instead of covering it. A wide faint glow comes first, then a
    // tight bright core.
    softLight(cr, sunX, sunY, 900, rgb(255, 150, 90, 0.45), CAIRO_OPERATOR_ADD);
    softLight(cr, sunX, sunY, 260, rgb(255, 220, 150, 0.8), CAIRO_OPERATOR_ADD);
    ellipsePath(cr, sunX, sunY, 62, 62);
    setSource(cr, rgb(255, 244, 214));
    cairo_fill(cr);
    // Long clouds lit from below.
    brushDabs(cr, -100, 430, 2100, 180, 1400, {rgb(250, 150, 130), rgb(200, 100, 130), rgb(120, 70, 120)}, 22, 0.12, 21);
    brushDabs(cr, -100, 260, 2100, 140, 900, {rgb(140, 80, 140), rgb(90, 60, 120), rgb(200, 120, 140)}, 26, 0.1, 22);
    brushDabs(cr, 900, 610, 900, 80, 400, {rgb(255, 200, 150), rgb(250, 160, 120)}, 18, 0.16, 23);
    birds(cr, 1150, 600, 120, 9, rgb(40, 24, 40, 0.8), 31);

    // Mountain ranges fading with distance, mist between them.
    fillRidge(cr, 700, 120, 170, 41, rgb(150, 94, 128), rgb(196, 120, 120));
    // A mist band from y 640 to 840, opaque only toward its bottom. It is painted after the first
    // ridge, so it softens that ridge but not the nearer ones.
    verticalGradient(cr, 0, 640, kArtWidth, 200, {{0.0, rgb(255, 180, 140, 0.0)}, {1.0, rgb(255, 170, 130, 0.5)}});
    const auto far = fillRidge(cr, 780, 70, 260, 42, rgb(96, 60, 96), rgb(130, 76, 100));
    // The castle base sits 8 px below the far ridge line at x 470.
    castle(cr, 470, far[470] + 8, 1.0, rgb(78, 48, 82), rgb(255, 200, 120, 0.9));
    verticalGradient(cr, 0, 760, kArtWidth, 160, {{0.0, rgb(240, 150, 120, 0.0)}, {1.0, rgb(230, 140, 120, 0.45)}});
    fillRidge(cr, 860, 50, 220, 43, rgb(60, 38, 68), rgb(44, 30, 52));
    brushDabs(cr, 0, 820, kArtWidth, 120, 300, {rgb(80, 50, 80), rgb(40, 28, 50)}, 14, 0.14, 44);

    // The foreground hill rising to the right, where he stands.
    std::vector<double> hill(kArtWidth + 1);
    for (int x = 0; x <= kArtWidth; ++x) {
        // A Gaussian rise centred at x 1430 with width 520, so the crest reaches about y 750 there
        // and the ends fall toward y 1000. Two small sines roughen it.
        const double t = (x - 1430.0) / 520.0;
        hill[x] = 1000 - 250 * std::exp(-t * t) + 12 * std::sin(x * 0.013) + 6 * std::sin(x * 0.041);
    }
    groundPath(cr, hill);
    setSource(cr, rgb(26, 20, 34));
    cairo_fill(cr);
    brushDabs(cr, 700, 780, 1220, 300, 500, {rgb(50, 34, 48), rgb(18, 14, 24), rgb(70, 44, 50)}, 12, 0.18, 45);
    // Warm light catching the crest of the hill.
    cairo_new_path(cr);
    // The crest highlight starts at x 700, 1 px below the hill line.
    for (int x = 700; x <= kArtWidth; x += 4) {
        cairo_line_to(cr, x, hill[x] + 1);
    }
    setSource(cr, rgb(255, 170, 110, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    const double heroX = 1450;
    // Banner feet are set 6 px into the hill so the poles look planted.
    banner(cr, 1270, hill[1270] + 6, 380, 120, rgb(30, 48, 112), rgb(200, 160, 96), 0.8, false);
    banner(cr, 1640, hill[1640] + 6, 330, 100, rgb(30, 48, 112), rgb(200, 160, 96), 2.1, false);
    cairo_save(cr);
    // The footman's feet are at his origin, so translating to the hill line stands him on it.
    // Scale 1.3 makes his roughly 240 units about 312 px tall.
    cairo_translate(cr, heroX, hill[static_cast<int>(heroX)] + 6);
    cairo_scale(cr, 1.3, 1.3);
    FootmanLook look;
    // A low light value darkens his colours to match the dusk, against a warm rim light.
    look.light = 0.42;
    rimLit(cr, rgb(255, 196, 130, 0.95), 4.0, 1.5, [&] { drawFootman(cr, FootmanPose::Watching, look); });
    cairo_restore(cr);
    // Grass is drawn after the figure so blades overlap his feet: tall dark blades first, then
    // short warm ones.
    grassAlong(cr, hill, 650, kArtWidth, rgb(20, 14, 26), 26, 51);
    grassAlong(cr, hill, 650, kArtWidth, rgb(120, 70, 60), 10, 52);
    // The vignette here (0.55) is darker than in the victory scene.
    finish(cr, 0.55, 61);
}

} // namespace assetgen::menuart
