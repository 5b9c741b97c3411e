/*
 * Draws the four pickup sprites with Cairo paths and writes each one through writeSpritePair at a
 * fixed size: a 16-pixel crystal, a 24-pixel orb, and 32-pixel meat and flask. Each drawing
 * function receives only the context and works in the sprite's own pixel coordinates. The main
 * body shapes are drawn inside a drawOutlined callback with an outline colour and width.
 * Highlights, bands and details are painted after that call, on top of the result.
 */
#include "tools/assetgen/world/world_art.h"

#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/common/sprite_pair.h"

#include <cmath>
#include <numbers>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;

// A pale faceted crystal: nearly white so the scene's tint gives each kind of gem its colour.
void experienceStone(cairo_t* cr) {
    const double cx = 8;
    const double top[2] = {cx, 1.2}, left[2] = {2.2, 6.5}, right[2] = {13.8, 6.5}, bottom[2] = {cx, 15};
    const double mid[2] = {cx, 7.5};
    // Fills one triangle in a grey level. The four facets meet at mid and darken from 0.98 at the
    // top left to 0.6 at the bottom right, so the stone reads as lit from the upper left.
    auto facet = [&](const double* a, const double* b, const double* c, double shade) {
        cairo_new_path(cr);
        cairo_move_to(cr, a[0], a[1]);
        cairo_line_to(cr, b[0], b[1]);
        cairo_line_to(cr, c[0], c[1]);
        cairo_close_path(cr);
        setSource(cr, rgb(static_cast<int>(255 * shade), static_cast<int>(255 * shade), static_cast<int>(255 * shade)));
        cairo_fill(cr);
    };
    drawOutlined(cr, rgb(30, 30, 40, 0.9), 0.7, [&] {
        facet(top, left, mid, 0.98);
        facet(top, right, mid, 0.86);
        facet(left, bottom, mid, 0.74);
        facet(right, bottom, mid, 0.6);
    });
    ellipsePath(cr, 5.6, 4.8, 1.1, 0.8);
    setSource(cr, rgb(255, 255, 255));
    cairo_fill(cr);
}

void eliteOrb(cairo_t* cr) {
    const double c = 12;
    glow(cr, c, c, 12, rgb(200, 130, 255, 0.45));
    drawOutlined(cr, rgb(36, 18, 48, 0.95), 0.8, [&] {
        // The gradient's inner circle sits up and left of the centre, which puts the bright spot
        // there.
        cairo_pattern_t* body = cairo_pattern_create_radial(c - 2.5, c - 3, 1, c, c, 8.5);
        cairo_pattern_add_color_stop_rgb(body, 0.0, 1.0, 0.95, 1.0);
        cairo_pattern_add_color_stop_rgb(body, 0.35, 0.82, 0.56, 1.0);
        cairo_pattern_add_color_stop_rgb(body, 1.0, 0.36, 0.12, 0.6);
        cairo_arc(cr, c, c, 8.2, 0, 2 * kPi);
        cairo_set_source(cr, body);
        cairo_fill(cr);
        cairo_pattern_destroy(body);
    });
    // A golden band around it.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1.0, 0.36);
    cairo_arc(cr, 0, 0, 10.5, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, rgb(246, 206, 104));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    ellipsePath(cr, c - 3, c - 3.5, 1.8, 1.2);
    setSource(cr, rgb(255, 255, 255, 0.9));
    cairo_fill(cr);
}

void meat(cairo_t* cr) {
    drawOutlined(cr, rgb(40, 16, 10, 0.95), 0.9, [&] {
        // The bone, sticking out to the lower right.
        setSource(cr, rgb(238, 230, 210));
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 17, 17);
        cairo_line_to(cr, 26, 26);
        cairo_stroke(cr);
        ellipsePath(cr, 27.5, 24.5, 2.4, 2.4);
        ellipsePath(cr, 24.5, 27.5, 2.4, 2.4);
        cairo_fill(cr);
        // The joint.
        cairo_save(cr);
        cairo_translate(cr, 13, 13);
        cairo_rotate(cr, -kPi / 4);
        cairo_scale(cr, 1.0, 0.8);
        cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
        cairo_restore(cr);
        setSource(cr, rgb(150, 62, 40));
        cairo_fill(cr);
    });
    // A smaller, lighter oval drawn over the joint, outside the outline call, forms the top
    // surface of the meat.
    cairo_save(cr);
    cairo_translate(cr, 12, 12);
    cairo_rotate(cr, -kPi / 4);
    cairo_scale(cr, 1.0, 0.7);
    cairo_arc(cr, 0, -1, 7, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, rgb(196, 96, 60));
    cairo_fill(cr);
    ellipsePath(cr, 9, 8.5, 3.2, 1.8);
    setSource(cr, rgb(240, 170, 120));
    cairo_fill(cr);
    ellipsePath(cr, 16.5, 17.5, 3.0, 2.0);
    setSource(cr, rgb(236, 214, 196));
    cairo_fill(cr);
}

void healthElixir(cairo_t* cr) {
    drawOutlined(cr, rgb(30, 10, 14, 0.95), 0.9, [&] {
        // Round flask with a neck and a cork.
        cairo_arc(cr, 16, 20, 9.5, 0, 2 * kPi);
        setSource(cr, rgb(200, 220, 230, 0.9));
        cairo_fill(cr);
        cairo_rectangle(cr, 13, 5, 6, 8);
        cairo_fill(cr);
        cairo_rectangle(cr, 12.5, 2, 7, 4);
        setSource(cr, rgb(150, 104, 64));
        cairo_fill(cr);
    });
    // Clipped to a circle slightly inside the flask so the liquid never covers the outline. The
    // rectangle fills from y 15 down, and the flat ellipse at 15.2 is the liquid's surface.
    cairo_save(cr);
    cairo_arc(cr, 16, 20, 8.2, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rectangle(cr, 6, 15, 20, 16);
    cairo_pattern_t* liquid = cairo_pattern_create_linear(8, 15, 24, 28);
    cairo_pattern_add_color_stop_rgb(liquid, 0.0, 0.98, 0.3, 0.3);
    cairo_pattern_add_color_stop_rgb(liquid, 1.0, 0.62, 0.06, 0.12);
    cairo_set_source(cr, liquid);
    cairo_fill(cr);
    cairo_pattern_destroy(liquid);
    ellipsePath(cr, 16, 15.2, 8.2, 1.6);
    setSource(cr, rgb(255, 140, 130));
    cairo_fill(cr);
    cairo_restore(cr);
    // Glass glint. It is drawn after the clip is restored, so it can sit over both the liquid and
    // the empty glass.
    ellipsePath(cr, 12, 17, 1.8, 3.2);
    setSource(cr, rgb(255, 255, 255, 0.75));
    cairo_fill(cr);
    // A small cross on the glass.
    setSource(cr, rgb(255, 240, 236));
    cairo_rectangle(cr, 15, 20, 2, 6);
    cairo_rectangle(cr, 13, 22, 6, 2);
    cairo_fill(cr);
}

} // namespace

bool writePickups(const std::filesystem::path& root) {
    // "&&" stops at the first failed sprite, so the ones after it are not written.
    return writeSpritePair(root, "ui/experience-stone.png", 16, 16, experienceStone)
        && writeSpritePair(root, "ui/elite-experience-orb.png", 24, 24, eliteOrb)
        && writeSpritePair(root, "ui/meat.png", 32, 32, meat)
        && writeSpritePair(root, "ui/health-elixir.png", 32, 32, healthElixir);
}

} // namespace assetgen::world
