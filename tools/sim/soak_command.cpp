#include "tools/sim/commands.h"

#include <cstdio>

namespace brimvale::simtool {

int soakCommand(std::span<const std::string>) {
    std::fputs("brimvale-sim: this command is not built yet\n", stderr);
    return 2;
}

}  // namespace brimvale::simtool
