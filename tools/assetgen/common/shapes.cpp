#include "tools/assetgen/common/shapes.h"

#include <cmath>
#include <numbers>

namespace assetgen {

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fillAndStroke(cairo_t* cr, Rgba fill, Rgba outline, double lineWidth) {
    setSource(cr, fill);
    cairo_fill_preserve(cr);
    setSource(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgba color) {
    if (radius <= 0.0) {
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, color.r, color.g, color.b, color.a * 0.45);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, color.r, color.g, color.b, 0.0);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, pattern);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

void drawOutlined(cairo_t* cr, Rgba outline, double width, const std::function<void()>& body) {
    cairo_push_group(cr);
    body();
    cairo_pattern_t* layer = cairo_pop_group(cr);
    // The layer pattern lives in device space at the current transform; offsets are applied as translations
    // in user space so the outline keeps its width at any resolution.
    constexpr int kSteps = 8;
    cairo_save(cr);
    setSource(cr, outline);
    for (int i = 0; i < kSteps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kSteps;
        cairo_save(cr);
        cairo_translate(cr, width * std::cos(angle), width * std::sin(angle));
        cairo_mask(cr, layer);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_source(cr, layer);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(layer);
}

} // namespace assetgen
