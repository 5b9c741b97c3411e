/*
 * Paints the daytime victory illustration back to front. The layers are a blue-to-gold sky with
 * sun rays, the sun and clouds, distant ridges with a friendly keep, and the near hill with broken
 * enemy weapons and a flattened red banner. On the hill come the footman in the SwordRaised pose
 * between two blue banners, a glint at his sword point, grass, drifting petals, and the closing
 * vignette and grain. Objects read their ground height from the hill and ridge arrays, so they
 * stand on the drawn slope. All randomness uses constant seeds, so the picture repeats exactly.
 */
#include "tools/assetgen/menuart/scenes.h"

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/menuart/footman_figure.h"
#include "tools/assetgen/menuart/painter.h"

#include <cmath>
#include <numbers>

namespace assetgen::menuart {

namespace {

constexpr double kPi = std::numbers::pi;

// Draws 28 wedges around the sun, each opening ±0.025–0.06 rad, with angles jittered by ±0.05. The
// seed is fixed at 71 whatever the position. The 1800-unit length passes the farthest corner from
// (960, 330), about 1218 px away. The radial fade reaches zero at 1300.
void sunRays(cairo_t* cr, double x, double y) {
    Random random(71);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * kPi / 28 + random.range(-0.05, 0.05);
        const double spread = random.range(0.025, 0.06);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a - spread) * 1800, y + std::sin(a - spread) * 1800);
        cairo_line_to(cr, x + std::cos(a + spread) * 1800, y + std::sin(a + spread) * 1800);
        cairo_close_path(cr);
        // A fresh gradient is made for each wedge and destroyed after its fill.
        cairo_pattern_t* fade = cairo_pattern_create_radial(x, y, 0, x, y, 1300);
        cairo_pattern_add_color_stop_rgba(fade, 0.0, 1.0, 0.95, 0.75, 0.22);
        cairo_pattern_add_color_stop_rgba(fade, 1.0, 1.0, 0.95, 0.75, 0.0);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
    cairo_restore(cr);
}

// Both passes draw the same nine lobes. The first is bluish and shifted down 0.25·r as shading;
// the second is white on top, so the shading shows only along the bottom. random is seeded
// separately and supplies only the seed for the dabs.
void puffyCloud(cairo_t* cr, double x, double y, double size, std::uint64_t seed) {
    Random random(seed);
    for (int pass = 0; pass < 2; ++pass) {
        // Reseeding the lobe generator on every pass is what makes the two passes place identical
        // lobes.
        Random lobes(seed * 3 + 1);
        for (int i = 0; i < 9; ++i) {
            const double cx = x + lobes.range(-1.6, 1.6) * size;
            const double cy = y + lobes.range(-0.35, 0.25) * size;
            const double r = size * lobes.range(0.45, 0.8);
            ellipsePath(cr, cx, cy + (pass == 0 ? r * 0.25 : 0), r, r * 0.8);
            setSource(cr, pass == 0 ? rgb(170, 190, 220, 0.9) : rgb(255, 253, 246, 0.92));
            cairo_fill(cr);
        }
    }
    brushDabs(cr, x - size * 1.8, y - size * 0.7, size * 3.6, size * 0.9, 40, {rgb(255, 244, 220)}, size * 0.12, 0.35,
        random.next());
}

// The haft is 110 units long, planted 14 px below the hill line and rotated about its foot. The
// head is either an axe blade curving out to the right or a spear point reaching 140 up.
void brokenEnemyGear(cairo_t* cr, const std::vector<double>& ground, double x, double angle, bool axe) {
    cairo_save(cr);
    cairo_translate(cr, x, ground[static_cast<int>(x)] + 14);
    cairo_rotate(cr, angle);
    setSource(cr, rgb(70, 48, 32));
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -110);
    cairo_stroke(cr);
    cairo_new_path(cr);
    if (axe) {
        cairo_move_to(cr, 0, -100);
        cairo_curve_to(cr, 30, -120, 40, -90, 34, -70);
        cairo_curve_to(cr, 20, -80, 10, -80, 0, -80);
    } else {
        cairo_move_to(cr, -7, -108);
        cairo_line_to(cr, 0, -140);
        cairo_line_to(cr, 7, -108);
    }
    cairo_close_path(cr);
    setSource(cr, rgb(120, 110, 104));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void drawVictoryScene(cairo_t* cr) {
    verticalGradient(cr, 0, 0, kArtWidth, kArtHeight,
        {{0.0, rgb(46, 98, 176)}, {0.35, rgb(110, 170, 226)}, {0.6, rgb(214, 226, 220)}, {0.72, rgb(255, 226, 170)},
            {1.0, rgb(255, 214, 150)}});
    const double sunX = 960, sunY = 330;
    sunRays(cr, sunX, sunY);
    softLight(cr, sunX, sunY, 700, rgb(255, 236, 180, 0.7), CAIRO_OPERATOR_ADD);
    ellipsePath(cr, sunX, sunY, 70, 70);
    setSource(cr, rgb(255, 252, 236));
    cairo_fill(cr);
    puffyCloud(cr, 300, 220, 70, 3);
    puffyCloud(cr, 1560, 170, 90, 4);
    puffyCloud(cr, 1250, 420, 45, 5);
    puffyCloud(cr, 560, 470, 40, 6);
    birds(cr, 1400, 330, 140, 7, rgb(60, 70, 90, 0.7), 77);

    fillRidge(cr, 640, 110, 200, 81, rgb(140, 170, 200), rgb(180, 200, 210));
    verticalGradient(cr, 0, 560, kArtWidth, 200, {{0.0, rgb(255, 240, 210, 0.0)}, {1.0, rgb(255, 236, 200, 0.55)}});
    const auto hills = fillRidge(cr, 740, 50, 240, 82, rgb(108, 150, 76), rgb(90, 130, 64));
    // A friendly keep flying the hero's colours on the far left hill.
    {
        // The keep stands 10 px into the far hills at x 330.
        const double x = 330, ground = hills[330] + 10;
        setSource(cr, rgb(170, 168, 170));
        cairo_rectangle(cr, x - 50, ground - 90, 100, 90);
        cairo_rectangle(cr, x - 80, ground - 130, 34, 130);
        cairo_rectangle(cr, x + 46, ground - 120, 34, 120);
        cairo_fill(cr);
        setSource(cr, rgb(150, 60, 50));
        // Both roof triangles go into one path and one fill. The left one sits on the 130-tall
        // tower, the right one on the 120-tall tower.
        for (double tx : {x - 63.0, x + 63.0}) {
            const double top = tx < x ? ground - 130 : ground - 120;
            cairo_move_to(cr, tx - 22, top);
            cairo_line_to(cr, tx, top - 44);
            cairo_line_to(cr, tx + 22, top);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        // Darker rectangles shade the right part of the keep and the right tower.
        setSource(cr, rgb(130, 128, 134));
        cairo_rectangle(cr, x + 10, ground - 90, 40, 90);
        cairo_rectangle(cr, x + 62, ground - 120, 18, 120);
        cairo_fill(cr);
        // Merlons every 16 px across the keep top, each 9 wide and 10 tall.
        for (double bx = x - 50; bx < x + 50; bx += 16) {
            cairo_rectangle(cr, bx, ground - 100, 9, 10);
        }
        setSource(cr, rgb(170, 168, 170));
        cairo_fill(cr);
        cairo_new_path(cr);
        // The door arch runs from angle π to 2π. With y pointing down, that sweep passes through
        // the top, so the semicircle bulges upward.
        cairo_move_to(cr, x - 12, ground);
        cairo_line_to(cr, x - 12, ground - 30);
        cairo_arc(cr, x, ground - 30, 12, kPi, 2 * kPi);
        cairo_line_to(cr, x + 12, ground);
        cairo_close_path(cr);
        setSource(cr, rgb(70, 50, 40));
        cairo_fill(cr);
        for (double wx : {x - 70.0, x + 56.0, x - 30.0, x + 30.0}) {
            // Windows more than 40 px from the centre (x − 70 and x + 56) are tower windows at
            // height 100; the inner two are at 60.
            cairo_rectangle(cr, wx, ground - (wx < x - 40 || wx > x + 40 ? 100 : 60), 8, 12);
        }
        setSource(cr, rgb(60, 60, 80));
        cairo_fill(cr);
        // The banner feet sit 4 px below the roof apexes (ground − 174 and ground − 164).
        banner(cr, x - 63, ground - 170, 60, 30, rgb(40, 74, 160), rgb(236, 200, 110), 1.0, false);
        banner(cr, x + 63, ground - 160, 60, 30, rgb(40, 74, 160), rgb(236, 200, 110), 2.0, false);
    }
    brushDabs(cr, 0, 700, kArtWidth, 120, 500, {rgb(130, 170, 90), rgb(80, 120, 60), rgb(160, 180, 100)}, 12, 0.2, 83);

    // The near hill: a broad green rise in the middle.
    std::vector<double> hill(kArtWidth + 1);
    for (int x = 0; x <= kArtWidth; ++x) {
        // Centred at x 960 with width 620, so the crest reaches about y 800 under the hero.
        const double t = (x - 960.0) / 620.0;
        hill[x] = 1010 - 210 * std::exp(-t * t) + 10 * std::sin(x * 0.011) + 5 * std::sin(x * 0.037);
    }
    groundPath(cr, hill);
    // The grass gradient runs from near the crest (y 790) to the bottom edge.
    cairo_pattern_t* grass = cairo_pattern_create_linear(0, 790, 0, kArtHeight);
    cairo_pattern_add_color_stop_rgb(grass, 0.0, 0.42, 0.6, 0.26);
    cairo_pattern_add_color_stop_rgb(grass, 1.0, 0.2, 0.34, 0.16);
    cairo_set_source(cr, grass);
    cairo_fill(cr);
    cairo_pattern_destroy(grass);
    brushDabs(cr, 0, 800, kArtWidth, 280, 900, {rgb(120, 170, 80), rgb(60, 100, 50), rgb(200, 200, 110)}, 9, 0.14, 84);

    // What is left of the horde: spears and axes stuck in the slope, a trampled red banner.
    brokenEnemyGear(cr, hill, 560, -0.5, true);
    brokenEnemyGear(cr, hill, 640, 0.35, false);
    brokenEnemyGear(cr, hill, 1330, 0.6, true);
    brokenEnemyGear(cr, hill, 1420, -0.3, false);
    // Flattening y to 0.45 and tilting by 0.12 rad lays the torn banner on the slope, 40 px below
    // the hill line.
    cairo_save(cr);
    cairo_translate(cr, 1230, hill[1230] + 40);
    cairo_rotate(cr, 0.12);
    cairo_scale(cr, 1.0, 0.45);
    banner(cr, 0, 0, 20, 90, rgb(150, 36, 32), rgb(40, 30, 30), 3.0, true);
    cairo_restore(cr);

    banner(cr, 760, hill[760] + 8, 360, 110, rgb(40, 74, 160), rgb(236, 200, 110), 0.4, false);
    banner(cr, 1170, hill[1170] + 8, 360, 110, rgb(40, 74, 160), rgb(236, 200, 110), 1.9, false);
    const double heroX = 960;
    // A soft glow about 480 px above his feet, slightly right, around the raised sword.
    softLight(cr, heroX + 50, hill[960] - 480, 180, rgb(255, 250, 220, 0.7), CAIRO_OPERATOR_ADD);
    cairo_save(cr);
    cairo_translate(cr, heroX, hill[static_cast<int>(heroX)] + 8);
    cairo_scale(cr, 1.45, 1.45);
    FootmanLook look;
    look.light = 1.0;
    look.wind = 1.2;
    // Rim light offset (−3, 2), with a slightly stronger wind on the cape and plume.
    rimLit(cr, rgb(255, 246, 210, 0.9), -3.0, 2.0, [&] { drawFootman(cr, FootmanPose::SwordRaised, look); });
    cairo_restore(cr);
    // A glint at the sword's point.
    const double tipX = heroX + 1.45 * (38 - std::sin(0.18) * 150), tipY = hill[960] + 8 + 1.45 * (-226 - std::cos(0.18) * 150);
    softLight(cr, tipX, tipY, 60, rgb(255, 255, 240, 0.9), CAIRO_OPERATOR_ADD);
    setSource(cr, rgb(255, 255, 250));
    // Four thin spikes at 0°, 90°, 180° and 270°, each 0.24 rad wide and 34 long. They share one
    // path and one fill.
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2;
        cairo_move_to(cr, tipX, tipY);
        cairo_line_to(cr, tipX + std::cos(a + 0.12) * 34, tipY + std::sin(a + 0.12) * 34);
        cairo_line_to(cr, tipX + std::cos(a - 0.12) * 34, tipY + std::sin(a - 0.12) * 34);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    grassAlong(cr, hill, 0, kArtWidth, rgb(44, 80, 36), 22, 91);
    grassAlong(cr, hill, 0, kArtWidth, rgb(150, 190, 90), 12, 92);
    // Petals and gold sparks drifting in the light.
    Random random(93);
    for (int i = 0; i < 160; ++i) {
        const double x = random.uniform() * kArtWidth;
        const double y = random.uniform() * 760;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.range(0, kPi));
        ellipsePath(cr, 0, 0, random.range(3, 6), random.range(1.5, 2.5));
        cairo_restore(cr);
        setSource(cr, random.below(2) ? rgb(255, 220, 120, 0.8) : rgb(255, 255, 255, 0.7));
        cairo_fill(cr);
    }
    // The vignette here (0.35) is lighter than in the title scene.
    finish(cr, 0.35, 95);
}

} // namespace assetgen::menuart
