#include "tools/sim/lab_plot.h"

namespace brimvale::simtool {

// The simulation-only build has no Cairo to draw with; the lab's report and CSV do not need it.
bool drawLabPlot(const std::string& path, std::span<const LabRun>, double, std::string& error) {
    error = "cannot draw " + path + ": this brimvale-sim was built without plots (BRIMVALE_SIM_ONLY)";
    return false;
}

}  // namespace brimvale::simtool
