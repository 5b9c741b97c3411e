/*
 * Builds one PNG preview of the generated assets. writeContactSheet collects closures: two mock
 * battle scenes when no kinds are filtered, one line per unit colour variant, and one per other
 * image folder. Each closure draws at a given y and returns the height it used. All closures run
 * twice, first on a 4×4 scratch canvas to sum the height, then on the real canvas, so each must
 * return the same height both times. Unit sheets are read as five-column grids of square frames
 * that Layout copies cell by cell.
 */
#include "tools/assetgen/contact/contact_sheet.h"

#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/color.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace assetgen {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Missing files give an empty handle that callers skip; loadPng is only reached for existing
// paths.
Surface open(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        return {nullptr, cairo_surface_destroy};
    }
    return {loadPng(path), cairo_surface_destroy};
}

// Up to two team colours per kind plus an elite; unused slots stay empty and produce no line.
struct UnitEntry {
    std::string id;
    std::string alive[2]; // relative paths under upscaled/, two colours
    std::string dying[2];
    std::string eliteAlive;
    std::string eliteDying;
};

// unitEntries never picks index 6, since its formula maps 6 on to 7, and red is always the first
// colour anyway.
const char* const kColours[8] = {"blue", "cyan", "white", "orange", "yellow", "purple", "red", "black"};

std::vector<UnitEntry> unitEntries() {
    std::vector<UnitEntry> entries;
    // The footman has blue and black sheets only, no enemy or elite paths.
    UnitEntry footman{"footman", {"units/footman-blue.png", "units/footman-black.png"},
        {"units/footman-death-blue.png", "units/footman-death-black.png"}, "", ""};
    entries.push_back(footman);
    const char* const ids[] = {"peon", "grunt", "ogre", "troll-axethrower", "goblin-sapper", "catapult",
        "death-knight", "dragon", "skeleton", "daemon", "raider", "necrolyte", "spearman", "warlock", "fire-elemental"};
    int pick = 0;
    for (const char* id : ids) {
        ++pick;
        UnitEntry e;
        e.id = id;
        // The daemon has a single sheet, no colour folders and no elite.
        if (e.id == "daemon") {
            e.alive[0] = "units/daemon.png";
            e.dying[0] = "units/daemon-death.png";
        } else {
            for (int k = 0; k < 2; ++k) {
                // Red (the colour every battle can fall back to) and one other, changing from kind to kind.
                const int other = (pick * 3) % 7;
                const std::string colour = k == 0 ? "red" : kColours[other >= 6 ? 7 : other];
                e.alive[k] = "units/enemy-colors/" + e.id + "/" + colour + ".png";
                e.dying[k] = "units/enemy-deaths/" + e.id + "/" + colour + ".png";
            }
            e.eliteAlive = "units/elite-colors/" + e.id + "/red.png";
            e.eliteDying = "units/elite-deaths/" + e.id + "/red.png";
        }
        entries.push_back(e);
    }
    // Critters have one uncoloured sheet each and no elite.
    for (const char* critter : {"sheep", "boar", "seal"}) {
        UnitEntry e;
        e.id = critter;
        e.alive[0] = std::string("critters/") + critter + ".png";
        e.dying[0] = std::string("critters/") + critter + "-death.png";
        entries.push_back(e);
    }
    return entries;
}

struct Cell {
    int column;
    int row;
};

class Layout {
public:
    Layout(cairo_t* cr, double scale) : cr(cr), scale(scale) {}

    // Draws frames of a five-column sheet in a line; returns the width used.
    double frames(cairo_surface_t* sheet, const std::vector<Cell>& cells, double x, double y) {
        const int width = cairo_image_surface_get_width(sheet);
        // Frames are square with side width / 5: a 640-wide sheet has 128-pixel frames, drawn 64
        // wide at scale 0.5.
        const double f = width / 5.0;
        const double side = f * scale;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double cx = x + i * side;
            cairo_save(cr);
            // Clipping to one frame stops neighbouring cells of the sheet from showing.
            cairo_rectangle(cr, cx, y, side, side);
            cairo_clip(cr);
            cairo_translate(cr, cx, y);
            cairo_scale(cr, scale, scale);
            // The negative source offset brings the wanted cell to the origin before the scale is
            // applied.
            cairo_set_source_surface(cr, sheet, -cells[i].column * f, -cells[i].row * f);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // The returned width has no trailing gap; callers add their own spacing.
        return cells.size() * side;
    }

    void label(const std::string& text, double x, double y, double size = 14.0) {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        setSource(cr, rgb(250, 246, 230));
        // The text's baseline sits at y, so callers pass y + 18 to place it inside their line.
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, text.c_str());
    }

private:
    cairo_t* cr;
    double scale;
};

// Number of whole square rows: a 640 × 1024 sheet has frame side 128 and 8 rows; sheets under 5
// pixels wide give 0.
int sheetRows(cairo_surface_t* s) {
    const int f = cairo_image_surface_get_width(s) / 5;
    return f > 0 ? cairo_image_surface_get_height(s) / f : 0;
}

// One line per colour: idle in all five directions, the walk and the attack towards the south-east, then
// every dying frame.
double unitLine(Layout& layout, cairo_surface_t* alive, cairo_surface_t* dying, double x, double y, double scale) {
    double used = 0.0;
    double height = 0.0;
    if (alive != nullptr) {
        std::vector<Cell> cells;
        // Row 0 in all five columns, then column 3 of every later row.
        for (int c = 0; c < 5; ++c) {
            cells.push_back({c, 0});
        }
        for (int r = 1; r < sheetRows(alive); ++r) {
            cells.push_back({3, r});
        }
        // A 12-pixel gap separates the alive frames from the dying ones.
        used += layout.frames(alive, cells, x, y) + 12.0;
        height = cairo_image_surface_get_width(alive) / 5.0 * scale;
    }
    if (dying != nullptr) {
        std::vector<Cell> cells;
        for (int r = 0; r < sheetRows(dying); ++r) {
            // Column 3 of every dying row except the last, which uses column 4.
            cells.push_back({r == sheetRows(dying) - 1 ? 4 : 3, r});
        }
        layout.frames(dying, cells, x + used, y);
        height = std::max(height, cairo_image_surface_get_width(dying) / 5.0 * scale);
    }
    // The line height is the larger frame side; without an alive sheet, used stays 0 and the dying
    // frames start at x.
    return height;
}

// A mock battle view of 960 × 540 logical pixels: the figures placed as the game places them (feet at three
// quarters of the frame, west-facing columns mirrored, shadows under them), so their size and legibility can
// be judged against each other. In pixel-art mode the base images are doubled with nearest filtering.
struct Placement {
    std::string path;
    double x = 0.0; // logical screen position of the feet
    double y = 0.0;
    // Sheet row to show; a negative row picks the last row, as the corpses use.
    int row = 0;
    // Multiplies the drawn frame side and the shadow size.
    double scale = 1.0;
    // Flying figures sort as if 75 pixels lower, so they draw over ground figures near them.
    bool flying = false;
    // When true, the direction is computed toward the hero and the stored direction is ignored.
    bool faceHero = true;
    // Compass index 0–7; values above 4 are drawn mirrored.
    int direction = 3;
};

double battleScene(cairo_t* cr, const std::filesystem::path& assets, double top, bool pixelArt) {
    const double left = 150.0;
    cairo_save(cr);
    cairo_rectangle(cr, left, top, 960.0, 540.0);
    cairo_clip(cr);
    setSource(cr, rgb(84, 116, 62));
    cairo_paint(cr);
    // Sixty grass patches at positions from fixed multipliers modulo the scene size, so the ground
    // is the same on every run.
    for (int i = 0; i < 60; ++i) {
        setSource(cr, rgb(74 + (i * 7) % 20, 104 + (i * 13) % 24, 54, 0.6));
        cairo_arc(cr, left + (i * 157) % 960, top + (i * 89) % 540, 10.0 + (i * 5) % 20, 0.0, 6.3);
        cairo_fill(cr);
    }
    const double heroX = 480.0, heroY = 290.0;
    // Aggregate initialisation fills fields in order and omitted ones keep their defaults, so most
    // figures face the hero at scale 1.
    std::vector<Placement> figures = {
        {"units/footman-blue.png", heroX, heroY, 0, 1.0, false, false, 3},
        {"units/enemy-colors/peon/red.png", 330, 200, 2},
        {"units/enemy-colors/grunt/red.png", 400, 170, 6},
        {"units/elite-colors/grunt/red.png", 560, 180, 5, 1.4},
        {"units/enemy-colors/ogre/black.png", 640, 260, 1},
        {"units/elite-colors/ogre/black.png", 700, 380, 7, 1.4},
        {"units/enemy-colors/troll-axethrower/black.png", 230, 300, 3},
        {"units/enemy-colors/goblin-sapper/orange.png", 380, 360, 2},
        {"units/enemy-colors/catapult/orange.png", 130, 450, 0},
        {"units/enemy-colors/death-knight/white.png", 820, 180, 1},
        {"units/enemy-colors/dragon/purple.png", 560, 420, 1, 1.0, true},
        {"units/enemy-colors/skeleton/white.png", 470, 430, 3},
        {"units/enemy-colors/raider/white.png", 290, 470, 2},
        {"units/enemy-colors/necrolyte/cyan.png", 880, 330, 0},
        {"units/enemy-colors/spearman/purple.png", 120, 220, 6},
        {"units/enemy-colors/warlock/yellow.png", 860, 470, 5},
        {"units/enemy-colors/fire-elemental/yellow.png", 760, 520, 3},
        {"units/daemon.png", 200, 120, 6, 1.5, true},
        {"critters/sheep.png", 660, 90, 0, 1.0, false, false, 2},
        {"critters/boar.png", 720, 110, 0, 1.0, false, false, 6},
        {"critters/seal.png", 900, 80, 0, 1.0, false, false, 5},
    };
    // Row -1 selects each sheet's last row, and the corpses keep fixed directions.
    std::vector<Placement> corpses = {
        {"units/enemy-deaths/grunt/red.png", 420, 250, -1, 1.0, false, false, 1},
        {"units/enemy-deaths/ogre/black.png", 600, 330, -1, 1.0, false, false, 6},
        {"units/enemy-deaths/skeleton/white.png", 300, 400, -1, 1.0, false, false, 4},
    };
    auto draw = [&](const Placement& p, bool shadow) {
        // Pixel-art mode reads the base images from the asset root, smooth mode reads their
        // upscaled twins.
        Surface image = open(assets / (pixelArt ? "" : "upscaled") / p.path);
        if (!image) {
            return;
        }
        int direction = p.direction;
        if (p.faceHero) {
            // The angle runs clockwise from north because screen y grows downward: 0 is north, 2
            // east, 4 south, 6 west. Adding 8 before the modulo folds in negative angles. Example:
            // the peon at (330, 200) sees the hero at (480, 290) at about 121°, which rounds to 3.
            const double angle = std::atan2(heroX - p.x, -(heroY - p.y));
            direction = (static_cast<int>(std::lround(angle / (3.14159265358979 / 4.0))) + 8) % 8;
        }
        // Directions 5–7 reuse columns 3, 2 and 1, mirrored below, since a sheet stores five
        // directions.
        static const int kColumn[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        const double f = cairo_image_surface_get_width(image.get()) / 5.0;
        // Rows are counted in whole frames of the floored frame side.
        const int rows = static_cast<int>(cairo_image_surface_get_height(image.get()) / std::floor(f));
        const int row = p.row < 0 ? rows - 1 : std::min(p.row, rows - 1);
        // Pixel-art mode doubles the base images to the size of the upscaled ones.
        const double side = f * (pixelArt ? 2.0 : 1.0) * p.scale;
        const double sx = left + p.x, sy = top + p.y;
        if (shadow) {
            cairo_save(cr);
            // An 18 × 7 ellipse, times the figure's scale, just under the feet.
            cairo_translate(cr, sx, sy + 1.0);
            cairo_scale(cr, 18.0 * p.scale, 7.0 * p.scale);
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 6.3);
            cairo_restore(cr);
            setSource(cr, rgb(12, 21, 12, 95.0 / 255.0));
            cairo_fill(cr);
        }
        cairo_save(cr);
        // The frame is centred on the feet horizontally, with the feet at three quarters of its
        // height.
        cairo_rectangle(cr, sx - side / 2.0, sy - 0.75 * side, side, side);
        cairo_clip(cr);
        cairo_translate(cr, sx - side / 2.0, sy - 0.75 * side);
        // West-facing directions mirror about the frame's vertical centre.
        if (direction > 4) {
            cairo_translate(cr, side, 0.0);
            cairo_scale(cr, -1.0, 1.0);
        }
        cairo_scale(cr, side / f, side / f);
        cairo_set_source_surface(cr, image.get(), -kColumn[direction] * f, -row * f);
        // The filter is set on the pattern that set_source_surface just created.
        cairo_pattern_set_filter(cairo_get_source(cr), pixelArt ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    // Corpses go first and without shadows, so standing figures cover them.
    for (const Placement& corpse : corpses) {
        draw(corpse, false);
    }
    // Painter's order by feet y, with flyers shifted down; stable_sort keeps list order on ties.
    std::stable_sort(figures.begin(), figures.end(),
        [](const Placement& a, const Placement& b) { return a.y + (a.flying ? 75 : 0) < b.y + (b.flying ? 75 : 0); });
    for (const Placement& figure : figures) {
        draw(figure, true);
    }
    // Restoring drops the scene clip before the label, which sits left of the scene.
    cairo_restore(cr);
    Layout layout(cr, 1.0);
    layout.label(pixelArt ? "battle (pixel art)" : "battle (smooth)", 8.0, top + 18.0, 12.0);
    // Fixed line height: the 540-pixel scene plus 8 of spacing.
    return 548.0;
}

} // namespace

bool writeContactSheet(const ContactOptions& options) {
    const std::filesystem::path upscaled = options.assets / "upscaled";
    // Measure first: a generous fixed width, the height grown as lines are added.
    const double width = options.width > 0 ? options.width : 2400.0 * std::max(0.5, options.scale * 2.0);
    std::vector<std::function<double(cairo_t*, double)>> lines; // each draws at y, returns its height

    if (options.kinds.empty()) {
        for (bool pixelArt : {false, true}) {
            // pixelArt is copied per iteration; options is captured by reference and lives until
            // both passes finish.
            lines.push_back([=, &options](cairo_t* cr, double y) { return battleScene(cr, options.assets, y, pixelArt); });
        }
    }
    for (const UnitEntry& entry : unitEntries()) {
        // With a kinds filter, the battle scenes are omitted and unlisted kinds are skipped.
        if (!options.kinds.empty() && std::find(options.kinds.begin(), options.kinds.end(), entry.id) == options.kinds.end()) {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> variants;
        for (int k = 0; k < 2; ++k) {
            if (!entry.alive[k].empty()) {
                variants.push_back({entry.alive[k], entry.dying[k]});
            }
        }
        // An elite line is added only when its upscaled file exists.
        if (!entry.eliteAlive.empty() && std::filesystem::exists(upscaled / entry.eliteAlive)) {
            variants.push_back({entry.eliteAlive, entry.eliteDying});
        }
        for (std::size_t v = 0; v < variants.size(); ++v) {
            // Named copies, not a structured binding: Clang 14 cannot capture bindings in a lambda.
            const std::string alivePath = variants[v].first;
            const std::string dyingPath = variants[v].second;
            // Only the first variant shows the kind's name; the third, which is the elite after
            // two colours, is labelled "elite".
            const std::string title = entry.id + (v == 2 ? " (elite)" : "");
            lines.push_back([=, &options](cairo_t* cr, double y) {
                Surface alive = open(upscaled / alivePath);
                Surface dying = open(upscaled / dyingPath);
                // A zero height when neither sheet opens, so missing art takes no space.
                if (!alive && !dying) {
                    return 0.0;
                }
                Layout layout(cr, options.scale);
                layout.label(v == 0 ? title : (v == 2 ? "elite" : ""), 8.0, y + 18.0);
                // Each unit line adds 4 pixels under its frames.
                return unitLine(layout, alive.get(), dying.get(), 150.0, y, options.scale) + 4.0;
            });
        }
    }
    if (!options.unitsOnly) {
        // Every other image folder of the asset root (tiles, buildings, projectiles, effects, interface art...).
        std::vector<std::filesystem::path> folders;
        if (std::filesystem::is_directory(options.assets)) {
            for (const auto& item : std::filesystem::directory_iterator(options.assets)) {
                const std::string name = item.path().filename().string();
                // Units and critters are shown above, and upscaled holds only twins, so those
                // folders are skipped.
                if (item.is_directory() && name != "units" && name != "critters" && name != "upscaled") {
                    folders.push_back(item.path());
                }
            }
        }
        // Sorting makes folder and file order independent of directory iteration order.
        std::sort(folders.begin(), folders.end());
        for (const std::filesystem::path& dir : folders) {
            const std::string folder = dir.filename().string();
            std::vector<std::filesystem::path> files;
            for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
                if (item.path().extension() == ".png") {
                    files.push_back(item.path());
                }
            }
            if (files.empty()) {
                continue;
            }
            std::sort(files.begin(), files.end());
            const std::string name = folder;
            // width, name and files are copied into the closure, which runs in both passes.
            lines.push_back([=](cairo_t* cr, double y) {
                Layout layout(cr, 1.0);
                layout.label(name, 8.0, y + 18.0);
                double x = 150.0, rowHeight = 0.0, top = y;
                // Terrain images may be up to 320 pixels tall and the rest 128; taller images are
                // scaled down, smaller ones never up.
                const double maxSide = name == "terrain" ? 320.0 : 128.0;
                for (const auto& file : files) {
                    Surface image = open(file);
                    if (!image) {
                        continue;
                    }
                    const double w = cairo_image_surface_get_width(image.get());
                    const double h = cairo_image_surface_get_height(image.get());
                    const double s = std::min(1.0, maxSide / std::max(1.0, h));
                    // Wraps when the next image would pass the right margin, unless it is the
                    // first on its row, so an oversized image is still placed.
                    if (x + w * s > width - 8.0 && x > 150.0) {
                        x = 150.0;
                        top += rowHeight + 8.0;
                        rowHeight = 0.0;
                    }
                    cairo_save(cr);
                    cairo_translate(cr, x, top);
                    cairo_scale(cr, s, s);
                    cairo_set_source_surface(cr, image.get(), 0.0, 0.0);
                    cairo_paint(cr);
                    cairo_restore(cr);
                    x += w * s + 8.0;
                    rowHeight = std::max(rowHeight, h * s);
                }
                // The height from y to the bottom of the last row, plus 8 of spacing.
                return top - y + rowHeight + 8.0;
            });
        }
    }

    // Two passes: the first measures on a small scratch surface, the second draws.
    double total = 8.0;
    {
        // The measuring pass draws on a 4×4 canvas, so only the returned heights matter, not the
        // pixels.
        Canvas scratch(4, 4);
        for (auto& line : lines) {
            total += line(scratch.context(), total);
        }
    }
    // An explicit height may crop the sheet; otherwise total + 8, at least 16.
    const double height = options.height > 0 ? options.height : std::max(16.0, total + 8.0);
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.context();
    setSource(cr, rgb(70, 96, 54));
    cairo_paint(cr);
    double y = 8.0;
    for (auto& line : lines) {
        y += line(cr, y);
    }
    if (!canvas.writePng(options.output)) {
        return false;
    }
    // Reports the output path and the canvas size actually written.
    std::printf("contact sheet: %s (%d x %d)\n", options.output.c_str(), canvas.width(), canvas.height());
    return true;
}

} // namespace assetgen
