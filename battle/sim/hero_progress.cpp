/*
 * Applies damage to the hero, turns experience into levels with their health and damage, and
 * counts kills toward haste.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/sim/phases.h"

namespace brimvale {

void damageHero(Battle& battle, float amount) {
    // Damage is rounded first, so a hit below 0.5 does nothing and grants no invulnerability;
    // while invulnerable, all damage is ignored.
    const float rounded = std::round(amount);
    if (battle.invulnerabilityTimer <= 0.0f && rounded > 0.0f) {
        battle.heroHealth = std::max(battle.heroHealth - rounded, 0.0f);
        battle.invulnerabilityTimer = battle.balance.hero.invulnerability;
    }
}

void gainExperience(Battle& battle, std::int32_t value) {
    const HeroTuning& hero = battle.balance.hero;
    // Summed in 64 bits: merged gems can carry large values.
    std::int64_t experience = std::int64_t{battle.heroExperience} + value;
    // One gain may cross several levels, each subtracting that level's own cost.
    while (experience >= experienceToNextLevel(hero, battle.heroLevel)) {
        experience -= experienceToNextLevel(hero, battle.heroLevel);
        battle.heroLevel += 1;
        addEvent(battle, BattleEventType::LevelUp, battle.heroPosition, 0, battle.heroLevel);
        const auto levelsGained = static_cast<float>(battle.heroLevel - 1);
        const float oldMaximum = battle.heroMaxHealth;
        const float newMaximum = std::max(std::round(levelsGained * hero.health_per_level + hero.health), 1.0f);
        // Current health rises by the growth of the maximum: 40 of 100 becomes 50 of 110. It is
        // capped at the new maximum.
        battle.heroHealth = std::min(battle.heroHealth + newMaximum - oldMaximum, newMaximum);
        battle.heroMaxHealth = newMaximum;
        battle.heroDamage = std::round(levelsGained * hero.damage_per_level + hero.damage);
    }
    // The 64-bit remainder is clamped into the 32-bit range before storing.
    battle.heroExperience = static_cast<std::int32_t>(std::clamp<std::int64_t>(experience, INT32_MIN, INT32_MAX));
}

void countKill(Battle& battle) {
    const HeroTuning& hero = battle.balance.hero;
    battle.kills += 1;
    // Kills before haste_level don't count. Each haste_kills-th later kill restarts the haste
    // timer and the count.
    if (battle.heroLevel >= hero.haste_level) {
        battle.hasteKillCounter += 1;
        if (battle.hasteKillCounter >= hero.haste_kills) {
            battle.hasteTimer = hero.haste_duration;
            battle.hasteKillCounter = 0;
        }
    }
}

}  // namespace brimvale
