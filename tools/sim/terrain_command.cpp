/*
 * Parses a required --seed and an optional --map, generates the terrain those values produce and
 * prints it as text: map index, start cell, each structure's kind and rectangle, then one line of
 * tile values per grid row and one line of cell-class characters per row. The whole text is built
 * in one string and written with a single fwrite.
 */
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "battle/sim/terrain.h"
#include "tools/drivers/arguments.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {
namespace {

void printTerrain(const Terrain& terrain) {
    std::string out;
    // Reserved up front because the tile rows alone hold kGridCells squared numbers.
    out.reserve(200000);
    out += "map " + std::to_string(terrain.mapIndex) + "\n";
    out += "start " + std::to_string(terrain.startCell.x) + " " + std::to_string(terrain.startCell.y) + "\n";
    out += "structures " + std::to_string(terrain.structures.size()) + "\n";
    for (const Structure& s : terrain.structures) {
        out += "structure " + std::to_string(s.kind) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + " " +
               std::to_string(s.w) + " " + std::to_string(s.h) + "\n";
    }
    for (int row = 0; row < kGridCells; ++row) {
        out += "tiles " + std::to_string(row) + ":";
        for (int col = 0; col < kGridCells; ++col) {
            out += " " + std::to_string(terrain.tileAt(col, row));
        }
        out += "\n";
    }
    for (int row = 0; row < kGridCells; ++row) {
        out += "classes " + std::to_string(row) + ": ";
        for (int col = 0; col < kGridCells; ++col) {
            // Each class becomes one character offset from '0', so classes 0 to 9 print as digits
            // and a class of 10 would print as ':'.
            out += static_cast<char>('0' + static_cast<int>(terrain.cellClassAt(col, row)));
        }
        out += "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

// terrain --seed S [--map M]: the battlefield a reset with that seed and map choice generates.
int terrainCommand(std::span<const std::string> args) {
    std::optional<std::uint32_t> seed;
    std::int32_t mapChoice = -1;
    // Flags may repeat and come in any order; a flag standing last has no value and falls through
    // to the usage error.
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
    // Without a seed there is nothing to generate; --map alone is a usage error.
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
