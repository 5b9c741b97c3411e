/*
 * Reads spawns.tsv into SpawnRule values and appends each to spawns without clearing it first.
 * Each row is checked on its own: the range of every column, the daemon's placement, the
 * weighted-or-scheduled form, arrivals within the wave's duration taken from waves, and no
 * duplicate key. The whole table is then checked: every wave needs a positive total weight, and
 * the daemon must have appeared.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "battle/rules/balance_tables.h"
#include "battle/rules/tsv_table.h"

namespace brimvale {
namespace {

// At most one weighted row per wave and enemy, and one scheduled row per wave, enemy and first arrival.
std::string duplicateKey(const SpawnRule& rule) {
    // Example: a scheduled grunt in wave index 2 first arriving at 1.5 gives "2:grunt:1.500000". A
    // weighted grunt there gives "2:grunt:weighted", whatever its times.
    std::string key = std::to_string(rule.wave_index) + ":" + std::string{enemyIdText(rule.enemy)} + ":";
    if (rule.weight > 0) {
        return key + "weighted";
    }
    // "-0" and "0" are the same arrival time, but %f would print the first as "-0.000000".
    const float firstArrival = rule.at == 0.0f ? 0.0f : rule.at;
    char at[64];
    // %f keeps six decimals, so two arrival times that print as the same text count as the same
    // entry.
    std::snprintf(at, sizeof at, "%f", static_cast<double>(firstArrival));
    return key + at;
}

}  // namespace

void parseSpawnTable(std::string_view text, const std::array<WaveDef, kWaveCount>& waves,
                     std::vector<SpawnRule>& spawns) {
    const std::vector<TsvRow> rows = readTsvTable(text, "spawns.tsv", "wave\tenemy\tweight\tcount\tat\tinterval");
    std::array<std::int64_t, kWaveCount> weightTotals{};
    std::set<std::string, std::less<>> keys;
    bool daemonSeen = false;
    for (const TsvRow& row : rows) {
        SpawnRule rule;
        // The table numbers waves 1 to 15, while rules store 0 to 14.
        rule.wave_index = row.readInteger(0, "wave", 1, static_cast<std::int32_t>(kWaveCount)) - 1;
        rule.enemy = row.readEnemyId(1);
        rule.weight = row.readInteger(2, "weight", 0, 100000);
        rule.count = row.readInteger(3, "count", 0, 64);
        rule.at = row.readNumber(4, "at", 0.0f, 600.0f);
        rule.interval = row.readNumber(5, "interval", 0.0f, 600.0f);

        if (rule.enemy == EnemyId::Daemon) {
            // The daemon row must be in the last wave, scheduled with count 1, and the only daemon
            // row.
            if (rule.wave_index != static_cast<std::int32_t>(kWaveCount) - 1 || rule.weight != 0 || rule.count != 1 ||
                daemonSeen) {
                row.fail("enemy", "daemon must appear exactly once, scheduled in the final wave");
            }
            daemonSeen = true;
        }
        // Rejects both a row with neither weight nor count and a row with both.
        if ((rule.weight > 0) == (rule.count > 0)) {
            row.fail("weight/count", "choose weighted spawning OR an exact scheduled count");
        }
        if (rule.weight > 0 && (rule.at != 0.0f || rule.interval != 0.0f)) {
            row.fail("at/interval", "weighted rows must use zero schedule fields");
        }
        if (rule.count > 0) {
            // Example: at 10, count 3 and interval 5 give a last arrival at 20. A wave lasting 20
            // seconds rejects this, because the test is strictly less than.
            const float lastArrival = rule.at + static_cast<float>(rule.count - 1) * rule.interval;
            if (!(lastArrival < waves[static_cast<std::size_t>(rule.wave_index)].duration)) {
                row.fail("at/interval", "all scheduled arrivals must fall inside their wave");
            }
        }
        if (!keys.insert(duplicateKey(rule)).second) {
            row.fail("enemy", "duplicate spawn entry for this wave/time");
        }
        // Keeps a 64-bit total per wave; weighted rows add their weight, and scheduled rows add 0.
        weightTotals[static_cast<std::size_t>(rule.wave_index)] += rule.weight;
        spawns.push_back(rule);
    }
    // Scheduled rows alone do not satisfy a wave. The failure is reported against the last row.
    for (const std::int64_t total : weightTotals) {
        if (total == 0) {
            rows.back().fail("weight", "each wave needs at least one weighted enemy");
        }
    }
    if (!daemonSeen) {
        rows.back().fail("enemy", "the final wave needs exactly one scheduled daemon");
    }
}

}  // namespace brimvale
