/*
 * Scans argv from index 2 in option–value pairs, keeping the value of the last "--only" pair.
 */
#include "tools/assetgen/common/command_line.h"

namespace assetgen {

std::string onlyOption(int argc, char** argv) {
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--only") {
            only = argv[i + 1];
        }
    }
    return only;
}

} // namespace assetgen
