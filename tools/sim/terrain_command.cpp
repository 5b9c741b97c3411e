#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/sim/terrain.h"
#include "tools/drivers/arguments.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {
namespace {

// Appends " n" for each number. The text is built by appending only: prepending a literal to a temporary
// (`" " + std::to_string(n)`) inlines an insert that GCC 12 misreads as an overlapping copy (-Wrestrict).
template <typename... Numbers>
void appendNumbers(std::string& out, Numbers... numbers) {
    ((out += ' ', out += std::to_string(numbers)), ...);
}

void printTerrain(const Terrain& terrain) {
    std::string out;
    out.reserve(200000);
    out += "map";
    appendNumbers(out, terrain.mapIndex);
    out += "\nstart";
    appendNumbers(out, terrain.startCell.x, terrain.startCell.y);
    out += "\nstructures";
    appendNumbers(out, terrain.structures.size());
    out += '\n';
    for (const Structure& s : terrain.structures) {
        out += "structure";
        appendNumbers(out, s.kind, s.x, s.y, s.w, s.h);
        out += '\n';
    }
    for (int row = 0; row < kGridCells; ++row) {
        out += "tiles ";
        out += std::to_string(row);
        out += ':';
        for (int col = 0; col < kGridCells; ++col) {
            appendNumbers(out, terrain.tileAt(col, row));
        }
        out += '\n';
    }
    for (int row = 0; row < kGridCells; ++row) {
        out += "classes ";
        out += std::to_string(row);
        out += ": ";
        for (int col = 0; col < kGridCells; ++col) {
            out += static_cast<char>('0' + static_cast<int>(terrain.cellClassAt(col, row)));
        }
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

// terrain --seed S [--map M]: the battlefield a reset with that seed and map choice generates.
int terrainCommand(std::span<const std::string> args) {
    std::optional<std::uint32_t> seed;
    std::int32_t mapChoice = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--seed" && hasValue) {
            seed = parseInteger<std::uint32_t>(args[++i]);
            if (!seed) {
                printUsage();
                return 2;
            }
        } else if (args[i] == "--map" && hasValue) {
            const std::optional<std::int32_t> map = parseInteger<std::int32_t>(args[++i]);
            if (!map) {
                printUsage();
                return 2;
            }
            mapChoice = *map;
        } else {
            printUsage();
            return 2;
        }
    }
    if (!seed) {
        printUsage();
        return 2;
    }
    Terrain terrain;
    generateTerrain(terrain, *seed, mapChoice);
    printTerrain(terrain);
    return 0;
}

}  // namespace brimvale::simtool
