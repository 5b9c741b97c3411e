/*
 * Helpers that paint parts of the menu illustrations onto a Cairo context sized to a fixed 1920 ×
 * 1080 picture. Gradient and light helpers create and destroy their own patterns, so callers keep
 * no Cairo objects. fillRidge builds a height profile with one entry per pixel column, fills it
 * through groundPath and returns it, so scenes can stand figures, banners and grass on the same
 * line. The randomised helpers each seed their own generator, so the same seed repeats the same
 * strokes. finish covers the whole canvas, so the scenes shown call it last.
 */
#include "tools/assetgen/menuart/painter.h"

#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::menuart {

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

// cairo_rectangle adds to whatever path is already current, so a pending path would be filled too.
// Stop positions 0..1 map onto the rectangle's height from y to y + h.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, const std::vector<Stop>& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + h);
    for (const Stop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, stop.at, stop.color.r, stop.color.g, stop.color.b, stop.color.a);
    }
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// Alpha falls to half at 35% of the radius and to zero at the edge. For example, alpha 0.8 with
// radius 260 gives 0.4 at 91 units from the centre. save/restore keeps the operator change and the
// source local to this call.
void softLight(cairo_t* cr, double x, double y, double radius, Rgba color, cairo_operator_t op) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.35, color.r, color.g, color.b, color.a * 0.5);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, color.r, color.g, color.b, 0.0);
    cairo_save(cr);
    cairo_set_operator(cr, op);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

// heights must hold at least kArtWidth + 1 entries, because it is read at every fourth x from 0 to
// 1920, which is 481 points. The outline closes along the bottom edge of the picture.
void groundPath(cairo_t* cr, const std::vector<double>& heights) {
    // Clears any pending path, so only the ground outline is filled afterwards.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kArtHeight);
    for (int x = 0; x <= kArtWidth; x += 4) {
        cairo_line_to(cr, x, heights[x]);
    }
    cairo_line_to(cr, kArtWidth, kArtHeight);
    cairo_close_path(cr);
}

// The four sine weights sum to 0.97, so the heights stay within base ± 0.97·amplitude. Smaller y
// is higher on screen, which is why h is subtracted. With base 700 and amplitude 120, the ridge
// lies between y 583.6 and 816.4.
std::vector<double> fillRidge(cairo_t* cr, double base, double amplitude, double feature, std::uint64_t seed, Rgba color,
    Rgba bottomColor) {
    Random random(seed);
    // Sum of a few sines with random phases and a sprinkle of jagged detail.
    const double phases[4] = {random.range(0, 6.3), random.range(0, 6.3), random.range(0, 6.3), random.range(0, 6.3)};
    std::vector<double> heights(kArtWidth + 1);
    for (int x = 0; x <= kArtWidth; ++x) {
        // feature sets the horizontal scale. The slowest sine repeats every 2π·feature pixels, so
        // feature 170 gives a swell of about 1068 px.
        const double t = x / feature;
        double h = std::sin(t + phases[0]) * 0.55 + std::sin(t * 2.3 + phases[1]) * 0.25
            + std::sin(t * 5.1 + phases[2]) * 0.12 + std::sin(t * 11.7 + phases[3]) * 0.05;
        heights[x] = base - h * amplitude;
    }
    groundPath(cr, heights);
    // The gradient starts at the highest possible peak, base − amplitude, so the top colour meets
    // the crests and reaches bottomColor at the bottom edge.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, base - amplitude, 0, kArtHeight);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottomColor.r, bottomColor.g, bottomColor.b, bottomColor.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    // Has kArtWidth + 1 entries, so any integer x from 0 to 1920 can index it.
    return heights;
}

// Each dab is an ellipse with half-axes 1.8r by 0.6r, rotated by up to ±0.4 rad, where r is
// 0.5–1.3 × size. Its alpha is alpha × 0.4–1.0, and its colour is drawn from palette.
void brushDabs(cairo_t* cr, double x, double y, double w, double h, int count, const std::vector<Rgba>& palette,
    double size, double alpha, std::uint64_t seed) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double px = x + random.uniform() * w;
        const double py = y + random.uniform() * h;
        const double r = size * random.range(0.5, 1.3);
        const Rgba c = palette[random.below(static_cast<int>(palette.size()))];
        // save/restore wraps only the path construction. Cairo stores the path in device space, so
        // the ellipse keeps its rotation while the fill runs under the caller's transform.
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, random.range(-0.4, 0.4));
        ellipsePath(cr, 0, 0, r * 1.8, r * 0.6);
        cairo_restore(cr);
        setSource(cr, withAlpha(c, alpha * random.range(0.4, 1.0)));
        cairo_fill(cr);
    }
}

// Blades are spaced 2–6 px apart from max(0, from) up to, but not including, min(1920, to). Each
// blade is rooted 2 px below the ridge line. The lean range −0.5..0.3 tips most blades to the
// left. Each cubic rises straight up, then bends so its tip ends at x + lean.
void grassAlong(cairo_t* cr, const std::vector<double>& ridge, double from, double to, Rgba color, double height,
    std::uint64_t seed) {
    Random random(seed);
    // The round line cap is left set on cr after the call returns.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x = std::max(0.0, from); x < std::min<double>(kArtWidth, to); x += random.range(2, 6)) {
        const double y = ridge[static_cast<int>(x)] + 2;
        const double len = height * random.range(0.4, 1.2);
        const double lean = random.range(-0.5, 0.3) * len;
        setSource(cr, withAlpha(color, random.range(0.7, 1.0)));
        cairo_set_line_width(cr, random.range(1.2, 2.6));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - len * 0.5, x + lean * 0.5, y - len * 0.8, x + lean, y - len);
        cairo_stroke(cr);
    }
}

// The pole runs from (x, y) up to 0.08·cloth above top, with a gold knob at 0.1·cloth. The cloth
// is 1.6·cloth long and 0.7·cloth deep at the pole.
void banner(cairo_t* cr, double x, double y, double pole, double cloth, Rgba color, Rgba emblem, double wave, bool torn) {
    const double top = y - pole;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, rgb(44, 30, 22));
    cairo_set_line_width(cr, cloth * 0.06);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, top - cloth * 0.08);
    cairo_stroke(cr);
    ellipsePath(cr, x, top - cloth * 0.1, cloth * 0.05, cloth * 0.05);
    setSource(cr, rgb(214, 178, 96));
    cairo_fill(cr);
    const double length = cloth * 1.6;
    const double depth = cloth * 0.7;
    auto edge = [&](double t, double side) {
        // A point along the cloth at fraction t of its length, on its upper (0) or lower (1) edge.
        const double px = x + t * length;
        // The ripple amplitude grows with t, so it is zero at the pole and 0.09·cloth at the free
        // end. The sag of t²·0.18·cloth droops that end: with cloth 120 at t = 1, the sag is 21.6
        // and the depth is 84 × 0.75 = 63.
        const double ripple = std::sin(t * 5.0 + wave) * cloth * 0.09 * t;
        const double sag = t * t * cloth * 0.18;
        const double py = top + side * depth * (1.0 - 0.25 * t) + ripple + sag;
        return std::pair<double, double>(px, py);
    };
    // Traces the upper edge from the pole to the tip in 21 points, then the swallowtail, then the
    // lower edge back, forming one closed outline.
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
        const auto p = edge(i / 20.0, 0.0);
        cairo_line_to(cr, p.first, p.second);
    }
    // Swallowtail end, ragged when torn.
    const auto tipTop = edge(1.0, 0.0);
    const auto tipBottom = edge(1.0, 1.0);
    // The notch sits 82% along the cloth, halfway down its depth.
    const auto notch = edge(0.82, 0.5);
    // Two extra points cut a jagged bite between the upper tip and the notch.
    if (torn) {
        cairo_line_to(cr, tipTop.first - cloth * 0.1, (tipTop.second + notch.second) / 2 + cloth * 0.05);
        cairo_line_to(cr, notch.first + cloth * 0.05, notch.second - cloth * 0.1);
    }
    cairo_line_to(cr, notch.first, notch.second);
    cairo_line_to(cr, tipBottom.first, tipBottom.second);
    for (int i = 20; i >= 0; --i) {
        const auto p = edge(i / 20.0, 1.0);
        cairo_line_to(cr, p.first, p.second);
    }
    cairo_close_path(cr);
    // The outline is copied before filling because cairo_fill clears the path. The copy is reused
    // as the clip for the folds and the emblem, then destroyed at the end.
    cairo_path_t* shape = cairo_copy_path(cr);
    setSource(cr, color);
    cairo_fill(cr);
    // Folds: darker bands following the ripple.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        const double t = (i + 0.5) / 5.0;
        const auto p = edge(t, 0.5);
        const double shade = std::sin(t * 5.0 + wave + 1.2);
        // The fold shade follows the ripple phase shifted by 1.2: a positive value gives a faint
        // white highlight (alpha 0.14), otherwise a black shadow (alpha 0.28).
        softLight(cr, p.first, p.second, cloth * 0.45, shade > 0 ? rgb(255, 255, 255, 0.14) : rgb(0, 0, 0, 0.28));
    }
    // The emblem is a ring of radius 0.2·cloth around a filled triangle, placed 38% along the
    // cloth and midway down. Both stay inside the clip, so they are cut at the cloth edge.
    const auto centre = edge(0.38, 0.5);
    ellipsePath(cr, centre.first, centre.second, cloth * 0.2, cloth * 0.2);
    setSource(cr, emblem);
    cairo_set_line_width(cr, cloth * 0.05);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, centre.first, centre.second - cloth * 0.14);
    cairo_line_to(cr, centre.first + cloth * 0.1, centre.second + cloth * 0.1);
    cairo_line_to(cr, centre.first - cloth * 0.1, centre.second + cloth * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(shape);
}

// The band of light is the figure minus a copy shifted by (dx, dy), so it lies on the side the
// shift moves away from. For example, dx = 4 leaves a strip up to 4 units wide along the figure's
// left edges.
void rimLit(cairo_t* cr, Rgba light, double dx, double dy, const std::function<void()>& body) {
    // push_group redirects drawing, so body reaches the canvas only through the later paint of the
    // group.
    cairo_push_group(cr);
    body();
    cairo_pattern_t* figure = cairo_pop_group(cr);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    // Light where the figure is but its shifted copy is not.
    cairo_push_group(cr);
    setSource(cr, light);
    cairo_mask(cr, figure);
    // push_group saved the state, so this operator change is undone when pop_group returns.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_t* rim = cairo_pop_group(cr);
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    cairo_pattern_destroy(figure);
}

// Each bird is two cubics meeting at (bx, by), with wingtips s to either side and 0.3·s above; s
// is 6–12. Birds scatter ±spread horizontally and ±0.4·spread vertically.
void birds(cairo_t* cr, double x, double y, double spread, int count, Rgba color, std::uint64_t seed) {
    Random random(seed);
    setSource(cr, color);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double bx = x + random.range(-spread, spread);
        const double by = y + random.range(-spread * 0.4, spread * 0.4);
        const double s = random.range(6, 12);
        cairo_set_line_width(cr, s * 0.22);
        cairo_move_to(cr, bx - s, by - s * 0.3);
        cairo_curve_to(cr, bx - s * 0.5, by - s * 0.6, bx - s * 0.2, by - s * 0.3, bx, by);
        cairo_curve_to(cr, bx + s * 0.2, by - s * 0.3, bx + s * 0.5, by - s * 0.6, bx + s, by - s * 0.3);
        cairo_stroke(cr);
    }
}

// The vignette is clear within 0.45·height (486 px) of the centre and darkens to alpha vignette at
// 0.62·width (1190.4 px).
void finish(cairo_t* cr, double vignette, std::uint64_t seed) {
    cairo_pattern_t* shade = cairo_pattern_create_radial(kArtWidth / 2.0, kArtHeight / 2.0, kArtHeight * 0.45,
        kArtWidth / 2.0, kArtHeight / 2.0, kArtWidth * 0.62);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.02, 0.01, 0.03, vignette);
    cairo_rectangle(cr, 0, 0, kArtWidth, kArtHeight);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // Adds 5000 black or white grain dabs of size 3, each with alpha 0.035 × 0.4–1.0.
    brushDabs(cr, 0, 0, kArtWidth, kArtHeight, 5000, {rgb(255, 255, 255), rgb(0, 0, 0)}, 3.0, 0.035, seed);
}

} // namespace assetgen::menuart
