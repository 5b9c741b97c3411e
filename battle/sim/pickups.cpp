/*
 * Handles experience gems and healing pickups, from the moment they drop until the hero collects
 * them. spawnGem appends gems until kMaxGems and merges them once the list is full. collectGems
 * first pulls each gem within magnet range toward the hero, then cashes in those within pickup
 * range as experience. addPickup keeps the pickup list within kMaxPickups by evicting one entry
 * when it is full. collectPickups heals the hero and keeps the rest in order. Both collectors use
 * inClearReach, so nothing behind a wall is pulled or collected.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "battle/sim/battle.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

// Merged gems can grow without bound over a long battle; their value saturates instead of wrapping.
std::int32_t addValues(std::int32_t a, std::int32_t b) {
    // Widening to 64 bits means the sum itself cannot overflow before the clamp. For example,
    // 2,000,000,000 + 500,000,000 gives 2,500,000,000, which clamps to 2,147,483,647. Large
    // negative sums clamp to the minimum in the same way.
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// `elite` is compared as the 0/1 flag stored in the gem, not as a bool.
bool sameSort(const Gem& gem, std::uint32_t color, std::uint32_t elite) {
    return gem.color == color && gem.elite == elite;
}

// The axis test is exact (a distance is never below either axis offset) and spares most hypot calls.
bool withinBox(Vec2 a, Vec2 b, float range) { return std::fabs(a.x - b.x) <= range && std::fabs(a.y - b.y) <= range; }

// Three tests run in order of cost: the box, then the exact distance, then a ground-mode segment
// from the point to the hero.
bool inClearReach(const Battle& battle, Vec2 p, float range) {
    return withinBox(battle.heroPosition, p, range) && distance(battle.heroPosition, p) <= range &&
           isSegmentClear(battle.terrain, p, battle.heroPosition, 1.0f, PassMode::Ground);
}

}  // namespace

void spawnGem(Battle& battle, Vec2 position, std::int32_t value, std::uint32_t color, bool elite) {
    // Converted once to the 0/1 form that sameSort compares against.
    const std::uint32_t eliteFlag = elite ? 1u : 0u;
    std::vector<Gem>& gems = battle.gems;
    if (gems.size() < kMaxGems) {
        gems.push_back(Gem{position, value, color, eliteFlag, battle.nextGemId++});
        return;
    }
    // A full field merges: first into the nearest gem of the same sort, else two gems of one sort become
    // one to make room, else the new gem is lost.
    std::size_t nearest = gems.size();
    // `nearest == gems.size()` means "none found yet". `nearestSquared` is read only after the
    // first match sets it.
    float nearestSquared = 0.0f;
    for (std::size_t i = 0; i < gems.size(); ++i) {
        if (!sameSort(gems[i], color, eliteFlag)) {
            continue;
        }
        const float d2 = lengthSquared(gems[i].position - position);
        // With a strict less-than, the lowest index wins among gems at equal distance.
        if (nearest == gems.size() || d2 < nearestSquared) {
            nearest = i;
            nearestSquared = d2;
        }
    }
    if (nearest < gems.size()) {
        // The existing gem keeps its position and id; only its value grows.
        gems[nearest].value = addValues(gems[nearest].value, value);
        return;
    }
    // The first pair of one sort found merges. Gem i absorbs gem j's value, and j's slot takes the
    // new gem with a fresh id. If no two gems share a sort, the new gem is dropped.
    for (std::size_t i = 0; i < gems.size(); ++i) {
        for (std::size_t j = i + 1; j < gems.size(); ++j) {
            if (sameSort(gems[j], gems[i].color, gems[i].elite)) {
                gems[i].value = addValues(gems[i].value, gems[j].value);
                gems[j] = Gem{position, value, color, eliteFlag, battle.nextGemId++};
                return;
            }
        }
    }
}

void collectGems(Battle& battle, float dt) {
    const HeroTuning& hero = battle.balance.hero;
    for (Gem& gem : battle.gems) {
        // The pull runs before the pickup test, so a gem pulled into pickup range is collected in
        // the same step.
        if (inClearReach(battle, gem.position, hero.gem_magnet_range)) {
            const Vec2 toHero = battle.heroPosition - gem.position;
            const float d = length(toHero);
            // Skips gems lying on the hero, whose zero distance would be a division by zero.
            if (d > 0.0001f) {
                // The move is capped at the remaining distance, so the gem never overshoots. For
                // example, with speed 300, dt 0.1 and d 20, the 30-unit move is capped to 20 and
                // the gem lands on the hero.
                gem.position += toHero * (std::min(hero.gem_speed * dt, d) / d);
            }
        }
        if (inClearReach(battle, gem.position, hero.gem_pickup_range)) {
            gainExperience(battle, gem.value);
            // A value of zero marks the gem for the erase below; erasing inside the range-for
            // would invalidate it.
            gem.value = 0;
        }
    }
    // Also removes any gem spawned with a value below 1.
    std::erase_if(battle.gems, [](const Gem& gem) { return gem.value < 1; });
}

void addPickup(Battle& battle, Vec2 position, PickupKind kind) {
    std::vector<Pickup>& pickups = battle.pickups;
    // On a full list, the first meat pickup is dropped, or the first pickup of any kind if there
    // is no meat. The push below then keeps the size at the cap.
    if (pickups.size() >= kMaxPickups) {
        const auto meat = std::find_if(pickups.begin(), pickups.end(),
                                       [](const Pickup& pickup) { return pickup.kind == PickupKind::Meat; });
        pickups.erase(meat != pickups.end() ? meat : pickups.begin());
    }
    pickups.push_back(Pickup{position, kind});
}

void collectPickups(Battle& battle) {
    const HeroTuning& hero = battle.balance.hero;
    // Compacts in place: consumed pickups are skipped and survivors keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < battle.pickups.size(); ++i) {
        const Pickup pickup = battle.pickups[i];
        // Health is checked again for each pickup. At full health nothing is consumed, and once
        // one pickup fills the hero up, the rest stay on the ground.
        if (battle.heroHealth < battle.heroMaxHealth && inClearReach(battle, pickup.position, hero.meat_pickup_range)) {
            const float fraction = pickup.kind == PickupKind::Elixir ? hero.elixir_heal_fraction : hero.meat_heal_fraction;
            // The heal is max health times the fraction, rounded, then capped at max. For example,
            // max 100 and fraction 0.25 give +25.
            battle.heroHealth =
                std::min(battle.heroHealth + std::round(battle.heroMaxHealth * fraction), battle.heroMaxHealth);
            continue;
        }
        battle.pickups[kept++] = pickup;
    }
    battle.pickups.resize(kept);
}

}  // namespace brimvale
