/*
 * Draws the projectile sprite strips and writes each one with writeSpritePair. Every strip is a
 * row of square frames kProjectileFrame pixels wide. eachFrame clips to one frame and moves the
 * origin to its centre, so each drawing function draws around (0, 0) and cannot spill into a
 * neighbouring frame. Frames differ by angle or frame number: the axe turns, the boulder spins
 * with new flames, the magic pulses, and the fireball points in a different direction per column.
 * Every strip is attempted even after a failure, and the result is false if any failed.
 */
#include "tools/assetgen/world/world_art.h"

#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/common/sprite_pair.h"

#include <cmath>
#include <numbers>
#include <string>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalf = kProjectileFrame / 2.0;

// Runs `draw` once per frame with the frame's centre as the origin, clipped to the frame.
template <typename Draw>
void eachFrame(cairo_t* cr, int frames, Draw draw) {
    // The save and restore around each frame undo its clip and translation before the next frame.
    for (int f = 0; f < frames; ++f) {
        cairo_save(cr);
        cairo_rectangle(cr, f * kProjectileFrame, 0, kProjectileFrame, kProjectileFrame);
        cairo_clip(cr);
        cairo_translate(cr, f * kProjectileFrame + kHalf, kHalf);
        draw(f);
        cairo_restore(cr);
    }
}

// The axe is drawn along +x after rotating by angle, with the crescent blade at the positive end.
void throwingAxe(cairo_t* cr, double angle) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    drawOutlined(cr, rgb(20, 14, 10, 0.9), 0.8, [&] {
        setSource(cr, rgb(120, 82, 46));
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -9, 0);
        cairo_line_to(cr, 8, 0);
        cairo_stroke(cr);
        // The blade: a crescent on one end.
        cairo_new_path(cr);
        cairo_move_to(cr, 5, -1);
        cairo_curve_to(cr, 6, -7, 10, -9, 12, -8);
        cairo_curve_to(cr, 10, -3, 10, 3, 12, 8);
        cairo_curve_to(cr, 10, 9, 6, 7, 5, 1);
        cairo_close_path(cr);
        setSource(cr, rgb(176, 180, 188));
        cairo_fill(cr);
        setSource(cr, rgb(236, 238, 244));
        cairo_set_line_width(cr, 0.8);
        cairo_move_to(cr, 11.5, -7);
        cairo_curve_to(cr, 9.8, -3, 9.8, 3, 11.5, 7);
        cairo_stroke(cr);
        ellipsePath(cr, 5.5, 0, 1.6, 2.2);
        setSource(cr, rgb(90, 90, 96));
        cairo_fill(cr);
    });
    cairo_restore(cr);
}

void flamingBoulder(cairo_t* cr, int frame) {
    // Seeding from the text plus the frame gives each frame different flames that come out the
    // same on every run.
    Random random(seedFromText("boulder") + frame);
    // Flames streaming back (to the left) from the rock.
    for (int i = 0; i < 7; ++i) {
        // Seven flame tongues of 7–13 pixels trail to the left, alternating orange and yellow.
        const double len = random.range(7, 13);
        const double y = random.range(-4, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 2, y - 3.5);
        cairo_curve_to(cr, -4, y - 3, -len + 3, y - 1.5, -len, y + random.range(-1.5, 1.5));
        cairo_curve_to(cr, -len + 3, y + 1.5, -4, y + 3, 2, y + 3.5);
        cairo_close_path(cr);
        setSource(cr, i % 2 ? rgb(255, 120, 30, 0.7) : rgb(255, 210, 80, 0.7));
        cairo_fill(cr);
    }
    glow(cr, 0, 0, 10, rgb(255, 150, 50, 0.5));
    cairo_save(cr);
    // A quarter turn per frame, so four frames make one full turn.
    cairo_rotate(cr, frame * kPi / 2);
    drawOutlined(cr, rgb(24, 16, 12, 0.9), 0.7, [&] {
        cairo_new_path(cr);
        for (int k = 0; k < 9; ++k) {
            const double a = k * 2 * kPi / 9;
            // The radius varies with (k·37) mod 5. For example, k = 0, 1, 2 give 5.6, 6.2 and 6.8,
            // so the rock's lumpy outline is the same in every frame and only its rotation
            // changes.
            const double r = 5.6 + ((k * 37) % 5) * 0.3;
            cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        }
        cairo_close_path(cr);
        setSource(cr, rgb(104, 92, 84));
        cairo_fill(cr);
        ellipsePath(cr, -1.5, -1.8, 2.6, 2.0);
        setSource(cr, rgb(150, 136, 124));
        cairo_fill(cr);
        ellipsePath(cr, 2.0, 1.5, 1.2, 1.0);
        setSource(cr, rgb(70, 60, 56));
        cairo_fill(cr);
    });
    cairo_restore(cr);
}

void deathMagic(cairo_t* cr, int frame) {
    // pulse runs between 0 and 1 with a period of five frames; frame 0 gives 0.5.
    const double pulse = 0.5 + 0.5 * std::sin(frame * 2 * kPi / 5);
    // A trail of fading wisps behind, a bright skull-green core in front.
    for (int i = 0; i < 5; ++i) {
        // The wisps step 2.6 further back each time and get smaller and fainter. The last one, i =
        // 4, has radius 2.5 and alpha 0.23.
        const double x = -3 - i * 2.6;
        const double y = std::sin(frame * 1.3 + i * 1.1) * (1 + i * 0.5);
        glow(cr, x, y, 4.5 - i * 0.5, rgb(140, 80, 200, 0.55 - i * 0.08));
    }
    glow(cr, 2, 0, 11 + pulse * 2, rgb(110, 230, 130, 0.55));
    ellipsePath(cr, 2, 0, 4.6, 4.2);
    setSource(cr, rgb(200, 255, 190));
    cairo_fill(cr);
    // A small skull face in the core.
    ellipsePath(cr, 0.8, -0.9, 0.9, 1.0);
    ellipsePath(cr, 3.2, -0.9, 0.9, 1.0);
    setSource(cr, rgb(40, 90, 60));
    cairo_fill(cr);
    cairo_rectangle(cr, 1.2, 1.6, 1.6, 0.8);
    cairo_fill(cr);
    // Four sparks at quarter-turn spacing orbit the core, advancing 0.9 radians per frame.
    for (int k = 0; k < 4; ++k) {
        const double a = frame * 0.9 + k * kPi / 2;
        ellipsePath(cr, 2 + std::cos(a) * 7, std::sin(a) * 6, 0.9, 0.9);
        setSource(cr, rgb(220, 180, 255, 0.9));
        cairo_fill(cr);
    }
}

// The whole fireball is rotated to angle and pushed 4 pixels forward. Its trail glows toward −x,
// with the green channel rising by 10 per step, and the core sits at the new origin.
void fireball(cairo_t* cr, double angle) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_translate(cr, 4, 0);
    for (int i = 0; i < 6; ++i) {
        const double x = -4 - i * 2.6;
        glow(cr, x, std::sin(i * 1.7) * 1.2, 6.5 - i * 0.8, rgb(255, 110 + i * 10, 30, 0.6 - i * 0.07));
    }
    glow(cr, 0, 0, 12, rgb(255, 140, 40, 0.7));
    ellipsePath(cr, 0, 0, 6.2, 5.4);
    setSource(cr, rgb(255, 120, 30));
    cairo_fill(cr);
    ellipsePath(cr, 0.8, 0, 4.4, 3.8);
    setSource(cr, rgb(255, 200, 70));
    cairo_fill(cr);
    ellipsePath(cr, 1.5, -0.5, 2.2, 1.8);
    setSource(cr, rgb(255, 250, 210));
    cairo_fill(cr);
    cairo_restore(cr);
}

void spear(cairo_t* cr) {
    drawOutlined(cr, rgb(20, 14, 10, 0.9), 0.7, [&] {
        setSource(cr, rgb(128, 92, 56));
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, -14, 0);
        cairo_line_to(cr, 8, 0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 15, 0);
        cairo_line_to(cr, 7, -2.6);
        cairo_line_to(cr, 8.5, 0);
        cairo_line_to(cr, 7, 2.6);
        cairo_close_path(cr);
        setSource(cr, rgb(196, 200, 208));
        cairo_fill(cr);
        // Binding and feathers.
        cairo_rectangle(cr, 5.5, -1.2, 1.6, 2.4);
        setSource(cr, rgb(70, 50, 30));
        cairo_fill(cr);
        // s mirrors the feather triangle above and below the shaft.
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, -14, 0);
            cairo_line_to(cr, -10, s * 2.6);
            cairo_line_to(cr, -7, 0);
            cairo_close_path(cr);
            setSource(cr, rgb(214, 206, 190));
            cairo_fill(cr);
        }
    });
}

} // namespace

bool writeProjectiles(const std::filesystem::path& root) {
    const int f = kProjectileFrame;
    bool ok = writeSpritePair(root, "projectiles/axe.png", f * 3, f, [](cairo_t* cr) {
        // Each axe frame turns a further 120 degrees clockwise in screen terms, because the angle
        // is negative.
        eachFrame(cr, 3, [&](int frame) { throwingAxe(cr, -frame * 2 * kPi / 3); });
    });
    ok = writeSpritePair(root, "projectiles/catapult-fire.png", f * 4, f, [](cairo_t* cr) {
        eachFrame(cr, 4, [&](int frame) { flamingBoulder(cr, frame); });
    }) && ok;
    ok = writeSpritePair(root, "projectiles/death-magic.png", f * 5, f, [](cairo_t* cr) {
        eachFrame(cr, 5, [&](int frame) { deathMagic(cr, frame); });
    }) && ok;
    // Five drawn directions, north to south through east; the west half is mirrored by the scene.
    ok = writeSpritePair(root, "projectiles/dragon-fire.png", f * 5, f, [](cairo_t* cr) {
        // The angle is −π/2 + column·π/4. Column 0 points up, column 2 points right (east) and
        // column 4 points down, in 45-degree steps.
        eachFrame(cr, 5, [&](int column) { fireball(cr, -kPi / 2 + column * kPi / 4); });
    }) && ok;
    ok = writeSpritePair(root, "projectiles/spear.png", f, f, [](cairo_t* cr) {
        eachFrame(cr, 1, [&](int) { spear(cr); });
    }) && ok;
    return ok;
}

} // namespace assetgen::world
