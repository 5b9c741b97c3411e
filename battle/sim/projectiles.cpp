/*
 * Fires, moves and ends enemy missiles. fireProjectile appends a missile aimed at the hero with a
 * random spread. updateProjectiles ages explosions, flies every missile, then erases those whose
 * age has reached their lifetime. fly splits each step into equal sub-steps no longer than
 * kMaxSubStep and checks each one in turn: walls first, then the hero's deflecting swing, then
 * contact with the hero. endFlight bursts explosive missiles and marks the missile for removal.
 * missileDamage decides the damage for both contact and bursts.
 */
#include "battle/sim/projectiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/phases.h"
#include "battle/sim/random.h"

namespace brimvale {
namespace {

// The longest move, in world units, between collision checks. It keeps fast missiles from skipping
// over thin walls or the hero.
constexpr float kMaxSubStep = 3.0f;
constexpr float kPi = 3.14159265f;

// Fireballs fly with Air passage; every other kind uses Missile passage.
PassMode flightMode(ProjectileKind kind) { return kind == ProjectileKind::Fireball ? PassMode::Air : PassMode::Missile; }

// The axis test is exact (a distance is never below either axis offset) and spares most hypot calls.
bool withinBox(Vec2 a, Vec2 b, float range) { return std::fabs(a.x - b.x) <= range && std::fabs(a.y - b.y) <= range; }

// Deflection needs the hero at the deflect level and a swing whose clock has reached its hit
// moment. The missile must also lie within attack range plus its own radius, with a clear missile
// line to it.
bool canDeflect(const Battle& battle, Vec2 p, float radius) {
    if (battle.heroLevel < battle.balance.hero.deflect_level || battle.attackClock <= 0.0f ||
        battle.attackClock < battle.swingHitTime) {
        return false;
    }
    const float reach = attackRange(battle) + radius;
    return withinBox(battle.heroPosition, p, reach) && distance(battle.heroPosition, p) <= reach &&
           isSegmentClear(battle.terrain, battle.heroPosition, p, 1.0f, PassMode::Missile);
}

// A missile ends at a wall, at the hero or at the end of its life; explosive ones burst where they are.
void endFlight(Battle& battle, Projectile& missile) {
    // Only explosive missiles burst. Their damage goes through missileDamage, so a deflected
    // missile bursts for zero. Only boulders pass `announce` as true.
    if (missile.explosionRadius > 0.0f) {
        explode(battle, missile.position, missile.explosionRadius, missileDamage(battle, missile),
                missile.kind == ProjectileKind::Boulder, flightMode(missile.kind));
    }
    // Setting age to lifetime is what makes updateProjectiles erase the missile.
    missile.age = missile.lifetime;
}

void fly(Battle& battle, Projectile& missile, float dt) {
    const PassMode mode = flightMode(missile.kind);
    const float heroRadius = battle.balance.hero.radius;
    // A missile keeps its velocity for most of its life and the battle its step length: the square root and
    // the divisions are worth keeping.
    if (missile.flightSubSteps == 0 || !(missile.flightVelocity == missile.velocity) || missile.flightDt != dt) {
        const int count = std::max(static_cast<int>(std::ceil(length(missile.velocity) * dt / kMaxSubStep)), 1);
        missile.flightVelocity = missile.velocity;
        missile.flightDt = dt;
        missile.flightSubSteps = count;
        missile.flightSubStep = missile.velocity * dt / static_cast<float>(count);
    }
    const int subSteps = missile.flightSubSteps;
    const Vec2 subStep = missile.flightSubStep;
    for (int s = 0; s < subSteps; ++s) {
        const Vec2 p = missile.position + subStep;
        // The next position is tested before the move, so a missile stopped by a wall stays at its
        // last clear point and bursts there.
        if (!isCircleClear(battle.terrain, p, missile.radius, mode)) {
            missile.age += dt;
            endFlight(battle, missile);
            return;
        }
        missile.position = p;
        // A deflected missile only keeps flying and checking walls. It is never deflected again
        // and never touches the hero.
        if (missile.deflected) {
            continue;
        }
        // A deflected missile loses its damage, is turned along the swing direction at its old
        // speed, and restarts its life at age dt. The rest of this step's sub-steps are skipped.
        if (canDeflect(battle, p, missile.radius)) {
            missile.deflected = true;
            missile.damage = 0.0f;
            missile.eliteDamageFraction = 0.0f;
            missile.velocity = battle.attackDirection * length(missile.velocity);
            missile.age = dt;
            if (missile.age >= missile.lifetime) {
                endFlight(battle, missile);
            }
            return;
        }
        const float contact = heroRadius + missile.radius;
        if (withinBox(battle.heroPosition, p, contact) && distance(battle.heroPosition, p) <= contact) {
            // Explosive missiles deal no contact damage; they hurt only through the burst in
            // endFlight.
            if (missile.explosionRadius <= 0.0f) {
                const float amount = std::round(missileDamage(battle, missile));
                // Damage lands only while the hero is not invulnerable and the rounded amount is
                // positive. A hit then starts a new invulnerability window.
                if (battle.invulnerabilityTimer <= 0.0f && amount > 0.0f) {
                    battle.heroHealth = std::max(battle.heroHealth - amount, 0.0f);
                    battle.invulnerabilityTimer = battle.balance.hero.invulnerability;
                }
            }
            missile.age += dt;
            endFlight(battle, missile);
            return;
        }
    }
    // Age advances once per step, however many sub-steps were flown.
    missile.age += dt;
    if (missile.age >= missile.lifetime) {
        endFlight(battle, missile);
    }
}

}  // namespace

float missileDamage(const Battle& battle, const Projectile& missile) {
    if (missile.deflected) {
        return 0.0f;
    }
    if (missile.eliteDamageFraction > 0.0f) {
        // For example, a fraction of 0.1 against max health 250 deals 25, whatever the missile's
        // own damage.
        return missile.eliteDamageFraction * battle.heroMaxHealth;
    }
    return missile.damage;
}

void fireProjectile(Battle& battle, Enemy& shooter) {
    // On a full list the shot is silently skipped, and no random draw is consumed.
    if (battle.projectiles.size() >= kMaxProjectiles) {
        return;
    }
    const EnemyType& type = enemyType(battle, shooter.kind);
    const HeroTuning& hero = battle.balance.hero;
    const Vec2 u = normalize(battle.heroPosition - shooter.position);
    const std::uint32_t draw = nextRandom(battle.rng);
    // The low 16 bits map to [-1, 1], which is scaled by the spread and converted to radians. A
    // draw of 0 gives -spread, and 65535 gives +spread.
    const float spread = (static_cast<float>(draw & 0xFFFFu) / 65535.0f * 2.0f - 1.0f) * type.spread_degrees *
                         kPi / 180.0f;
    const float c = std::cos(spread);
    const float s = std::sin(spread);
    // Rotates the aim vector u by the spread angle.
    const Vec2 direction{c * u.x - s * u.y, c * u.y + s * u.x};
    shooter.facing = dir8(direction);

    float speed = type.projectile_speed;
    float size = 1.0f;
    // Only elite axe-throwing trolls get faster missiles, with radius and draw scale following the
    // shooter's scale.
    if (shooter.elite && shooter.kind == EnemyId::TrollAxethrower) {
        speed *= hero.elite_troll_projectile_speed_multiplier;
        size = shooter.scale;
    }
    Projectile& missile = battle.projectiles.emplace_back();
    missile.id = battle.nextProjectileId++;
    missile.kind = type.projectile;
    missile.position = shooter.position;
    missile.velocity = direction * speed;
    missile.radius = size * type.projectile_radius;
    // Rounded at launch. For elites, eliteDamageFraction takes precedence in missileDamage.
    missile.damage = std::round(type.damage * shooter.damageMultiplier);
    missile.eliteDamageFraction = shooter.elite ? hero.elite_damage_health_fraction : 0.0f;
    missile.age = 0.0f;
    missile.lifetime = type.projectile_lifetime;
    missile.explosionRadius = type.explosion_radius;
    missile.deflected = false;
    missile.scale = size;
    addEvent(battle, BattleEventType::ProjectileLaunched, shooter.position, static_cast<std::int32_t>(type.projectile),
             0);
}

void updateProjectiles(Battle& battle, float dt) {
    // Explosions are aged and pruned before any missile flies this step.
    for (Explosion& explosion : battle.explosions) {
        explosion.age += dt;
    }
    std::erase_if(battle.explosions, [](const Explosion& explosion) { return explosion.age >= explosion.duration; });
    for (Projectile& missile : battle.projectiles) {
        fly(battle, missile, dt);
    }
    std::erase_if(battle.projectiles, [](const Projectile& missile) { return missile.age >= missile.lifetime; });
}

}  // namespace brimvale
