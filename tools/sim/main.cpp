#include "tools/sim/commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace brimvale::simtool {

void printUsage() {
    std::fputs(
        "usage: brimvale-sim <command> [options]\n"
        "  check-balance DIR     load the four balance tables from DIR as the game does\n"
        "  check-names FILE      load a hero names table\n"
        "  terrain --seed S [--map M]\n"
        "                        print the battlefield of a seed and map choice\n"
        "  run --seed S [--map M] [--seconds T] [--dt D]\n"
        "      [--input idle|east|circle|autopilot] [--balance DIR]\n"
        "                        run a battle headless and print its result and digest\n"
        "  bench [--seconds T] [--seed S]\n"
        "                        measure step times of a played and a saturated battle\n"
        "  soak --seconds T      run random battles and check invariants after every step\n",
        stderr);
}

}  // namespace brimvale::simtool

int main(int argc, char** argv) {
    using namespace brimvale::simtool;
    struct Command {
        const char* name;
        int (*run)(std::span<const std::string>);
    };
    static constexpr Command kCommands[] = {
        {"check-balance", checkBalanceCommand}, {"check-names", checkNamesCommand},
        {"terrain", terrainCommand},            {"run", runCommand},
        {"bench", benchCommand},                {"soak", soakCommand},
    };
    if (argc < 2) {
        printUsage();
        return 2;
    }
    const std::string name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return command.run(args);
        }
    }
    std::fprintf(stderr, "brimvale-sim: unknown command '%s'\n", name.c_str());
    printUsage();
    return 2;
}
