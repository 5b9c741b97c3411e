/*
 * Reduces the simulation's state to one 64-bit number. balanceDigest covers the tuning tables
 * alone. battleDigest also covers the terrain, navigation field, hero, enemies, crowd grid and the
 * battle's lists of corpses, gems, projectiles, critters, pickups and events. Both feed values one
 * at a time, in a fixed order, into a byte-wise hash, so equal digests need the same values in the
 * same order, and reordering or adding a line changes every digest. Numbers go in as raw bytes in
 * the host's layout, so floats are compared by bit pattern: 0.0 and -0.0 hash differently, and so
 * does the same state on a machine of the other byte order.
 */
#include "battle/sim/digest.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

namespace brimvale {
namespace {

// Fields are fed one by one (never whole structs), so padding bytes never reach the hash.
class Fnv1a {
public:
    std::uint64_t value() const { return hash_; }

    // Each byte is xored into the state, and the state is then multiplied by the constant,
    // wrapping modulo 2^64. Byte order matters: the same bytes fed in another order give another
    // value.
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001B3ull;
        }
    }

    template <typename T>
    void add(T v) {
        // Accepts only numbers and enums, whose bytes are the value itself; anything else needs
        // its own overload.
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        if constexpr (std::is_same_v<T, bool>) {
            // A bool goes in as exactly one byte, 0 or 1, whatever the platform stores for it.
            const unsigned char b = v ? 1 : 0;
            bytes(&b, 1);
        } else {
            // Width counts here: an int32 of 5 and an int64 of 5 feed four and eight bytes, so
            // they hash differently.
            bytes(&v, sizeof v);
        }
    }

    // As a non-template overload, overload resolution picks this over the template for Vec2. It
    // feeds x, then y.
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }

    // No length is fed, since N is part of the type; each element goes through add.
    template <typename T, std::size_t N>
    void addArray(const std::array<T, N>& values) {
        for (const T& v : values) {
            add(v);
        }
    }

    // The length goes first, as 64 bits whatever size_t is, so adjacent texts cannot run together:
    // "ab" then "c" differs from "a" then "bc".
    void addText(const std::string& text) {
        add(static_cast<std::uint64_t>(text.size()));
        bytes(text.data(), text.size());
    }

    // Feeds the length, then the whole buffer as raw bytes in one call. Unlike the std::array
    // form, the elements do not pass through add.
    template <typename T>
    void addArray(const std::vector<T>& values) {
        add(static_cast<std::uint64_t>(values.size()));
        if (!values.empty()) {
            bytes(values.data(), values.size() * sizeof(T));
        }
    }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Tile and grid buffers go in whole, and structures go field by field after their count.
void addTerrain(Fnv1a& h, const Terrain& t) {
    h.addArray(t.tiles);
    h.addArray(t.walkable);
    h.addArray(t.cellClass);
    h.add(static_cast<std::uint64_t>(t.structures.size()));
    for (const Structure& s : t.structures) {
        h.add(s.kind);
        h.add(s.x);
        h.add(s.y);
        h.add(s.w);
        h.add(s.h);
    }
    h.addArray(t.grassOnly);
    h.add(t.mapIndex);
    h.add(t.startCell.x);
    h.add(t.startCell.y);
}

// The battle's own copy of the tables: two battles with different balances are different battles.
void addBalance(Fnv1a& h, const BattleBalance& balance) {
    const HeroTuning& hero = balance.hero;
    // Feeds each tuning value in a fixed order; a field affects the digest only once it has a line
    // here.
    h.add(hero.health);
    h.add(hero.damage);
    h.addArray(hero.speed_rank);
    h.add(hero.radius);
    h.addArray(hero.attack_range_rank);
    h.add(hero.attack_duration);
    h.add(hero.attack_hit_time);
    h.add(hero.attack_cooldown);
    h.addArray(hero.attack_cooldown_rank);
    h.add(hero.health_per_level);
    h.add(hero.damage_per_level);
    h.add(hero.experience_base);
    h.add(hero.experience_step);
    h.add(hero.invulnerability);
    h.add(hero.gem_magnet_range);
    h.add(hero.gem_pickup_range);
    h.add(hero.gem_speed);
    h.add(hero.meat_heal_fraction);
    h.add(hero.meat_pickup_range);
    h.add(hero.elixir_heal_fraction);
    h.add(hero.wave_health_growth);
    h.add(hero.wave_damage_growth);
    h.add(hero.dash_level);
    h.add(hero.dash_cooldown);
    h.add(hero.dash_distance);
    h.add(hero.dash_duration);
    h.add(hero.knockback_level);
    h.add(hero.knockback_every_attacks);
    h.add(hero.knockback_distance);
    h.add(hero.knockback_duration);
    h.add(hero.haste_level);
    h.add(hero.haste_kills);
    h.add(hero.haste_duration);
    h.add(hero.haste_multiplier);
    h.add(hero.boss_reference_level);
    h.add(hero.boss_extra_hits_per_missing_level);
    h.add(hero.boss_attack_speed_multiplier);
    h.add(hero.boss_melee_recovery_duration);
    h.add(hero.boss_damage_health_fraction);
    h.add(hero.deflect_level);
    h.add(hero.enlarged_level);
    h.add(hero.enlarged_scale);
    h.add(hero.elite_start_wave);
    h.add(hero.elite_maximum_alive);
    h.add(hero.elite_interval);
    h.add(hero.elite_scale);
    h.add(hero.elite_health_multiplier);
    h.add(hero.elite_hits_to_kill_waves_1_5);
    h.add(hero.elite_hits_to_kill_waves_6_10);
    h.add(hero.elite_hits_to_kill_waves_11_15);
    h.add(hero.elite_speed_multiplier);
    h.add(hero.elite_peon_speed);
    h.add(hero.elite_grunt_speed);
    h.add(hero.elite_ogre_speed);
    h.add(hero.elite_melee_attack_duration_multiplier);
    h.add(hero.elite_troll_attack_speed_multiplier);
    h.add(hero.elite_troll_projectile_speed_multiplier);
    h.add(hero.elite_damage_health_fraction);
    h.add(hero.elite_experience_fraction);
    h.add(hero.critter_speed);
    h.add(hero.critter_radius);
    h.add(hero.critter_maximum_alive);
    for (const EnemyType& type : balance.enemies) {
        // Texts go through addText, which carries their length.
        h.addText(type.id);
        h.addText(type.name_en);
        h.addText(type.name_ru);
        h.add(type.behavior);
        h.add(type.flying);
        h.add(type.knockback_immune);
        h.add(type.health);
        h.add(type.speed);
        h.add(type.damage);
        h.add(type.attack_range);
        h.add(type.cooldown);
        h.add(type.windup);
        h.add(type.animation_duration);
        h.add(type.radius);
        h.add(type.experience);
        h.add(type.hit_radius);
        h.add(type.gem_color);
        h.add(type.reposition_after_attacks);
        h.add(type.reposition_duration);
        h.add(type.hits_to_kill);
        h.add(type.dash_windup);
        h.add(type.dash_speed);
        h.add(type.dash_duration);
        h.add(type.dash_cooldown);
        h.add(type.dash_damage_multiplier);
        h.add(type.dash_trigger_range);
        h.add(type.projectile);
        h.add(type.projectile_speed);
        h.add(type.projectile_radius);
        h.add(type.projectile_lifetime);
        h.add(type.spread_degrees);
        h.add(type.burst_count);
        h.add(type.burst_interval);
        h.add(type.explosion_radius);
        h.add(type.walk_frames);
        h.add(type.attack_frames);
        h.add(type.match_hero_speed);
        h.add(type.resurrection_radius);
        h.add(type.summon_maximum_alive);
        h.add(type.charge_windup);
        h.add(type.charge_duration);
        h.add(type.charge_cooldown);
        h.add(type.charge_speed_multiplier);
        h.add(type.charge_trigger_range);
    }
    for (const WaveDef& wave : balance.waves) {
        h.addText(wave.name_key);
        h.add(wave.duration);
        h.add(wave.spawn_interval);
        h.add(wave.spawn_count);
        h.add(wave.strength);
        h.add(wave.enemy_color);
        h.add(wave.start_sound);
    }
    h.add(static_cast<std::uint64_t>(balance.spawns.size()));
    for (const SpawnRule& rule : balance.spawns) {
        h.add(rule.wave_index);
        h.add(rule.enemy);
        h.add(rule.weight);
        h.add(rule.count);
        h.add(rule.at);
        h.add(rule.interval);
    }
}

// Feeds the distance buffer with its length, then the hero's cell and point.
void addNav(Fnv1a& h, const NavField& nav) {
    h.addArray(nav.distance);
    h.add(nav.heroCell.x);
    h.add(nav.heroCell.y);
    h.add(nav.heroPoint);
}

// Feeds every shown field of one enemy in a fixed order. It serves both the living list and the
// slain daemon.
void addEnemy(Fnv1a& h, const Enemy& e) {
    h.add(e.id);
    h.add(e.kind);
    h.add(e.color);
    h.add(e.position);
    h.add(e.facing);
    h.add(e.health);
    h.add(e.maxHealth);
    h.add(e.hitsLeft);
    h.add(e.hitsMax);
    h.add(e.bossProgress);
    h.add(e.walkPhase);
    h.add(e.moving);
    h.add(e.steer);
    h.add(e.attackClock);
    h.add(e.attackCooldown);
    h.add(e.recovery);
    h.add(e.hitFlash);
    h.add(e.healthMultiplier);
    h.add(e.damageMultiplier);
    h.add(e.animationDuration);
    h.add(e.walkFrames);
    h.add(e.attackFrames);
    h.add(e.shotsFired);
    h.add(e.attacksDone);
    h.add(e.repositionTimer);
    h.add(e.repositionDirection);
    h.add(e.dashState);
    h.add(e.dashDirection);
    h.add(e.dashTimer);
    h.add(e.dashCooldown);
    h.add(e.dashHitDone);
    h.add(e.scheduled);
    h.add(e.rewarding);
    h.add(e.elite);
    h.add(e.knockbackImmune);
    h.add(e.scale);
    h.add(e.radius);
    h.add(e.hitRadius);
    h.add(e.knockbackTimer);
    h.add(e.knockback);
    h.add(e.chargeState);
    h.add(e.chargeTimer);
    h.add(e.chargeCooldown);
    h.add(e.summonerId);
}

// Visits only occupied buckets, since the others have count zero after clear. The slot arrays are
// not fed; they are laid out from entries and order.
void addCrowd(Fnv1a& h, const CrowdGrid& crowd) {
    h.add(static_cast<std::uint64_t>(crowd.occupiedBuckets.size()));
    for (const std::int32_t index : crowd.occupiedBuckets) {
        const CrowdBucket& bucket = crowd.buckets[static_cast<std::size_t>(index)];
        h.add(index);
        h.add(bucket.start);
        h.add(bucket.count);
        h.add(bucket.cursor);
    }
    h.add(static_cast<std::uint64_t>(crowd.entries.size()));
    for (const CrowdEntry& entry : crowd.entries) {
        h.add(entry.position);
        h.add(entry.radius);
        h.add(entry.id);
        h.add(entry.bucket);
        h.add(entry.enemyIndex);
    }
    h.addArray(crowd.order);
    h.add(crowd.maxRadius[0]);
    h.add(crowd.maxRadius[1]);
}

}  // namespace

// Feeds the same bytes battleDigest feeds for its balance. There they sit between terrain and
// navigation, so the two values differ.
std::uint64_t balanceDigest(const BattleBalance& balance) {
    Fnv1a h;
    addBalance(h, balance);
    return h.value();
}

std::uint64_t battleDigest(const Battle& b) {
    Fnv1a h;
    addTerrain(h, b.terrain);
    addBalance(h, b.balance);
    addNav(h, b.nav);
    h.add(b.heroPosition);
    h.add(b.heroFacing);
    h.add(b.heroMoving);
    h.add(b.heroWalkPhase);
    h.add(b.heroDistanceWalked);
    h.add(b.outcome);
    h.add(b.elapsed);
    h.add(b.outcomeClock);
    // A presence byte comes before the enemy, so a battle with a slain daemon is told apart from
    // one without.
    h.add(b.slainDaemon.has_value());
    if (b.slainDaemon) {
        addEnemy(h, *b.slainDaemon);
    }
    h.add(b.heroHealth);
    h.add(b.heroMaxHealth);
    h.add(b.heroLevel);
    h.add(b.heroExperience);
    h.add(b.heroDamage);
    h.add(b.kills);
    h.add(b.hasteKillCounter);
    h.add(b.hasteTimer);
    h.add(b.lastMoveDirection);
    h.add(b.dashDirection);
    h.add(b.dashTimer);
    h.add(b.dashCooldown);
    h.add(b.dashHeldLastStep);
    h.add(b.swingCounter);
    h.add(b.swingKnocksBack);
    h.add(b.eliteTimer);
    h.add(b.attackClock);
    h.add(b.attackRecovery);
    h.add(b.swingDuration);
    h.add(b.swingHitTime);
    h.add(b.attackDirection);
    h.add(b.invulnerabilityTimer);
    h.add(b.weightedSpawnTimer);
    h.add(b.relocationTimer);
    h.add(b.relocationCursor);
    h.add(b.viewHalfExtents);
    h.add(b.viewMin);
    h.add(b.viewMax);
    h.add(b.hasViewRect);
    h.add(b.rng);
    h.add(b.outcomeRng);
    h.add(b.seed);
    h.add(b.nextEnemyId);
    h.add(b.nextProjectileId);
    h.add(b.daemonId);
    h.add(b.daemonSlain);
    h.add(b.announcedWave);
    h.add(b.critterRespawnTimer);
    // One byte per region flag through add's bool path, with no count.
    for (const bool visited : b.visitedRegions) {
        h.add(visited);
    }
    h.add(b.anyRegionVisited);
    h.add(b.nextCritterId);
    h.addArray(b.scheduledSpawned);
    h.add(static_cast<std::uint64_t>(b.scheduledFirstPosition.size()));
    for (const Vec2 p : b.scheduledFirstPosition) {
        h.add(p);
    }

    // Each list from here on is preceded by its length, so where one list ends and the next begins
    // is part of the hash.
    h.add(static_cast<std::uint64_t>(b.enemies.size()));
    for (const Enemy& e : b.enemies) {
        addEnemy(h, e);
    }
    h.add(static_cast<std::uint64_t>(b.corpses.size()));
    for (const Corpse& c : b.corpses) {
        h.add(c.kind);
        h.add(c.color);
        h.add(c.position);
        h.add(c.facing);
        h.add(c.scale);
        h.add(c.age);
        h.add(c.elite);
    }
    // The crowd grid as it was last rebuilt, placed between corpses and gems.
    addCrowd(h, b.crowd);
    h.add(static_cast<std::uint64_t>(b.gems.size()));
    for (const Gem& g : b.gems) {
        h.add(g.position);
        h.add(g.value);
        h.add(g.color);
        h.add(g.elite);
    }
    h.add(static_cast<std::uint64_t>(b.projectiles.size()));
    for (const Projectile& p : b.projectiles) {
        h.add(p.id);
        h.add(p.kind);
        h.add(p.position);
        h.add(p.velocity);
        h.add(p.radius);
        h.add(p.damage);
        h.add(p.eliteDamageFraction);
        h.add(p.age);
        h.add(p.lifetime);
        h.add(p.explosionRadius);
        h.add(p.deflected);
        h.add(p.scale);
    }
    h.add(static_cast<std::uint64_t>(b.explosions.size()));
    for (const Explosion& x : b.explosions) {
        h.add(x.position);
        h.add(x.radius);
        h.add(x.age);
        h.add(x.duration);
    }
    h.add(static_cast<std::uint64_t>(b.critters.size()));
    for (const Critter& c : b.critters) {
        h.add(c.id);
        h.add(c.kind);
        h.add(c.position);
        h.add(c.facing);
        h.add(c.moving);
        h.add(c.walkPhase);
        h.add(c.direction);
        h.add(c.timer);
    }
    h.add(static_cast<std::uint64_t>(b.critterSpots.size()));
    for (const Vec2 p : b.critterSpots) {
        h.add(p);
    }
    h.add(static_cast<std::uint64_t>(b.critterCarcasses.size()));
    for (const CritterCarcass& c : b.critterCarcasses) {
        h.add(c.kind);
        h.add(c.position);
        h.add(c.facing);
        h.add(c.age);
    }
    h.add(static_cast<std::uint64_t>(b.pickups.size()));
    for (const Pickup& p : b.pickups) {
        h.add(p.position);
        h.add(p.kind);
    }
    // Pending events count too: two states that differ only in queued events give different
    // digests.
    h.add(static_cast<std::uint64_t>(b.events.size()));
    for (const BattleEvent& e : b.events) {
        h.add(e.type);
        h.add(e.position);
        h.add(e.a);
        h.add(e.b);
    }
    return h.value();
}

}  // namespace brimvale
