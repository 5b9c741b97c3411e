/*
 * Draws a standing footman in a local frame whose origin is at his feet; up is negative y, and he
 * faces +x. drawFootman paints, back to front, the cape, legs and body, head, helmet, shield arm
 * and sword arm. FootmanPose picks between a raised sword and one held point-down. Every color
 * goes through paint, so look.light scales the whole figure at once. drawSword, drawShield and
 * drawHelmet each draw about their own origin and can be placed on their own with translate and
 * rotate.
 */
#include "tools/assetgen/menuart/footman_figure.h"

#include "tools/assetgen/common/shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen::menuart {

namespace {

constexpr double kPi = std::numbers::pi;

// Every part of the figure gets its color here, scaled by the light factor, so a single light
// value shades the whole figure.
void paint(cairo_t* cr, Rgba color, double light) {
    setSource(cr, scaled(color, light));
}

// Round caps let a thigh and a shin, or an upper arm and a forearm, join without a visible seam.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba color, double light) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    paint(cr, color, light);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void cape(cairo_t* cr, const FootmanLook& look) {
    // Wind multiplies the x of the trailing points, while the shoulder anchors at ±20 stay fixed.
    // At w = 1 the hem reaches x −96; at w = 1.5 it reaches −144.
    const double w = look.wind;
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -168);
    cairo_curve_to(cr, -50 * w, -140, -70 * w, -90, -96 * w, -36);
    cairo_curve_to(cr, -80 * w, -30, -66 * w, -40, -54 * w, -26);
    cairo_curve_to(cr, -40 * w, -20, -30, -40, -18, -30);
    cairo_curve_to(cr, -10, -80, 0, -140, 18, -168);
    cairo_close_path(cr);
    paint(cr, look.cape, look.light);
    cairo_fill(cr);
    // Folds.
    cairo_set_line_width(cr, 3);
    paint(cr, darken(look.cape, 0.35), look.light);
    // The three fold lines share one path and are stroked once, each starting further left and
    // spreading wider.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -16 - i * 6, -160);
        cairo_curve_to(cr, -34 * w - i * 8, -120, -50 * w - i * 10, -80, -60 * w - i * 12, -34);
    }
    cairo_stroke(cr);
}

void legsAndBody(cairo_t* cr, const FootmanLook& look) {
    const Rgba mail = rgb(128, 134, 144);
    const Rgba leather = rgb(92, 62, 40);
    // Back leg, then front leg, with boots.
    limb(cr, -10, -96, -24, -6, 20, darken(mail, 0.2), look.light);
    limb(cr, -24, -32, -26, -4, 22, leather, look.light);
    limb(cr, 10, -96, 18, -6, 21, mail, look.light);
    limb(cr, 18, -32, 22, -4, 23, leather, look.light);
    ellipsePath(cr, -22, -2, 16, 6);
    ellipsePath(cr, 26, -2, 17, 6);
    paint(cr, darken(leather, 0.3), look.light);
    cairo_fill(cr);
    // Mail shirt.
    cairo_new_path(cr);
    // The mail shirt runs from the shoulders at y −168 to the hips at −86; the tabard covers it
    // and hangs a little lower.
    cairo_move_to(cr, -28, -168);
    cairo_line_to(cr, 28, -168);
    cairo_line_to(cr, 26, -86);
    cairo_line_to(cr, -26, -86);
    cairo_close_path(cr);
    paint(cr, mail, look.light);
    cairo_fill(cr);
    // Tabard with a gold trim and the crown emblem.
    cairo_new_path(cr);
    cairo_move_to(cr, -18, -160);
    cairo_line_to(cr, 18, -160);
    cairo_line_to(cr, 22, -74);
    cairo_line_to(cr, 0, -66);
    cairo_line_to(cr, -22, -74);
    cairo_close_path(cr);
    paint(cr, look.tabard, look.light);
    // The fill keeps the tabard's outline, so the gold trim can be stroked along the same edge.
    cairo_fill_preserve(cr);
    paint(cr, rgb(222, 184, 92), look.light);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -9, -118);
    cairo_line_to(cr, -9, -132);
    cairo_line_to(cr, -4, -125);
    cairo_line_to(cr, 0, -136);
    cairo_line_to(cr, 4, -125);
    cairo_line_to(cr, 9, -132);
    cairo_line_to(cr, 9, -118);
    cairo_close_path(cr);
    paint(cr, rgb(236, 200, 100), look.light);
    cairo_fill(cr);
    // Belt and pauldrons.
    cairo_rectangle(cr, -26, -100, 52, 8);
    paint(cr, leather, look.light);
    cairo_fill(cr);
    cairo_rectangle(cr, -4, -101, 8, 10);
    paint(cr, rgb(214, 180, 90), look.light);
    cairo_fill(cr);
    // The pauldrons mirror across x = 0, each with a highlight set up and to the left.
    for (int side : {-1, 1}) {
        ellipsePath(cr, side * 28, -162, 16, 11);
        paint(cr, rgb(170, 176, 188), look.light);
        cairo_fill(cr);
        ellipsePath(cr, side * 28 - 4, -166, 7, 4);
        paint(cr, rgb(226, 232, 240), look.light);
        cairo_fill(cr);
    }
}

} // namespace

void drawSword(cairo_t* cr, double length, double light) {
    // The blade takes 78% of the length and the hilt the rest. At length 150 the blade is 117 and
    // the hilt 33, with the crossguard at 26.4 and a pommel of radius 6.75 at the origin.
    const double blade = length * 0.78;
    const double grip = length - blade;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    ellipsePath(cr, 0, 0, length * 0.045, length * 0.045);
    paint(cr, rgb(214, 180, 90), light);
    cairo_fill(cr);
    cairo_rectangle(cr, -length * 0.022, 0, length * 0.044, grip * 0.8);
    paint(cr, rgb(80, 52, 34), light);
    cairo_fill(cr);
    cairo_rectangle(cr, -length * 0.13, grip * 0.8, length * 0.26, length * 0.035);
    paint(cr, rgb(200, 168, 84), light);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The blade starts at the hilt's end, narrows from 0.035 to 0.03 of the length over 90% of its
    // span, then closes to the point at y = length.
    cairo_move_to(cr, -length * 0.035, grip);
    cairo_line_to(cr, length * 0.035, grip);
    cairo_line_to(cr, length * 0.03, grip + blade * 0.9);
    cairo_line_to(cr, 0, length);
    cairo_line_to(cr, -length * 0.03, grip + blade * 0.9);
    cairo_close_path(cr);
    paint(cr, rgb(196, 204, 216), light);
    cairo_fill(cr);
    cairo_rectangle(cr, -length * 0.008, grip + 2, length * 0.016, blade * 0.8);
    paint(cr, rgb(240, 244, 250), light);
    cairo_fill(cr);
}

void drawShield(cairo_t* cr, double height, Rgba field, double light, bool broken) {
    // The shield is 0.62 times as wide as it is high: its top corners sit at −0.42 h and its point
    // at +0.5 h, about the origin.
    const double w = height * 0.62;
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -w / 2, -height * 0.42);
        cairo_curve_to(cr, -w / 6, -height * 0.5, w / 6, -height * 0.5, w / 2, -height * 0.42);
        cairo_curve_to(cr, w / 2, 0, w / 4, height * 0.3, 0, height * 0.5);
        cairo_curve_to(cr, -w / 4, height * 0.3, -w / 2, 0, -w / 2, -height * 0.42);
        cairo_close_path(cr);
    };
    // Saving before the clip lets the final restore remove it, so the broken edge does not clip
    // anything drawn later.
    cairo_save(cr);
    if (broken) {
        // A jagged split takes away the lower right of the shield.
        cairo_new_path(cr);
        // The clip keeps everything above and left of a jagged line through the middle, which cuts
        // away the lower right.
        cairo_move_to(cr, -w, -height);
        cairo_line_to(cr, w, -height);
        cairo_line_to(cr, w, -height * 0.1);
        cairo_line_to(cr, w * 0.2, height * 0.02);
        cairo_line_to(cr, w * 0.26, height * 0.14);
        cairo_line_to(cr, -w * 0.05, height * 0.22);
        cairo_line_to(cr, 0, height);
        cairo_line_to(cr, -w, height);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    outline();
    paint(cr, field, light);
    cairo_fill_preserve(cr);
    paint(cr, rgb(214, 180, 90), light);
    // The rim's width is 5% of the height, and the stroke is centred on the outline, so half of it
    // lies outside the field.
    cairo_set_line_width(cr, height * 0.05);
    cairo_stroke(cr);
    // A gold cross and a highlight.
    cairo_rectangle(cr, -height * 0.03, -height * 0.38, height * 0.06, height * 0.7);
    cairo_rectangle(cr, -w * 0.38, -height * 0.16, w * 0.76, height * 0.06);
    paint(cr, rgb(226, 190, 100), light);
    cairo_fill(cr);
    ellipsePath(cr, -w * 0.2, -height * 0.26, w * 0.12, height * 0.06);
    // The highlight's alpha scales with light, while its white color does not pass through paint.
    setSource(cr, rgb(255, 255, 255, 0.25 * light));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The origin is the centre of the dome's circle. The plume trails toward −x, out to 2.6 r, and the
// straight sides drop to 0.55 r below the centre.
void drawHelmet(cairo_t* cr, double r, double light, Rgba plume) {
    // Plume streaming back from the crest.
    cairo_new_path(cr);
    cairo_move_to(cr, r * 0.1, -r * 0.9);
    cairo_curve_to(cr, -r * 0.6, -r * 1.8, -r * 1.8, -r * 1.4, -r * 2.6, -r * 0.6);
    cairo_curve_to(cr, -r * 1.8, -r * 0.9, -r * 1.0, -r * 0.9, -r * 0.3, -r * 0.5);
    cairo_close_path(cr);
    paint(cr, plume, light);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Because y grows downward, the arc from π to 2π runs over the top of the circle, passing y =
    // −r at 3π/2.
    cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
    cairo_line_to(cr, r, r * 0.55);
    cairo_line_to(cr, -r, r * 0.55);
    cairo_close_path(cr);
    paint(cr, rgb(164, 172, 186), light);
    cairo_fill(cr);
    cairo_rectangle(cr, -r * 1.1, -r * 0.05, r * 2.2, r * 0.2);
    paint(cr, rgb(120, 128, 142), light);
    cairo_fill(cr);
    ellipsePath(cr, -r * 0.35, -r * 0.55, r * 0.3, r * 0.18);
    setSource(cr, rgb(255, 255, 255, 0.45 * light));
    cairo_fill(cr);
}

void drawFootman(cairo_t* cr, FootmanPose pose, const FootmanLook& look) {
    cape(cr, look);
    legsAndBody(cr, look);
    const Rgba mail = rgb(128, 134, 144);
    // Head: the cheek and beard show on the side he looks towards.
    ellipsePath(cr, 6, -186, 15, 17);
    paint(cr, rgb(214, 164, 124), look.light);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -182);
    cairo_curve_to(cr, 6, -166, 18, -164, 22, -178);
    cairo_line_to(cr, 20, -186);
    cairo_close_path(cr);
    paint(cr, rgb(120, 76, 42), look.light);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 2, -192);
    // The helmet's plume takes the cape's color, so the two always match.
    drawHelmet(cr, 20, look.light, look.cape);
    cairo_restore(cr);
    // Shield on the near arm, held before the body.
    limb(cr, -24, -160, -30, -120, 14, mail, look.light);
    cairo_save(cr);
    cairo_translate(cr, -34, -118);
    cairo_rotate(cr, 0.08);
    drawShield(cr, 96, look.tabard, look.light, false);
    cairo_restore(cr);
    // The raised sword's origin (38, −226) lies 12 below the hand at (38, −238). After the
    // rotation by π − 0.18 the blade points up, and the 33-long hilt runs under the hand.
    if (pose == FootmanPose::SwordRaised) {
        limb(cr, 24, -160, 34, -206, 14, mail, look.light);
        limb(cr, 34, -206, 38, -238, 13, mail, look.light);
        cairo_save(cr);
        cairo_translate(cr, 38, -226);
        cairo_rotate(cr, kPi - 0.18);
        drawSword(cr, 150, look.light);
        cairo_restore(cr);
        ellipsePath(cr, 38, -238, 8, 8);
    } else {
        // Sword held point-down before him, hands resting on the pommel.
        limb(cr, 24, -160, 40, -124, 14, mail, look.light);
        limb(cr, 40, -124, 46, -104, 13, mail, look.light);
        cairo_save(cr);
        cairo_translate(cr, 48, -112);
        cairo_rotate(cr, -0.12);
        drawSword(cr, 116, look.light);
        cairo_restore(cr);
        ellipsePath(cr, 47, -104, 8, 8);
    }
    // The hand ellipse added by either branch is filled here in leather, as a glove over the grip.
    paint(cr, rgb(92, 62, 40), look.light);
    cairo_fill(cr);
}

} // namespace assetgen::menuart
