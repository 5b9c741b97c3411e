/*
 * Turns lab battles into text: a per-run report (outcomes, survival quantiles, a per-wave table
 * and what surrounded the hero at each fall), a side-by-side comparison of two runs, and CSV rows.
 * The report helpers take spans of battles and share the lower-median rule and the quantile table.
 * Counts are turned into percentages that read 0 for an empty set rather than dividing by zero.
 */
#include "tools/sim/lab_report.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <vector>

namespace brimvale::simtool {
namespace {

// Number of battles that ended with the given outcome.
int countOutcome(std::span<const LabBattle> battles, Outcome outcome) {
    return static_cast<int>(std::count_if(battles.begin(), battles.end(),
                                          [&](const LabBattle& b) { return b.outcome == outcome; }));
}

// Percentage of part in whole; 0 when whole is 0, so empty runs print 0.0.
double percent(int part, std::size_t whole) {
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

template <typename Value>
Value median(std::vector<Value> values) {
    if (values.empty()) {
        return Value{};
    }
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

// Paired by index with kQuantileNames; the two arrays must stay the same length and order.
constexpr double kQuantiles[] = {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0};
constexpr const char* kQuantileNames[] = {"min", "p10", "p25", "median", "p75", "p90", "max"};

void printQuantiles(std::FILE* out, std::span<const LabBattle> battles) {
    std::fputs("survival time (s):", out);
    for (std::size_t i = 0; i < std::size(kQuantiles); ++i) {
        std::fprintf(out, "  %s %.1f", kQuantileNames[i], survivalQuantile(battles, kQuantiles[i]));
    }
    std::fputc('\n', out);
}

void printWaves(std::FILE* out, std::span<const LabBattle> battles) {
    std::fputs("wave  reached  ended here  level at start (median)  kills at start (median)\n", out);
    for (std::size_t w = 0; w < kWaveCount; ++w) {
        std::vector<int> levels;
        std::vector<int> kills;
        int endedHere = 0;
        for (const LabBattle& b : battles) {
            // A negative level marks a wave the battle never reached; only reached waves add level
            // and kill samples.
            if (b.levelAtWave[w] >= 0) {
                levels.push_back(b.levelAtWave[w]);
                kills.push_back(b.killsAtWave[w]);
            }
            // b.wave is 1-based, so the wave at index w is number w + 1.
            endedHere += b.wave == static_cast<int>(w) + 1 ? 1 : 0;
        }
        // Waves no battle reached are left out of the table.
        if (levels.empty()) {
            continue;
        }
        std::fprintf(out, "%4zu  %7zu  %10d  %22d  %23d\n", w + 1, levels.size(), endedHere, median(levels),
                     median(kills));
    }
}

// Only defeats count. Each enemy kind or missile kind is listed with the number and share of falls
// it was present at, and its average count over just those falls.
void printFalls(std::FILE* out, std::span<const LabBattle> battles) {
    const int falls = countOutcome(battles, Outcome::Defeat);
    if (falls == 0) {
        return;
    }
    std::fprintf(out, "near the hero when he fell (%d falls): enemies within reach\n", falls);
    for (std::size_t k = 0; k < kEnemyCount; ++k) {
        int present = 0;
        int total = 0;
        for (const LabBattle& b : battles) {
            if (b.outcome == Outcome::Defeat && b.nearAtFall[k] > 0) {
                present += 1;
                total += b.nearAtFall[k];
            }
        }
        if (present > 0) {
            std::fprintf(out, "  %-17s in %3d falls (%5.1f%%), %4.1f each time\n",
                         std::string(enemyIdText(static_cast<EnemyId>(k))).c_str(), present, percent(present, falls),
                         static_cast<double>(total) / present);
        }
    }
    std::fputs("missiles in flight on screen\n", out);
    bool any = false;
    for (std::size_t k = 1; k < 8; ++k) {
        int present = 0;
        int total = 0;
        for (const LabBattle& b : battles) {
            if (b.outcome == Outcome::Defeat && b.missilesAtFall[k] > 0) {
                present += 1;
                total += b.missilesAtFall[k];
            }
        }
        if (present > 0) {
            any = true;
            std::fprintf(out, "  %-17s in %3d falls (%5.1f%%), %4.1f each time\n",
                         std::string(projectileKindText(static_cast<ProjectileKind>(k))).c_str(), present,
                         percent(present, falls), static_cast<double>(total) / present);
        }
    }
    // Prints "none" when no listed missile kind was present at any fall.
    if (!any) {
        std::fputs("  none\n", out);
    }
}

// A CSV field, quoted when a folder name carries a comma or a quote.
std::string csvField(const std::string& text) {
    // Fields without a comma, quote or newline pass unchanged. Otherwise the field is wrapped in
    // quotes and each quote is doubled: a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

// Nearest rank: rank = ceil(q * n), clamped to 1..n, index rank - 1. With 200 battles, q 0.1 gives
// rank 20 (times[19]); q 0 clamps to rank 1, the shortest; q 1 gives rank 200, the longest. An
// empty span gives 0.
double survivalQuantile(std::span<const LabBattle> battles, double q) {
    if (battles.empty()) {
        return 0.0;
    }
    std::vector<double> times;
    for (const LabBattle& b : battles) {
        times.push_back(b.time);
    }
    std::sort(times.begin(), times.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(times.size())));
    return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}

void printLabReport(std::FILE* out, const LabRun& run, const LabSettings& settings) {
    const std::span<const LabBattle> battles = run.battles;
    std::fprintf(out, "%zu battles: seeds %u-%u, input %s, tables %s, up to %g s each\n", battles.size(),
                 settings.firstSeed, settings.lastSeed, pilotName(settings.input), run.tables.c_str(),
                 settings.seconds);
    const int wins = countOutcome(battles, Outcome::Victory);
    // The win rate is over all battles, so battles still running at the time limit lower it.
    std::fprintf(out, "win rate %.1f%%: %d victories, %d defeats, %d still running\n", percent(wins, battles.size()),
                 wins, countOutcome(battles, Outcome::Defeat), countOutcome(battles, Outcome::Running));
    printQuantiles(out, battles);
    std::vector<int> levels;
    std::vector<int> kills;
    for (const LabBattle& b : battles) {
        levels.push_back(b.level);
        kills.push_back(b.kills);
    }
    // The best values fall back to 0 on an empty run, matching median's 0.
    std::fprintf(out, "at the end: level median %d (best %d), kills median %d (best %d)\n", median(levels),
                 levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end()), median(kills),
                 kills.empty() ? 0 : *std::max_element(kills.begin(), kills.end()));
    printWaves(out, battles);
    printFalls(out, battles);
}

// Compares other against base. Per-seed counts pair battles by index, which matches seeds only
// when both runs hold the same seeds in the same order, as labCommand's two runs do.
void printLabComparison(std::FILE* out, const LabRun& base, const LabRun& other) {
    const std::span<const LabBattle> a = base.battles;
    const std::span<const LabBattle> b = other.battles;
    std::fprintf(out, "comparison over %zu seeds: %s against %s\n", a.size(), other.tables.c_str(),
                 base.tables.c_str());
    // Column heads: the last 14 characters of each folder name, which hold its own name.
    const auto head = [](const std::string& name) { return name.size() > 14 ? name.substr(name.size() - 14) : name; };
    std::fprintf(out, "%-22s %14s %14s %10s\n", "", head(base.tables).c_str(), head(other.tables).c_str(), "change");
    // The change column is y - x with an explicit sign, so a drop from 50.0 to 42.5 prints -7.5.
    const auto row = [&](const char* name, double x, double y) {
        std::fprintf(out, "%-22s %14.1f %14.1f %+10.1f\n", name, x, y, y - x);
    };
    row("win rate %", percent(countOutcome(a, Outcome::Victory), a.size()),
        percent(countOutcome(b, Outcome::Victory), b.size()));
    for (std::size_t i = 0; i < std::size(kQuantiles); ++i) {
        const std::string name = std::string("survival ") + kQuantileNames[i] + " (s)";
        row(name.c_str(), survivalQuantile(a, kQuantiles[i]), survivalQuantile(b, kQuantiles[i]));
    }
    // Collects one int field per battle and returns its lower median as a double for row.
    const auto medianOf = [](std::span<const LabBattle> battles, auto field) {
        std::vector<int> values;
        for (const LabBattle& battle : battles) {
            values.push_back(field(battle));
        }
        return static_cast<double>(median(values));
    };
    row("wave reached (median)", medianOf(a, [](const LabBattle& x) { return x.wave; }),
        medianOf(b, [](const LabBattle& x) { return x.wave; }));
    row("level (median)", medianOf(a, [](const LabBattle& x) { return x.level; }),
        medianOf(b, [](const LabBattle& x) { return x.level; }));
    row("kills (median)", medianOf(a, [](const LabBattle& x) { return x.kills; }),
        medianOf(b, [](const LabBattle& x) { return x.kills; }));
    int wonOnlyOverride = 0;
    int wonOnlyBase = 0;
    int longer = 0;
    int shorter = 0;
    // Only indices present in both runs are compared.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const bool wonA = a[i].outcome == Outcome::Victory;
        const bool wonB = b[i].outcome == Outcome::Victory;
        wonOnlyOverride += wonB && !wonA ? 1 : 0;
        wonOnlyBase += wonA && !wonB ? 1 : 0;
        // Times within half a millisecond of each other count as the same.
        longer += b[i].time > a[i].time + 0.0005 ? 1 : 0;
        shorter += b[i].time < a[i].time - 0.0005 ? 1 : 0;
    }
    std::fprintf(out, "seeds won only with %s %d, only with %s %d\n", other.tables.c_str(), wonOnlyOverride,
                 base.tables.c_str(), wonOnlyBase);
    // Whatever is neither longer nor shorter is the same, so the three counts add up to the paired
    // count.
    std::fprintf(out, "the hero lasted longer on %d seeds, shorter on %d, the same on %zu\n", longer, shorter,
                 std::min(a.size(), b.size()) - static_cast<std::size_t>(longer + shorter));
}

// Rows follow run order, then battle order; the tables column tells the runs apart.
void writeLabCsv(std::FILE* out, std::span<const LabRun> runs) {
    std::fputs("seed,map,outcome,time,wave,level,kills,digest,tables\n", out);
    for (const LabRun& run : runs) {
        for (const LabBattle& b : run.battles) {
            // The digest is printed as 16 zero-padded hex digits, so every row has the same width
            // in that field.
            std::fprintf(out, "%u,%d,%s,%.3f,%d,%d,%d,%016" PRIx64 ",%s\n", b.seed, b.map, outcomeName(b.outcome),
                         b.time, b.wave, b.level, b.kills, b.digest, csvField(run.tables).c_str());
        }
    }
}

}  // namespace brimvale::simtool
