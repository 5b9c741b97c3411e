#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "battle/rules/balance.h"
#include "tools/sim/lab_battles.h"

// What the balance lab prints and writes: the readable report, the comparison of two sets of tables and
// the CSV rows. Everything here depends only on the battles, so equal battles give equal bytes.
namespace brimvale::simtool {

// One set of battles with the name of the tables it was played with ("built-in" or the folder).
struct LabRun {
    std::string tables;
    std::vector<LabBattle> battles;
};

// The q-quantile (0..1, nearest rank) of the battles' times.
double survivalQuantile(std::span<const LabBattle> battles, double q);

void printLabReport(std::FILE* out, const LabRun& run, const LabSettings& settings);
void printLabComparison(std::FILE* out, const LabRun& base, const LabRun& other);
// The header and one row per battle: seed,map,outcome,time,wave,level,kills,digest,tables.
void writeLabCsv(std::FILE* out, std::span<const LabRun> runs);

}  // namespace brimvale::simtool
