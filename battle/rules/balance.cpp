#include "battle/rules/balance.h"

#include "battle/rules/balance_tables.h"
#include "battle/rules/builtin_tables.h"

namespace brimvale {

BattleBalance parseBattleBalance(const BalanceTexts& texts) {
    BattleBalance balance;
    parseHeroTable(texts.hero, balance.hero);
    parseEnemyTable(texts.enemies, balance.enemies);
    parseWaveTable(texts.waves, balance.waves);
    parseSpawnTable(texts.spawns, balance.waves, balance.spawns);
    return balance;
}

BalanceTexts builtinBalanceTexts() {
    return BalanceTexts{std::string{builtin::heroTable()}, std::string{builtin::enemiesTable()},
                        std::string{builtin::wavesTable()}, std::string{builtin::spawnsTable()}};
}

const BattleBalance& defaultBattleBalance() {
    // A function-local static: built on first use, exactly once even when several threads ask at once.
    static const BattleBalance balance = parseBattleBalance(builtinBalanceTexts());
    return balance;
}

}  // namespace brimvale
