#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "battle/rules/balance.h"

// The parsers of the four balance tables, each throwing BalanceError on its first broken rule. Used by
// parseBattleBalance, which calls them in this order; spawns.tsv needs the waves already read.
namespace brimvale {

void parseHeroTable(std::string_view text, HeroTuning& hero);
void parseEnemyTable(std::string_view text, std::array<EnemyType, kEnemyCount>& enemies);
void parseWaveTable(std::string_view text, std::array<WaveDef, kWaveCount>& waves);
void parseSpawnTable(std::string_view text, const std::array<WaveDef, kWaveCount>& waves,
                     std::vector<SpawnRule>& spawns);

}  // namespace brimvale
