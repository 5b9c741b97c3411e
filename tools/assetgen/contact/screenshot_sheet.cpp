/*
 * Lists a folder's PNG screenshots and lays them out as one contact-sheet image.
 * screenshotsInOrder orders them by write time, then by path, and writeScreenshotSheet takes that
 * list and places the files row by row into a grid of equal cells on a Canvas. Each cell holds a
 * scaled, clipped thumbnail, or a red cross when the file cannot be loaded, with the file's stem
 * written in the label band below. The first screenshot's aspect ratio sets the height of every
 * cell, and the finished canvas is written as a PNG.
 */
#include "tools/assetgen/contact/screenshot_sheet.h"

#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/color.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <memory>
#include <system_error>

namespace assetgen {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Gap around the sheet and between cells; each cell carries one margin on its right and bottom.
constexpr double kMargin = 12.0;
// Band under each thumbnail that holds the file name; the text baseline sits 16 units into it.
constexpr double kLabelHeight = 22.0;

} // namespace

std::vector<std::filesystem::path> screenshotsInOrder(const std::filesystem::path& folder) {
    struct Entry {
        std::filesystem::file_time_type written;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened yields no entries instead of
    // throwing, so the caller reports it as holding no screenshots.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_regular_file() && item.path().extension() == ".png") {
            // If the write time cannot be read, the error_code overload returns
            // file_time_type::min(), so that file sorts first.
            entries.push_back({item.last_write_time(error), item.path()});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Files written within the same clock tick are ordered by path, which keeps the sheet's
        // order the same from run to run.
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    std::vector<std::filesystem::path> paths;
    for (const Entry& entry : entries) {
        paths.push_back(entry.path);
    }
    return paths;
}

bool writeScreenshotSheet(const ScreenshotSheetOptions& options) {
    const std::vector<std::filesystem::path> files = screenshotsInOrder(options.folder);
    if (files.empty()) {
        std::fprintf(stderr, "No screenshots in '%s'\n", options.folder.c_str());
        return false;
    }
    // The column count is kept between 1 and the file count: 4 files with 6 columns requested give
    // 4 columns, and 0 requested gives 1.
    const int columns = std::max(1, std::min(options.columns, static_cast<int>(files.size())));
    // Rounds up: 7 files in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    const double thumbWidth = std::max(16, options.thumbnailWidth);
    // Every screenshot of a run has the window's size; the first one sets the cell.
    double thumbHeight = thumbWidth * 9.0 / 16.0;
    if (Surface first{loadPng(files.front()), cairo_surface_destroy}; first) {
        // A 1280 × 720 first shot at width 320 gives a height of 180; the max(1, …) guards against
        // a zero width.
        thumbHeight = thumbWidth * cairo_image_surface_get_height(first.get()) /
                      std::max(1, cairo_image_surface_get_width(first.get()));
    }
    const double cellWidth = thumbWidth + kMargin;
    const double cellHeight = thumbHeight + kLabelHeight + kMargin;
    // Six 320-wide columns give 12 + 6 × 332 = 2004 pixels.
    Canvas canvas(static_cast<int>(kMargin + columns * cellWidth), static_cast<int>(kMargin + rows * cellHeight));
    if (!canvas.valid()) {
        std::fprintf(stderr, "Unable to create the screenshot sheet\n");
        return false;
    }
    cairo_t* cr = canvas.context();
    setSource(cr, rgb(28, 30, 34));
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14.0);

    for (std::size_t i = 0; i < files.size(); ++i) {
        const double x = kMargin + static_cast<double>(i % columns) * cellWidth;
        const double y = kMargin + static_cast<double>(i / columns) * cellHeight;
        Surface shot{loadPng(files[i]), cairo_surface_destroy};
        if (shot) {
            const double w = cairo_image_surface_get_width(shot.get());
            const double h = cairo_image_surface_get_height(shot.get());
            // The smaller of the two ratios fits the whole shot inside the cell; the clip trims
            // any overflow from a shot of another size.
            const double s = std::min(thumbWidth / std::max(1.0, w), thumbHeight / std::max(1.0, h));
            // The save/restore keeps the clip, translation and scale from reaching the next cell
            // or the label.
            cairo_save(cr);
            cairo_rectangle(cr, x, y, thumbWidth, thumbHeight);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, shot.get(), 0.0, 0.0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // A screenshot that cannot be read still gets its cell, crossed out, so the gap is seen.
            setSource(cr, rgb(150, 40, 40));
            cairo_set_line_width(cr, 3.0);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + thumbWidth, y + thumbHeight);
            cairo_move_to(cr, x + thumbWidth, y);
            cairo_line_to(cr, x, y + thumbHeight);
            cairo_stroke(cr);
        }
        setSource(cr, rgb(236, 232, 220));
        cairo_move_to(cr, x + 2.0, y + thumbHeight + 16.0);
        cairo_show_text(cr, files[i].stem().c_str());
    }
    if (!canvas.writePng(options.output)) {
        return false;
    }
    std::printf("screenshot sheet: %s (%zu screenshots, %d x %d)\n", options.output.c_str(), files.size(),
        canvas.width(), canvas.height());
    return true;
}

} // namespace assetgen
