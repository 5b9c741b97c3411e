/*
 * Renders the lab results as one PNG with cairo: a survival chart on the left and a median-level
 * chart on the right share a time axis, and a legend runs beneath them. Each chart is a Chart
 * frame that maps data values to pixels. drawAxes draws a chart's grid, ticks and labels, and then
 * every run draws one curve in the colour matching its index. Survival comes from standing()
 * sampled at 601 times. Levels come from medianLevel() at each level-sample index until no hero is
 * left to count.
 */
#include "tools/sim/lab_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace brimvale::simtool {
namespace {

// Image size in pixels; the charts' frames and the legend row are placed in fixed coordinates
// inside it.
constexpr int kWidth = 1280;
constexpr int kHeight = 600;

struct Rgb {
    double r, g, b;
};
// Curve colours, picked by run index modulo their count; the legend uses the same index, so
// entries match curves.
constexpr Rgb kCurveColors[] = {{0.16, 0.42, 0.78}, {0.90, 0.45, 0.10}, {0.20, 0.62, 0.30}, {0.65, 0.20, 0.60}};

// One chart's frame: the plotting area in pixels and the ranges of its axes.
struct Chart {
    // Plot area in pixels; xMax and yMax must be positive, as both mappings divide by them.
    double left, top, width, height;
    double xMax, yMax;

    double x(double value) const { return left + value / xMax * width; }
    // Pixel y grows downward, so values are measured up from the bottom edge: with top 50, height
    // 430 and yMax 1, y(0.5) = 50 + 430 - 215 = 265.
    double y(double value) const { return top + height - value / yMax * height; }
};

// alignX shifts the text left by that fraction of its advance: 0 starts at x, 0.5 centres on x, 1
// ends at x.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX = 0.0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    cairo_move_to(cr, x - extents.x_advance * alignX, y);
    cairo_show_text(cr, s.c_str());
}

// Rounds range/ticks up to 1, 2, 5 or 10 times a power of ten: range 600 over 8 ticks gives raw
// 75, magnitude 10, and 50 < 75 ≤ 100 gives 100; range 10 gives raw 1.25 and step 2.
double niceStep(double range, int ticks) {
    const double raw = range / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= f * magnitude) {
            return f * magnitude;
        }
    }
    return 10.0 * magnitude;
}

void drawAxes(cairo_t* cr, const Chart& chart, const std::string& title, const std::string& xLabel,
              const std::string& yLabel, double yStep, bool percentY) {
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_set_line_width(cr, 1.0);
    const double xStep = niceStep(chart.xMax, 8);
    // The 1e-9 slack keeps the last tick at xMax even when repeated addition lands just past it.
    for (double v = 0.0; v <= chart.xMax + 1e-9; v += xStep) {
        cairo_move_to(cr, chart.x(v), chart.top);
        cairo_line_to(cr, chart.x(v), chart.top + chart.height);
    }
    for (double v = 0.0; v <= chart.yMax + 1e-9; v += yStep) {
        cairo_move_to(cr, chart.left, chart.y(v));
        cairo_line_to(cr, chart.left + chart.width, chart.y(v));
    }
    cairo_stroke(cr);

    // Axis lines are stroked after the grid so they sit on top of it.
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, chart.left, chart.top);
    cairo_line_to(cr, chart.left, chart.top + chart.height);
    cairo_line_to(cr, chart.left + chart.width, chart.top + chart.height);
    cairo_stroke(cr);
    char label[32];
    for (double v = 0.0; v <= chart.xMax + 1e-9; v += xStep) {
        std::snprintf(label, sizeof label, "%g", v);
        text(cr, chart.x(v), chart.top + chart.height + 18.0, label, 12.0, 0.5);
    }
    for (double v = 0.0; v <= chart.yMax + 1e-9; v += yStep) {
        // Percent charts hold shares, so 0.3 is labelled "30%".
        std::snprintf(label, sizeof label, percentY ? "%g%%" : "%g", percentY ? v * 100.0 : v);
        text(cr, chart.left - 8.0, chart.y(v) + 4.0, label, 12.0, 1.0);
    }
    text(cr, chart.left + chart.width / 2.0, chart.top + chart.height + 40.0, xLabel, 13.0, 0.5);
    text(cr, chart.left + chart.width / 2.0, chart.top - 14.0, title, 16.0, 0.5);
    // The rotation is confined between save and restore so later text is drawn upright again.
    cairo_save(cr);
    cairo_translate(cr, chart.left - 48.0, chart.top + chart.height / 2.0);
    cairo_rotate(cr, -M_PI / 2.0);
    text(cr, 0.0, 0.0, yLabel, 13.0, 0.5);
    cairo_restore(cr);
}

// Under both charts, one entry per set of tables.
void drawLegend(cairo_t* cr, std::span<const LabRun> runs) {
    // Entries are laid left to right; each advances x by its swatch, its measured label width and
    // a gap.
    double x = 80.0;
    const double y = kHeight - 18.0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Rgb c = kCurveColors[i % std::size(kCurveColors)];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, x, y - 4.0);
        cairo_line_to(cr, x + 26.0, y - 4.0);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        const std::string label = "tables: " + runs[i].tables + " (" + std::to_string(runs[i].battles.size()) + " battles)";
        text(cr, x + 34.0, y, label, 13.0);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        x += 34.0 + extents.x_advance + 40.0;
    }
}

// Share of heroes not yet fallen at time t: victories and open battles stay standing.
double standing(const std::vector<LabBattle>& battles, double t) {
    std::size_t count = 0;
    for (const LabBattle& b : battles) {
        // Victories and running battles always count; a defeat counts until its time. With four
        // battles and one defeat at 120 s, the share is 1.0 at t = 100 and 0.75 at t = 130.
        count += b.outcome != Outcome::Defeat || b.time > t ? 1 : 0;
    }
    return battles.empty() ? 0.0 : static_cast<double>(count) / static_cast<double>(battles.size());
}

// Median level at sample i over the heroes still standing then (a victor keeps his last level);
// negative when none is.
double medianLevel(const std::vector<LabBattle>& battles, std::size_t i) {
    std::vector<int> levels;
    for (const LabBattle& b : battles) {
        // A battle still has a sample at i if it lasted that long; a defeated or unfinished battle
        // without one is dropped.
        if (i < b.levelSamples.size()) {
            levels.push_back(b.levelSamples[i]);
        } else if (b.outcome == Outcome::Victory) {
            levels.push_back(b.level);
        }
    }
    if (levels.empty()) {
        return -1.0;
    }
    std::sort(levels.begin(), levels.end());
    // Lower median: for sorted levels [2, 3, 5, 6] the index is (4 - 1) / 2 = 1, giving 3.
    return levels[(levels.size() - 1) / 2];
}

}  // namespace

bool drawLabPlot(const std::string& path, std::span<const LabRun> runs, double seconds, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // At least 10 s, so a run of 0 seconds still gives a non-zero x range for the Chart divisions.
    const double xMax = std::max(seconds, 10.0);

    const Chart survival{80.0, 50.0, 500.0, 430.0, xMax, 1.0};
    drawAxes(cr, survival, "Heroes still standing", "battle time (s)", "share of battles", 0.1, true);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Rgb c = kCurveColors[r % std::size(kCurveColors)];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2.5);
        // 601 samples from 0 to xMax inclusive; the first one starts the path, the rest extend it.
        const int steps = 600;
        for (int i = 0; i <= steps; ++i) {
            const double t = xMax * i / steps;
            const double y = survival.y(standing(runs[r].battles, t));
            i == 0 ? cairo_move_to(cr, survival.x(t), y) : cairo_line_to(cr, survival.x(t), y);
        }
        cairo_stroke(cr);
    }

    // A floor of 5 keeps the level axis usable when every hero stays low.
    int topLevel = 5;
    for (const LabRun& run : runs) {
        for (const LabBattle& b : run.battles) {
            topLevel = std::max(topLevel, b.level);
        }
    }
    const double levelStep = niceStep(topLevel, 8);
    // Rounds the axis up to a whole step: topLevel 23 gives raw 2.875, step 5, and yMax ceil(4.6)
    // * 5 = 25.
    const double yMax = std::ceil(topLevel / levelStep) * levelStep;
    const Chart level{740.0, 50.0, 500.0, 430.0, xMax, yMax};
    drawAxes(cr, level, "Hero level (median of heroes still standing)", "battle time (s)", "level", levelStep,
             false);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Rgb c = kCurveColors[r % std::size(kCurveColors)];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2.5);
        bool drawing = false;
        for (std::size_t i = 0; static_cast<double>(i) * kLevelSampleSeconds <= xMax; ++i) {
            const double value = medianLevel(runs[r].battles, i);
            // A negative median means no hero is left to count; the curve stops there rather than
            // dropping to zero.
            if (value < 0.0) {
                break;
            }
            const double t = static_cast<double>(i) * kLevelSampleSeconds;
            drawing ? cairo_line_to(cr, level.x(t), level.y(value)) : cairo_move_to(cr, level.x(t), level.y(value));
            drawing = true;
        }
        cairo_stroke(cr);
    }
    drawLegend(cr, runs);

    // The context is released first; the surface alone is needed to write the PNG, and it is
    // destroyed whether or not the write succeeds.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "Unable to write plot '" + path + "': " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace brimvale::simtool
