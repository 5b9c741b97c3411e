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

Surface open(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        return {nullptr, cairo_surface_destroy};
    }
    return {loadPng(path), cairo_surface_destroy};
}

struct UnitEntry {
    std::string id;
    std::string alive[2]; // relative paths under upscaled/, two colours
    std::string dying[2];
    std::string eliteAlive;
    std::string eliteDying;
};

const char* const kColours[8] = {"blue", "cyan", "white", "orange", "yellow", "purple", "red", "black"};

std::vector<UnitEntry> unitEntries() {
    std::vector<UnitEntry> entries;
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
        const double f = width / 5.0;
        const double side = f * scale;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double cx = x + i * side;
            cairo_save(cr);
            cairo_rectangle(cr, cx, y, side, side);
            cairo_clip(cr);
            cairo_translate(cr, cx, y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, sheet, -cells[i].column * f, -cells[i].row * f);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        return cells.size() * side;
    }

    void label(const std::string& text, double x, double y, double size = 14.0) {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        setSource(cr, rgb(250, 246, 230));
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, text.c_str());
    }

private:
    cairo_t* cr;
    double scale;
};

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
        for (int c = 0; c < 5; ++c) {
            cells.push_back({c, 0});
        }
        for (int r = 1; r < sheetRows(alive); ++r) {
            cells.push_back({3, r});
        }
        used += layout.frames(alive, cells, x, y) + 12.0;
        height = cairo_image_surface_get_width(alive) / 5.0 * scale;
    }
    if (dying != nullptr) {
        std::vector<Cell> cells;
        for (int r = 0; r < sheetRows(dying); ++r) {
            cells.push_back({r == sheetRows(dying) - 1 ? 4 : 3, r});
        }
        layout.frames(dying, cells, x + used, y);
        height = std::max(height, cairo_image_surface_get_width(dying) / 5.0 * scale);
    }
    return height;
}

} // namespace

bool writeContactSheet(const ContactOptions& options) {
    const std::filesystem::path upscaled = options.assets / "upscaled";
    // Measure first: a generous fixed width, the height grown as lines are added.
    const double width = options.width > 0 ? options.width : 2400.0 * std::max(0.5, options.scale * 2.0);
    std::vector<std::function<double(cairo_t*, double)>> lines; // each draws at y, returns its height

    for (const UnitEntry& entry : unitEntries()) {
        if (!options.kinds.empty() && std::find(options.kinds.begin(), options.kinds.end(), entry.id) == options.kinds.end()) {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> variants;
        for (int k = 0; k < 2; ++k) {
            if (!entry.alive[k].empty()) {
                variants.push_back({entry.alive[k], entry.dying[k]});
            }
        }
        if (!entry.eliteAlive.empty() && std::filesystem::exists(upscaled / entry.eliteAlive)) {
            variants.push_back({entry.eliteAlive, entry.eliteDying});
        }
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const auto [alivePath, dyingPath] = variants[v];
            const std::string title = entry.id + (v == 2 ? " (elite)" : "");
            lines.push_back([=, &options](cairo_t* cr, double y) {
                Surface alive = open(upscaled / alivePath);
                Surface dying = open(upscaled / dyingPath);
                if (!alive && !dying) {
                    return 0.0;
                }
                Layout layout(cr, options.scale);
                layout.label(v == 0 ? title : (v == 2 ? "elite" : ""), 8.0, y + 18.0);
                return unitLine(layout, alive.get(), dying.get(), 150.0, y, options.scale) + 4.0;
            });
        }
    }
    if (!options.unitsOnly) {
        for (const char* folder : {"terrain", "buildings", "projectiles", "effects", "ui", "menu"}) {
            const std::filesystem::path dir = options.assets / folder;
            if (!std::filesystem::is_directory(dir)) {
                continue;
            }
            std::vector<std::filesystem::path> files;
            for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
                if (item.path().extension() == ".png") {
                    files.push_back(item.path());
                }
            }
            std::sort(files.begin(), files.end());
            const std::string name = folder;
            lines.push_back([=](cairo_t* cr, double y) {
                Layout layout(cr, 1.0);
                layout.label(name, 8.0, y + 18.0);
                double x = 150.0, rowHeight = 0.0, top = y;
                const double maxSide = name == "terrain" ? 320.0 : 128.0;
                for (const auto& file : files) {
                    Surface image = open(file);
                    if (!image) {
                        continue;
                    }
                    const double w = cairo_image_surface_get_width(image.get());
                    const double h = cairo_image_surface_get_height(image.get());
                    const double s = std::min(1.0, maxSide / std::max(1.0, h));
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
                return top - y + rowHeight + 8.0;
            });
        }
    }

    // Two passes: the first measures on a small scratch surface, the second draws.
    double total = 8.0;
    {
        Canvas scratch(4, 4);
        for (auto& line : lines) {
            total += line(scratch.context(), total);
        }
    }
    Canvas canvas(static_cast<int>(width), static_cast<int>(std::max(16.0, total + 8.0)));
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
    std::printf("contact sheet: %s (%d x %d)\n", options.output.c_str(), canvas.width(), canvas.height());
    return true;
}

} // namespace assetgen
