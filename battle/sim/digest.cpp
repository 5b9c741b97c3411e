#include "battle/sim/digest.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace brimvale {
namespace {

// Fields are fed one by one (never whole structs), so padding bytes never reach the hash.
class Fnv1a {
public:
    std::uint64_t value() const { return hash_; }

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001B3ull;
        }
    }

    template <typename T>
    void add(T v) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        if constexpr (std::is_same_v<T, bool>) {
            const unsigned char b = v ? 1 : 0;
            bytes(&b, 1);
        } else {
            bytes(&v, sizeof v);
        }
    }

    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }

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

void addNav(Fnv1a& h, const NavField& nav) {
    h.addArray(nav.distance);
    h.add(nav.heroCell.x);
    h.add(nav.heroCell.y);
    h.add(nav.heroPoint);
}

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

std::uint64_t battleDigest(const Battle& b) {
    Fnv1a h;
    addTerrain(h, b.terrain);
    addNav(h, b.nav);
    h.add(b.heroPosition);
    h.add(b.heroFacing);
    h.add(b.heroMoving);
    h.add(b.heroWalkPhase);
    h.add(b.heroDistanceWalked);
    h.add(b.outcome);
    h.add(b.elapsed);
    h.add(b.outcomeClock);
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
