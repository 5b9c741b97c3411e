/*
 * Entry point of the simulation tool: it takes the first argument as a command name and runs the
 * matching handler from a fixed table, passing it the remaining arguments. It prints help to
 * stdout and exits 0 for --help, -h or help. A missing or unknown command gets the usage text and
 * exit code 2. Otherwise the exit code is the one the handler returns.
 */
#include "tools/sim/commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace brimvale::simtool {

// Writes the full usage text to the given stream; the help path passes stdout.
void printUsage(std::FILE* out) {
    std::fputs(
        "usage: brimvale-sim <command> [options]\n"
        "  check-balance DIR     load the four balance tables from DIR as the game does\n"
        "  check-names FILE      load a hero names table\n"
        "  terrain --seed S [--map M]\n"
        "                        print the battlefield of a seed and map choice\n"
        "  run --seed S [--map M] [--seconds T] [--dt D]\n"
        "      [--input idle|east|circle|autopilot|simple|veteran] [--balance DIR] [--record FILE]\n"
        "                        run a battle headless and print its result and digest\n"
        "                        (autopilot is the simple autopilot; veteran the stronger one);\n"
        "                        --record writes its replay to FILE\n"
        "  replay FILE [--balance DIR]\n"
        "                        play a replay headless, print what run prints and check it:\n"
        "                        exit 0 when it ends with its recorded digest, 1 when the file is\n"
        "                        damaged or was made with other tables, another game version or\n"
        "                        rules that have changed since\n"
        "  lab [--seeds A-B] [--input I] [--balance DIR] [--compare DIR] [--seconds T]\n"
        "      [--threads N] [--csv FILE] [--plot FILE.png] [--replays DIR]\n"
        "                        play many battles in parallel (defaults: seeds 1-200, input\n"
        "                        veteran, 600 s, every core) and report wins, survival, levels\n"
        "                        and what stood near the hero when he fell; --compare plays the\n"
        "                        same seeds with DIR's tables too; --csv writes one row a battle;\n"
        "                        --replays writes a replay of every battle the hero lost\n"
        "  bench [--seconds T] [--seed S]\n"
        "                        measure step times of a played and a saturated battle\n"
        "  soak --seconds T      run random battles and check invariants after every step\n"
        "  daily [YYYY-MM-DD]    print the seed and map of that day's daily battle (UTC; today\n"
        "                        without a date), the same on every machine\n"
        "  records [--folder DIR]\n"
        "                        print the records table (map, battles, victories, longest\n"
        "                        survival, fastest victory, kills) of the replays kept in the\n"
        "                        preference folder DIR (default: the game's)\n"
        "  --help                print this text\n",
        out);
}

}  // namespace brimvale::simtool

int main(int argc, char** argv) {
    using namespace brimvale::simtool;
    // A command's name and its handler, which takes the arguments after the name and returns the
    // exit code.
    struct Command {
        const char* name;
        int (*run)(std::span<const std::string>);
    };
    // Searched in order by exact name; a new command needs an entry here and a line in printUsage.
    static constexpr Command kCommands[] = {
        {"check-balance", checkBalanceCommand}, {"check-names", checkNamesCommand},
        {"terrain", terrainCommand},            {"run", runCommand},
        {"bench", benchCommand},                {"soak", soakCommand},
        {"lab", labCommand},                    {"replay", replayCommand},
        {"daily", dailyCommand},                {"records", recordsCommand},
    };
    // With no command at all there is nothing to dispatch, so usage goes out with exit code 2.
    if (argc < 2) {
        printUsage();
        return 2;
    }
    const std::string name = argv[1];
    // Help is a request, not an error, so it goes to stdout and exits 0.
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return 0;
    }
    // Skips the program name and the command name; a handler sees only its own options.
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (name == command.name) {
            // The first exact match runs, and its exit code becomes the process exit code.
            return command.run(args);
        }
    }
    // The unknown name is echoed before the usage text so a typo is easy to spot.
    std::fprintf(stderr, "brimvale-sim: unknown command '%s'\n", name.c_str());
    printUsage();
    return 2;
}
