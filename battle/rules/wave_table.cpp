/*
 * Fills the fixed array of wave definitions from waves.tsv. Each row names its wave in the first
 * column, 1 to kWaveCount, and its cells are checked in column order; the first bad cell throws
 * BalanceError. A wave number seen twice fails, and after all rows every wave must have appeared,
 * so rows may come in any order but the set must be complete. Waves whose rows came earlier may
 * already be written when a later row throws.
 */
#include <array>
#include <string>

#include "battle/rules/balance_tables.h"
#include "battle/rules/tsv_table.h"

namespace brimvale {
namespace {

// "wave." and at least one more character, all of them lower-case letters, digits, dots or underscores.
bool isWaveNameKey(std::string_view key) {
    constexpr std::string_view kPrefix = "wave.";
    // The bare prefix "wave." fails; the prefix itself then passes the character check below.
    if (!key.starts_with(kPrefix) || key.size() == kPrefix.size()) {
        return false;
    }
    for (const char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_')) {
            return false;
        }
    }
    return true;
}

}  // namespace

void parseWaveTable(std::string_view text, std::array<WaveDef, kWaveCount>& waves) {
    const std::vector<TsvRow> rows = readTsvTable(
        text, "waves.tsv", "wave\tname_key\tduration\tspawn_interval\tspawn_count\tstrength\tenemy_color\tstart_sound");
    // Marks which wave numbers have been seen, for the duplicate and completeness checks.
    std::array<bool, kWaveCount> defined{};
    for (const TsvRow& row : rows) {
        const std::int32_t number = row.readInteger(0, "wave", 1, static_cast<std::int32_t>(kWaveCount));
        // readInteger has already limited number to 1..kWaveCount, so index runs from 0 to
        // kWaveCount - 1.
        const std::size_t index = static_cast<std::size_t>(number - 1);
        if (defined[index]) {
            row.fail("wave", "duplicate wave");
        }
        defined[index] = true;

        WaveDef& wave = waves[index];
        // Direct indexing relies on readTsvTable having required all eight header columns.
        if (!isWaveNameKey(row.cells[1])) {
            row.fail("name_key",
                     "expected a wave.* localization key with lowercase letters, digits, dots or underscores");
        }
        wave.name_key = row.cells[1];
        wave.duration = row.readNumber(2, "duration", 1.0f, 600.0f);
        wave.spawn_interval = row.readNumber(3, "spawn_interval", 0.05f, 60.0f);
        wave.spawn_count = row.readInteger(4, "spawn_count", 1, 64);
        wave.strength = row.readNumber(5, "strength", 0.01f, 100.0f);
        const std::optional<TeamColor> color = findTeamColor(row.cells[6]);
        if (!color) {
            row.fail("enemy_color", "unknown team color id: " + row.cells[6]);
        }
        wave.enemy_color = *color;
        const std::optional<WaveStartSound> sound = findWaveStartSound(row.cells[7]);
        if (!sound) {
            row.fail("start_sound", "expected none or thunder");
        }
        wave.start_sound = *sound;
    }
    for (const bool present : defined) {
        if (!present) {
            // A missing wave has no row of its own, so it is reported at the last data row's line;
            // rows is never empty, because readTsvTable throws on an empty table.
            rows.back().fail("wave", "all " + std::to_string(kWaveCount) + " waves are required");
        }
    }
}

}  // namespace brimvale
