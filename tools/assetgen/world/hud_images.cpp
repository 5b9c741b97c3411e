#include "tools/assetgen/world/world_art.h"

#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/world/periodic_noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;

// The footman's face under his helmet, for the rank badge (drawn at 32 × 25 with nearest filtering).
void drawPortrait(cairo_t* cr) {
    cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, kPortraitHeight);
    cairo_pattern_add_color_stop_rgb(back, 0.0, 0.16, 0.24, 0.36);
    cairo_pattern_add_color_stop_rgb(back, 1.0, 0.06, 0.09, 0.15);
    cairo_rectangle(cr, 0, 0, kPortraitWidth, kPortraitHeight);
    cairo_set_source(cr, back);
    cairo_fill(cr);
    cairo_pattern_destroy(back);
    const double cx = 23;
    // Shoulders with a blue tabard.
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 38);
    cairo_curve_to(cr, 6, 30, 14, 28, cx, 28);
    cairo_curve_to(cr, 32, 28, 40, 30, 42, 38);
    cairo_close_path(cr);
    setSource(cr, rgb(150, 156, 166));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 7, 30, 14, 8);
    setSource(cr, rgb(48, 86, 170));
    cairo_fill(cr);
    // Face and beard.
    ellipsePath(cr, cx, 21, 8, 9);
    setSource(cr, rgb(226, 176, 136));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 8, 22);
    cairo_curve_to(cr, cx - 7, 31, cx + 7, 31, cx + 8, 22);
    cairo_line_to(cr, cx + 5, 25);
    cairo_line_to(cr, cx - 5, 25);
    cairo_close_path(cr);
    setSource(cr, rgb(140, 88, 48));
    cairo_fill(cr);
    // Eyes under the brim.
    cairo_rectangle(cr, cx - 5, 18, 3, 2);
    cairo_rectangle(cr, cx + 2, 18, 3, 2);
    setSource(cr, rgb(30, 26, 30));
    cairo_fill(cr);
    // Helmet: a dome with a brim and a nose guard.
    cairo_new_path(cr);
    cairo_arc(cr, cx, 16, 10.5, kPi, 2 * kPi);
    cairo_close_path(cr);
    setSource(cr, rgb(176, 184, 196));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 12, 14.5, 24, 3);
    setSource(cr, rgb(126, 134, 148));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 1, 15, 2, 7);
    cairo_fill(cr);
    ellipsePath(cr, cx - 4, 9, 3, 2);
    setSource(cr, rgb(232, 238, 246));
    cairo_fill(cr);
    // The plume.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 1, 6);
    cairo_curve_to(cr, cx + 4, -1, cx + 12, 1, cx + 16, 6);
    cairo_curve_to(cr, cx + 10, 4, cx + 5, 5, cx + 1, 7);
    cairo_close_path(cr);
    setSource(cr, rgb(60, 110, 210));
    cairo_fill(cr);
}

} // namespace

bool writeHudImages(const std::filesystem::path& root) {
    Canvas portrait(kPortraitWidth, kPortraitHeight);
    drawPortrait(portrait.context());
    if (!portrait.writePng(root / "ui/footman-portrait.png")) {
        return false;
    }
    // The low-health vignette: the HUD cuts it at a quarter and three quarters into nine cells and stretches
    // the edge cells along the screen's edges, so the edges depend only on the distance to their own border
    // and the corners on the distance from the inner corner. The centre is never drawn.
    Canvas vignette(kVignetteSide, kVignetteSide);
    cairo_surface_t* surface = vignette.surface();
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double cut = kVignetteSide / 4.0;
    for (int y = 0; y < kVignetteSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < kVignetteSide; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = std::max({0.0, cut - px, px - (kVignetteSide - cut)});
            const double dy = std::max({0.0, cut - py, py - (kVignetteSide - cut)});
            const double depth = std::min(1.0, std::hypot(dx, dy) / cut);
            const double alpha = std::clamp(std::pow(smoothstep(0.0, 1.0, depth), 1.6), 0.0, 0.95);
            const double red = 0.62 - 0.3 * depth;
            const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255));
            const auto r = static_cast<std::uint32_t>(std::lround(red * alpha * 255));
            const auto g = static_cast<std::uint32_t>(std::lround(0.02 * alpha * 255));
            const auto b = static_cast<std::uint32_t>(std::lround(0.03 * alpha * 255));
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return vignette.writePng(root / "ui/low-health-vignette-v2.png");
}

} // namespace assetgen::world
