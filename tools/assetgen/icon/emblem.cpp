#include "tools/assetgen/icon/emblem.h"

#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::icon {

namespace {

// The emblem is drawn on a 256 × 256 unit board, scaled to the image.
constexpr double kBoard = 256.0;

const Rgba kInk = rgb(20, 24, 40);
const Rgba kField = rgb(48, 86, 170);
const Rgba kGold = rgb(222, 186, 96);
const Rgba kSteel = rgb(170, 178, 192);
const Rgba kBlade = rgb(206, 214, 226);
const Rgba kGrip = rgb(92, 60, 38);
const Rgba kPlume = rgb(196, 44, 44);

struct Detail {
    bool fine = true;   // gradients, highlights, the plume and the rivets
    bool inked = true;  // dark lines between the parts (at the smallest sizes they would only blur it)
    double ink = 3.0;   // width of the inner dark lines, in board units
    double blade = 11;  // half the width of the blade, in board units
};

// Fills the current path, and strokes it with the ink when the detail asks for inner lines.
void fillInked(cairo_t* cr, Rgba fill, const Detail& detail) {
    if (detail.inked) {
        fillAndStroke(cr, fill, kInk, detail.ink);
    } else {
        setSource(cr, fill);
        cairo_fill(cr);
    }
}

void shieldPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 46);
    cairo_curve_to(cr, 96, 30, 160, 30, 216, 46);
    cairo_curve_to(cr, 216, 150, 182, 202, 128, 242);
    cairo_curve_to(cr, 74, 202, 40, 150, 40, 46);
    cairo_close_path(cr);
}

void drawShield(cairo_t* cr, const Detail& detail) {
    shieldPath(cr);
    if (detail.fine) {
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 34, 0, 242);
        const Rgba top = lighten(kField, 0.18), bottom = darken(kField, 0.25);
        cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(shade, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
    } else {
        setSource(cr, kField);
        cairo_fill_preserve(cr);
    }
    // The gold rim, inside the dark edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, kGold);
    cairo_set_line_width(cr, detail.fine ? 14 : 20);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (detail.fine) {
        // A thin dark line between rim and field, and light catching the upper left of the field.
        cairo_save(cr);
        cairo_translate(cr, 128, 140);
        cairo_scale(cr, 0.93, 0.93);
        cairo_translate(cr, -128, -140);
        shieldPath(cr);
        cairo_restore(cr);
        setSource(cr, withAlpha(kInk, 0.55));
        cairo_set_line_width(cr, detail.ink * 0.8);
        cairo_stroke(cr);
        ellipsePath(cr, 84, 78, 26, 12);
        setSource(cr, rgb(255, 255, 255, 0.22));
        cairo_fill(cr);
    }
}

// The sword lies across the shield from its hilt at the upper left to its point beyond the lower right.
void drawSword(cairo_t* cr, const Detail& detail) {
    cairo_save(cr);
    cairo_translate(cr, 30, 30);
    cairo_rotate(cr, -std::numbers::pi / 4);
    // Local frame: the pommel at the origin, the blade along +y.
    const double length = 270;
    cairo_new_path(cr);
    // Blade with its point.
    const double b = detail.blade;
    cairo_move_to(cr, -b, 62);
    cairo_line_to(cr, b, 62);
    cairo_line_to(cr, b * 0.8, length - 28);
    cairo_line_to(cr, 0, length);
    cairo_line_to(cr, -b * 0.8, length - 28);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillInked(cr, detail.inked ? kBlade : lighten(kBlade, 0.4), detail);
    if (detail.fine) {
        // The fuller, light on one side of the ridge.
        cairo_rectangle(cr, -3, 70, 3, length - 110);
        setSource(cr, rgb(248, 250, 255));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 70, 3, length - 110);
        setSource(cr, darken(kBlade, 0.22));
        cairo_fill(cr);
    }
    // Grip, crossguard and pommel.
    cairo_rectangle(cr, -7, 10, 14, 44);
    fillInked(cr, kGrip, detail);
    cairo_new_path(cr);
    cairo_move_to(cr, -38, 50);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 34, 64);
    cairo_line_to(cr, -34, 64);
    cairo_close_path(cr);
    fillInked(cr, kGold, detail);
    ellipsePath(cr, 0, 6, 12, 12);
    fillInked(cr, kGold, detail);
    cairo_restore(cr);
}

// The footman's closed helmet, face on, with a T-shaped opening and a crest.
void drawHelmet(cairo_t* cr, const Detail& detail) {
    const double cx = 128, top = 78, bottom = 186, half = 50;
    if (detail.fine) {
        // The crest: a red plume along the top of the dome.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10, top + 8);
        cairo_curve_to(cr, cx - 16, top - 22, cx + 10, top - 40, cx + 44, top - 34);
        cairo_curve_to(cr, cx + 26, top - 20, cx + 18, top - 6, cx + 14, top + 10);
        cairo_close_path(cr);
        fillAndStroke(cr, kPlume, kInk, detail.ink);
    }
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - half, top + 52);
        cairo_curve_to(cr, cx - half, top + 4, cx - 28, top, cx, top);
        cairo_curve_to(cr, cx + 28, top, cx + half, top + 4, cx + half, top + 52);
        cairo_line_to(cr, cx + half - 4, bottom - 10);
        cairo_curve_to(cr, cx + half - 8, bottom, cx + 20, bottom + 2, cx, bottom + 2);
        cairo_curve_to(cr, cx - 20, bottom + 2, cx - half + 8, bottom, cx - half + 4, bottom - 10);
        cairo_close_path(cr);
    };
    outline();
    if (detail.fine) {
        cairo_pattern_t* shade = cairo_pattern_create_linear(cx - half, 0, cx + half, 0);
        const Rgba lit = lighten(kSteel, 0.35), dark = darken(kSteel, 0.3);
        cairo_pattern_add_color_stop_rgb(shade, 0, lit.r, lit.g, lit.b);
        cairo_pattern_add_color_stop_rgb(shade, 0.45, kSteel.r, kSteel.g, kSteel.b);
        cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
    } else {
        setSource(cr, lighten(kSteel, 0.2));
        cairo_fill_preserve(cr);
    }
    if (detail.inked) {
        setSource(cr, kInk);
        cairo_set_line_width(cr, detail.ink);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
    // The eye slit and the breathing slot below it.
    const double slit = detail.fine ? 14 : 22;
    const double eyes = top + 60;
    cairo_rectangle(cr, cx - half + 10, eyes - slit / 2, 2 * half - 20, slit);
    cairo_rectangle(cr, cx - slit / 2, eyes, slit, bottom - 18 - eyes);
    setSource(cr, kInk);
    cairo_fill(cr);
    if (detail.fine) {
        // A ridge down the middle of the dome, and the rivets of the brow band.
        cairo_move_to(cr, cx, top + 4);
        cairo_line_to(cr, cx, eyes - slit / 2 - 4);
        setSource(cr, withAlpha(kInk, 0.45));
        cairo_set_line_width(cr, detail.ink * 0.8);
        cairo_stroke(cr);
        for (int side : {-1, 1}) {
            for (int i = 0; i < 2; ++i) {
                ellipsePath(cr, cx + side * (22 + i * 16), eyes - slit / 2 - 9, 3.5, 3.5);
            }
        }
        setSource(cr, lighten(kSteel, 0.6));
        cairo_fill(cr);
    }
}

} // namespace

void drawEmblem(cairo_t* cr, int size) {
    Detail detail;
    detail.fine = size >= 48;
    detail.inked = size >= 32;
    // Inner lines about a pixel wide at small sizes, and thinner in proportion as the icon grows.
    detail.ink = std::max(3.0, kBoard / size * 1.3);
    // A blade at least a pixel and a half wide.
    detail.blade = std::max(11.0, kBoard / size * 0.75);
    const double outline = std::max(1.0, std::round(size / 42.0));
    cairo_save(cr);
    // Leave room for the outer outline inside the image.
    const double margin = outline + (size >= 64 ? size / 64.0 : 0.0);
    const double scale = (size - 2 * margin) / kBoard;
    cairo_translate(cr, margin, margin);
    cairo_scale(cr, scale, scale);
    drawOutlined(cr, kInk, outline / scale, [&] {
        drawShield(cr, detail);
        drawSword(cr, detail);
        drawHelmet(cr, detail);
    });
    cairo_restore(cr);
}

} // namespace assetgen::icon
