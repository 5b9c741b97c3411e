/*
 * Implements two file checks: one loads a balance file over the default balance, the other loads a
 * hero names file. On failure each prints the loader's message to stderr and exits with 1; on
 * success it prints a short confirmation and exits with 0.
 */
#include <cstdio>
#include <string>

#include "battle/rules/balance.h"
#include "battle/rules/hero_names.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {

int checkBalanceCommand(std::span<const std::string> args) {
    if (args.size() != 1) {
        printUsage();
        return 2;
    }
    BattleBalance balance = defaultBattleBalance();
    std::string message;
    if (!loadBattleBalance(args[0], balance, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    std::puts("balance ok");
    return 0;
}

int checkNamesCommand(std::span<const std::string> args) {
    if (args.size() != 1) {
        printUsage();
        return 2;
    }
    HeroNames names;
    std::string message;
    if (!names.load(args[0], message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    std::printf("names ok: %zu pairs\n", names.pairs().size());
    return 0;
}

}  // namespace brimvale::simtool
