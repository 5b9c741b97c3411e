#pragma once

#include <span>
#include <string>

#include "tools/sim/lab_report.h"

namespace brimvale::simtool {

// Draws two charts side by side into a PNG: the share of heroes still standing over battle time, and the
// median level over battle time of the heroes still standing, one curve per set of tables. False with a
// message when the file cannot be written.
bool drawLabPlot(const std::string& path, std::span<const LabRun> runs, double seconds, std::string& error);

}  // namespace brimvale::simtool
