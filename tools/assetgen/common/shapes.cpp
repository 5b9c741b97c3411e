/*
 * Path and compositing helpers on a Cairo context: ellipses as a scaled unit circle, a
 * fill-then-stroke pair and an additive radial glow. drawOutlined renders a body into a group,
 * paints the outline colour through a dilated copy of its alpha, then paints the body back on top.
 * ellipsePath, glow and drawOutlined restore any transform, operator or source they change.
 * fillAndStroke leaves its source, line width and line join set on the context.
 */
#include "tools/assetgen/common/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assetgen {

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Degenerate radii add nothing; a zero scale would make the transform singular.
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    // Cairo keeps paths in device space, so restoring the transform keeps the ellipse while a
    // later stroke gets uniform width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A new sub-path stops the arc from being joined by a line to an open point of the current
    // path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fillAndStroke(cairo_t* cr, Rgba fill, Rgba outline, double lineWidth) {
    setSource(cr, fill);
    // fill_preserve keeps the path, so the stroke outlines the same shape; half the stroke width
    // falls inside over the fill.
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
    // Stops: full alpha at the centre, 45% of it at 0.45 of the radius, zero at the edge.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, color.r, color.g, color.b, color.a * 0.45);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, color.r, color.g, color.b, 0.0);
    cairo_save(cr);
    // ADD brightens what is underneath instead of covering it, so overlapping glows accumulate.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, pattern);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

namespace {

// The silhouette grown by `radius` pixels in every direction (a square max filter on alpha, done as a row pass
// and a column pass), as an A8 surface placed exactly over the layer's surface.
cairo_surface_t* grownSilhouette(cairo_surface_t* layer, int radius) {
    // ARGB32 alpha is the high byte of each native-endian 32-bit pixel; the caller only passes
    // ARGB32 surfaces.
    const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    const unsigned char* pixels = cairo_image_surface_get_data(layer);
    cairo_surface_t* grown = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    // When the layer has no pixel data or the new surface failed, the surface is returned without
    // the filter pass.
    if (pixels == nullptr || cairo_surface_status(grown) != CAIRO_STATUS_SUCCESS) {
        return grown;
    }
    // Separable max filter: the row pass writes here and the column pass reads this into the A8
    // surface. Each pixel costs 2·radius+1 reads per pass rather than (2·radius+1)²; with radius 2
    // a lone opaque pixel becomes a 5×5 opaque square.
    std::vector<unsigned char> rows(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* out = &rows[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            unsigned char best = 0;
            for (int k = std::max(0, x - radius); k <= std::min(w - 1, x + radius); ++k) {
                best = std::max(best, static_cast<unsigned char>(line[k] >> 24));
            }
            out[x] = best;
        }
    }
    // Flushing before writing the bytes directly, and marking them dirty afterwards, keeps Cairo's
    // view of the surface consistent.
    cairo_surface_flush(grown);
    unsigned char* target = cairo_image_surface_get_data(grown);
    const int targetStride = cairo_image_surface_get_stride(grown);
    for (int y = 0; y < h; ++y) {
        unsigned char* out = target + static_cast<std::ptrdiff_t>(y) * targetStride;
        for (int x = 0; x < w; ++x) {
            unsigned char best = 0;
            for (int k = std::max(0, y - radius); k <= std::min(h - 1, y + radius); ++k) {
                best = std::max(best, rows[static_cast<std::size_t>(k) * w + x]);
            }
            out[x] = best;
        }
    }
    cairo_surface_mark_dirty(grown);
    double ox = 0.0, oy = 0.0;
    // A popped group surface carries a device offset locating it on the target; copying it keeps
    // the grown mask aligned with the layer.
    cairo_surface_get_device_offset(layer, &ox, &oy);
    cairo_surface_set_device_offset(grown, ox, oy);
    return grown;
}

} // namespace

void drawOutlined(cairo_t* cr, Rgba outline, double width, const std::function<void()>& body) {
    // Everything body draws goes into an intermediate group instead of the target.
    cairo_push_group(cr);
    body();
    cairo_pattern_t* layer = cairo_pop_group(cr);
    // The width is measured in device pixels through the current transform: at scale 2, width 1.5
    // gives 3 pixels, with a minimum of 1.
    double dx = width, dy = 0.0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    const int radius = std::max(1, static_cast<int>(std::lround(std::hypot(dx, dy))));
    cairo_surface_t* surface = nullptr;
    // The fast path needs readable ARGB32 image pixels; any other group surface uses the
    // shifted-copy branch.
    if (cairo_pattern_get_surface(layer, &surface) == CAIRO_STATUS_SUCCESS
        && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
        && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(surface);
        cairo_surface_t* grown = grownSilhouette(surface, radius);
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(grown);
        cairo_matrix_t matrix;
        // The mask takes the layer's pattern matrix, so it lands exactly where the layer will be
        // painted.
        cairo_pattern_get_matrix(layer, &matrix);
        cairo_pattern_set_matrix(mask, &matrix);
        cairo_save(cr);
        setSource(cr, outline);
        // The outline colour covers the silhouette plus its grown border; the body painted next
        // hides the interior.
        cairo_mask(cr, mask);
        cairo_restore(cr);
        cairo_pattern_destroy(mask);
        cairo_surface_destroy(grown);
    } else {
        // Any other surface: the outline from copies of the layer shifted around a circle.
        constexpr int kSteps = 8;
        cairo_save(cr);
        setSource(cr, outline);
        for (int i = 0; i < kSteps; ++i) {
            // Eight copies at 45° steps on a circle of radius width, in user units.
            const double angle = 2.0 * std::numbers::pi * i / kSteps;
            cairo_save(cr);
            cairo_translate(cr, width * std::cos(angle), width * std::sin(angle));
            cairo_mask(cr, layer);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    // Painting the layer last keeps the body on top of its outline.
    cairo_save(cr);
    cairo_set_source(cr, layer);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(layer);
}

} // namespace assetgen
