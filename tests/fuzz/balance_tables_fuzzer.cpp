#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/rules/balance.h"
#include "tests/fuzz/fuzz_check.h"

// Any bytes as one of the four balance tables, the other three built in: the first byte picks the table (its
// value modulo 4: hero, enemies, waves, spawns), the rest is the file. The parser refuses a broken table with
// a BalanceError naming table and line, as the loader expects; anything else escaping is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const brimvale::BalanceTexts builtin = brimvale::builtinBalanceTexts();
    brimvale::BalanceTexts texts = builtin;
    const std::array<std::string*, 4> tables = {&texts.hero, &texts.enemies, &texts.waves, &texts.spawns};
    tables[data[0] % 4]->assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        (void)brimvale::parseBattleBalance(texts);
    } catch (const brimvale::BalanceError& error) {
        const std::string_view message = error.what();
        bool named = false;
        for (const std::string_view table : {"hero.tsv:", "enemies.tsv:", "waves.tsv:", "spawns.tsv:"}) {
            named = named || message.starts_with(table);
        }
        fuzzCheck(named, "a balance error names the table it is in");
    }
    return 0;
}
