/*
 * Steps every living enemy once per frame. updateEnemies rebuilds the crowd data, then runs
 * updateEnemy by index. Each step first ticks the timers; then recovery, knockback, the charge,
 * the dash, a sidestep, an attack or a walk get their turn in that order, and several of them end
 * the step early. An attack runs on attackClock, which is zero when idle and positive once
 * started. Necromancer and summoner spells are only queued by id during the loop and cast
 * afterwards by castSpells, because they append enemies to the list the loop holds references
 * into.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/clearance.h"
#include "battle/sim/enemy_casting.h"
#include "battle/sim/enemy_queries.h"
#include "battle/sim/movement.h"
#include "battle/sim/navigation.h"
#include "battle/sim/phases.h"
#include "battle/sim/projectiles.h"
#include "battle/sim/wrap.h"

namespace brimvale {
namespace {

// An attack starts its clock at this tiny value, so attackClock > 0 means an attack is running. A
// charge phase also ends once its timer falls to this value, so a float remainder doesn't cost an
// extra step.
constexpr float kTimerEpsilon = 0.000001f;
// Movement shorter than this counts as standing still or blocked.
constexpr float kMoveEpsilon = 0.0001f;

void decreaseToZero(float& timer, float dt) { timer = std::max(timer - dt, 0.0f); }

PassMode moveMode(const EnemyType& type) { return type.flying ? PassMode::Air : PassMode::Ground; }

// The walk phase grows with the distance walked and wraps at 8 units per walk frame, e.g. 32 for 4
// frames.
void advanceWalk(Enemy& enemy, float moved) {
    enemy.walkPhase = wrapIntoPeriod(enemy.walkPhase + moved, 8.0f * static_cast<float>(enemy.walkFrames));
}

// Casters queue their spell at the wind-up moment; spells are cast after the loop, because they add enemies.
struct SpellQueue {
    std::array<std::int32_t, kMaxEnemies> ids{};
    std::size_t count = 0;
    // Once all kMaxEnemies slots are used, further ids are dropped without notice.
    void push(std::int32_t id) {
        if (count < ids.size()) {
            ids[count++] = id;
        }
    }
};

// What the enemy sees of the hero this step, after any knockback.
struct Sight {
    float distance = 0.0f;
    bool inRange = false;
    bool onScreen = false;
};

Sight lookAtHero(const Battle& battle, const Enemy& enemy, const EnemyType& type) {
    Sight sight;
    sight.distance = distance(battle.heroPosition, enemy.position);
    // Fireballs need a line clear for air passage and other attacks one clear for missiles, tested
    // with a width of 2. Being in range needs both the distance and a clear line, so a wall in
    // between keeps a close enemy walking.
    const PassMode lineMode = type.projectile == ProjectileKind::Fireball ? PassMode::Air : PassMode::Missile;
    sight.inRange = sight.distance <= type.attack_range &&
                    isSegmentClear(battle.terrain, enemy.position, battle.heroPosition, 2.0f, lineMode);
    sight.onScreen = isOnScreen(battle, enemy.position);
    return sight;
}

// Eased so that the whole knockback covers exactly its displacement, fastest at the start.
void applyKnockback(Battle& battle, Enemy& enemy, const EnemyType& type, float dt) {
    const float duration = battle.balance.hero.knockback_duration;
    // These are the fractions of knockback time left before and after this step, and the step
    // moves before² − after² of the displacement. The squares telescope, so a timer that starts at
    // the duration covers the whole displacement. E.g. with duration 0.2 and dt 0.1, the first
    // step moves 1 − 0.25 = 0.75 and the second 0.25.
    const float before = enemy.knockbackTimer / duration;
    enemy.knockbackTimer = std::max(enemy.knockbackTimer - dt, 0.0f);
    const float after = enemy.knockbackTimer / duration;
    moveWithCollision(battle.terrain, enemy.position, enemy.knockback * (before * before - after * after),
                      enemy.radius, moveMode(type));
}

// The raider's charge only changes its speed: slowed during the wind-up, faster while charging.
void updateCharge(const Battle& battle, Enemy& enemy, const EnemyType& type, float dt) {
    // chargeState 0 is idle, 1 the wind-up and 2 the run; enemySpeed scales the walk by it.
    if (enemy.chargeState == 0) {
        decreaseToZero(enemy.chargeCooldown, dt);
        const float d = distance(battle.heroPosition, enemy.position);
        const bool starts = enemy.chargeCooldown <= 0.0f && enemy.attackClock <= 0.0f &&
                            isOnScreen(battle, enemy.position) && d > 2.0f * type.attack_range &&
                            d <= type.charge_trigger_range;
        if (!starts) {
            return;
        }
        enemy.chargeState = 1;
        enemy.chargeTimer = type.charge_windup;
    }
    // A charge that has just started falls through, so its wind-up already loses this step's dt.
    enemy.chargeTimer -= dt;
    if (enemy.chargeTimer > kTimerEpsilon) {
        return;
    }
    if (enemy.chargeState == 1) {
        enemy.chargeState = 2;
        // Time that overshoots the wind-up is taken from the run. A wind-up of 0.5 with dt 0.2
        // reaches −0.1 after three steps, so the run starts with charge_duration − 0.1.
        enemy.chargeTimer = std::max(enemy.chargeTimer + type.charge_duration, 0.0f);
    } else {
        enemy.chargeState = 0;
        enemy.chargeTimer = 0.0f;
        enemy.chargeCooldown = type.charge_cooldown;
    }
}

// Whether the hero's centre lies within `reach` of the segment the dash covered this step.
bool dashSweepTouches(Vec2 start, Vec2 end, Vec2 hero, float reach) {
    const Vec2 path = end - start;
    const float pathSquared = lengthSquared(path);
    float t = 0.0f;
    // A near-zero path leaves t = 0, so only the start point is tested and nothing is divided by
    // about zero.
    if (pathSquared > 0.0001f) {
        t = std::clamp(dot(hero - start, path) / pathSquared, 0.0f, 1.0f);
    }
    // This finds the closest point of the swept segment to the hero. Start (0,0), end (10,0) and
    // hero (5,3) give t = 0.5, the point (5,0) and a distance of 3. Testing the whole segment
    // keeps a fast dash from skipping past the hero between steps.
    return distance(start + path * t, hero) <= reach;
}

// The daemon's dash: a wind-up on the spot, then a straight flight through the hero. Returns true when
// the dash took the enemy's whole step.
bool updateDash(Battle& battle, Enemy& enemy, const EnemyType& type, float dt) {
    // dashState 1 is the wind-up: the enemy stays put and the step ends. The flight starts on the
    // step after the timer runs out, with no time carried over.
    if (enemy.dashState == 1) {
        decreaseToZero(enemy.dashTimer, dt);
        if (enemy.dashTimer <= 0.0f) {
            enemy.dashState = 2;
            enemy.dashTimer = type.dash_duration;
        }
        return true;
    }
    if (enemy.dashState == 2) {
        // Flight time is capped by the timer left, so the flight covers at most dash_speed ×
        // dash_duration.
        const float step = std::min(enemy.dashTimer, dt);
        const Vec2 start = enemy.position;
        const float moved = moveWithCollision(battle.terrain, enemy.position, type.dash_speed * enemy.dashDirection * step,
                                              enemy.radius, PassMode::Air);
        enemy.moving = moved > kMoveEpsilon;
        advanceWalk(enemy, moved);
        // dashHitDone allows one hit per dash. A daemon's hit is a fraction of the hero's maximum
        // health; other dashers deal their scaled damage times the dash multiplier.
        if (!enemy.dashHitDone &&
            dashSweepTouches(start, enemy.position, battle.heroPosition, battle.balance.hero.radius + enemy.radius)) {
            enemy.dashHitDone = true;
            const float amount = enemy.kind == EnemyId::Daemon
                                     ? battle.heroMaxHealth * battle.balance.hero.boss_damage_health_fraction
                                     : type.damage * enemy.damageMultiplier * type.dash_damage_multiplier;
            damageHero(battle, amount);
        }
        decreaseToZero(enemy.dashTimer, dt);
        // Being blocked also ends the dash. The attack cooldown is then raised to at least the
        // type's, so a swing does not follow at once.
        if (enemy.dashTimer <= 0.0f || moved < kMoveEpsilon) {
            enemy.dashState = 0;
            enemy.dashTimer = 0.0f;
            enemy.dashCooldown = type.dash_cooldown;
            enemy.attackCooldown = std::max(enemy.attackCooldown, type.cooldown);
        }
        return true;
    }
    decreaseToZero(enemy.dashCooldown, dt);
    const Vec2 toHero = battle.heroPosition - enemy.position;
    // The hero must lie within the view's half extents on each axis, measured from the enemy; this
    // is a box around the enemy, not the on-screen test the charge uses.
    const bool starts = enemy.dashCooldown <= 0.0f && enemy.attackClock <= 0.0f &&
                        length(toHero) <= type.dash_trigger_range && std::fabs(toHero.x) <= battle.viewHalfExtents.x &&
                        std::fabs(toHero.y) <= battle.viewHalfExtents.y;
    if (!starts) {
        return false;
    }
    enemy.dashState = 1;
    // The direction is fixed when the dash starts. A hero exactly on the enemy gives (0, 1)
    // instead of normalizing a zero vector.
    enemy.dashDirection = length(toHero) < 0.0001f ? Vec2{0.0f, 1.0f} : normalize(toHero);
    enemy.dashTimer = type.dash_windup;
    enemy.dashHitDone = false;
    enemy.facing = dir8(enemy.dashDirection);
    return true;
}

// A ranged enemy's sidestep after its N-th attack: along its reposition direction, else the other way,
// else towards the hero.
void sidestep(Battle& battle, Enemy& enemy, const EnemyType& type, float dt) {
    // The step is capped by the sidestep time left, so no more than reposition_duration of walking
    // happens.
    const float step = std::min(enemy.repositionTimer, dt);
    decreaseToZero(enemy.repositionTimer, dt);
    const float travel = enemySpeed(battle, enemy) * step;
    const PassMode mode = moveMode(type);
    Vec2 direction = enemy.repositionDirection;
    float moved = moveWithCollision(battle.terrain, enemy.position, direction * travel, enemy.radius, mode);
    if (moved < kMoveEpsilon) {
        direction = -direction;
        moved = moveWithCollision(battle.terrain, enemy.position, direction * travel, enemy.radius, mode);
    }
    // When both sideways directions are blocked, flyers head straight at the hero and walkers at
    // their next waypoint; a walker without one stays where it is.
    if (moved < kMoveEpsilon) {
        Vec2 target = battle.heroPosition;
        const bool hasTarget =
            type.flying || nextWaypoint(battle.nav, battle.terrain, enemy.position, enemy.radius, target);
        if (hasTarget) {
            direction = normalize(target - enemy.position);
            moved = moveWithCollision(battle.terrain, enemy.position, direction * travel, enemy.radius, mode);
        }
    }
    if (moved > kMoveEpsilon) {
        enemy.moving = true;
        enemy.repositionDirection = direction;
        enemy.facing = dir8(direction);
        advanceWalk(enemy, moved);
    } else {
        // A failed sidestep is given up at once, so the next step goes back to attacking or
        // walking.
        enemy.repositionTimer = 0.0f;
        enemy.walkPhase = 0.0f;
    }
}

// Walks towards the hero (ground enemies along the navigation field), steered apart from the crowd; a
// straight step is kept instead when the crowd would cost more than half the progress.
void walkTowardsHero(Battle& battle, std::size_t index, const EnemyType& type, float dt) {
    Enemy& enemy = battle.enemies[index];
    Vec2 target = battle.heroPosition;
    // No waypoint means this walker has no path: it stands and drops its steering, and moving was
    // already cleared in updateEnemy.
    if (!type.flying && !nextWaypoint(battle.nav, battle.terrain, enemy.position, enemy.radius, target)) {
        enemy.steer = {};
        return;
    }
    const Vec2 toTarget = target - enemy.position;
    const Vec2 desired = normalize(toTarget);
    Vec2 heading = crowdSteer(battle, index, desired, dt);
    // The step never overshoots the target, so a walker stops on its waypoint instead of cutting
    // past it.
    const float step = std::min(enemySpeed(battle, enemy) * dt, length(toTarget));
    const PassMode mode = moveMode(type);

    Vec2 steered = enemy.position;
    float moved = moveWithCollision(battle.terrain, steered, heading * step, enemy.radius, mode);
    // Progress is the distance gained along the wanted direction. E.g. with a step of 10, a
    // steered move gaining 3 is below 5, so a straight move is tried. It wins only if it gains
    // more, say 8, and then the steering state is cleared.
    const float progress = dot(steered - enemy.position, desired);
    if (progress < 0.5f * step) {
        Vec2 straight = enemy.position;
        const float straightMoved = moveWithCollision(battle.terrain, straight, desired * step, enemy.radius, mode);
        if (dot(straight - enemy.position, desired) > progress + 0.0001f) {
            steered = straight;
            moved = straightMoved;
            heading = desired;
            enemy.steer = {};
        }
    }
    enemy.position = steered;
    enemy.moving = moved > kMoveEpsilon;
    if (enemy.moving) {
        enemy.facing = dir8(heading);
        advanceWalk(enemy, moved);
    } else {
        enemy.walkPhase = 0.0f;
    }
}

float meleeDamage(const Battle& battle, const Enemy& enemy, const EnemyType& type) {
    // The daemon check comes first, so an elite daemon still uses the boss fraction.
    if (enemy.kind == EnemyId::Daemon) {
        return battle.heroMaxHealth * battle.balance.hero.boss_damage_health_fraction;
    }
    if (enemy.elite) {
        return battle.heroMaxHealth * battle.balance.hero.elite_damage_health_fraction;
    }
    return type.damage * enemy.damageMultiplier;
}

void finishAttack(Battle& battle, Enemy& enemy, const EnemyType& type) {
    enemy.attackClock = 0.0f;
    enemy.attacksDone += 1;
    if (enemy.kind == EnemyId::Daemon) {
        enemy.recovery = battle.balance.hero.boss_melee_recovery_duration;
    }
    const std::int32_t every = type.reposition_after_attacks;
    // A non-positive count turns sidestepping off and keeps the modulo from dividing by zero.
    if (every <= 0 || enemy.attacksDone % every != 0) {
        return;
    }
    enemy.repositionTimer = type.reposition_duration;
    const Vec2 u = normalize(battle.heroPosition - enemy.position);
    // The side alternates with every N-th attack and is offset by the id's parity, so neighbours
    // tend to step opposite ways. The direction is mostly perpendicular with a slight lean towards
    // the hero: u = (1,0) with side 1 gives (0.15, 1), normalized to about (0.148, 0.989).
    const float side = ((enemy.attacksDone / every) + enemy.id) % 2 == 0 ? 1.0f : -1.0f;
    enemy.repositionDirection = normalize(u * 0.15f + Vec2{-u.y, u.x} * side);
}

void advanceAttack(Battle& battle, Enemy& enemy, const EnemyType& type, const Sight& sight, float dt,
                   SpellQueue& spells) {
    enemy.steer = {};
    const float before = enemy.attackClock;
    enemy.attackClock = before + dt * attackPace(battle, enemy).speedFactor;
    if (type.behavior == EnemyBehavior::Ranged) {
        // A single long step can fire several shots. With wind-up 0.3, interval 0.1 and a burst of
        // 3, shots fire at clock 0.3, 0.4 and 0.5, and a step that takes the clock from 0.25 to
        // 0.45 fires two.
        while (enemy.shotsFired < type.burst_count &&
               enemy.attackClock >=
                   static_cast<float>(enemy.shotsFired) * type.burst_interval + type.windup) {
            fireProjectile(battle, enemy);
            ++enemy.shotsFired;
        }
    } else if (before < type.windup && type.windup <= enemy.attackClock) {
        switch (type.behavior) {
        case EnemyBehavior::Necromancer:
        case EnemyBehavior::Summoner:
            if (isOnScreen(battle, enemy.position)) {
                spells.push(enemy.id);
            }
            break;
        case EnemyBehavior::Suicide:
            explode(battle, enemy.position, type.explosion_radius, type.damage * enemy.damageMultiplier, true,
                    PassMode::Missile);
            // The enemy dies in its own blast and gives no reward.
            enemy.health = 0.0f;
            enemy.rewarding = false;
            break;
        default:
            // The hit lands only if the hero is still in range with a clear line at the wind-up
            // moment.
            if (sight.distance <= type.attack_range && sight.inRange) {
                damageHero(battle, meleeDamage(battle, enemy, type));
            }
            break;
        }
    }
    // This check comes after the wind-up, so a step that crosses both still lands the hit before
    // the clock resets.
    if (enemy.attackClock >= type.animation_duration) {
        finishAttack(battle, enemy, type);
    }
}

bool necromancerCanAct(const Battle& battle, const Enemy& enemy, const Sight& sight) {
    if (battle.enemies.size() >= kMaxEnemies || !sight.onScreen) {
        return false;
    }
    return std::any_of(battle.corpses.begin(), battle.corpses.end(),
                       [&](const Corpse& corpse) { return canRaise(battle, enemy, corpse); });
}

void updateEnemy(Battle& battle, std::size_t index, float dt, SpellQueue& spells) {
    Enemy& enemy = battle.enemies[index];
    const EnemyType& type = enemyType(battle, enemy.kind);
    decreaseToZero(enemy.hitFlash, dt);
    decreaseToZero(enemy.attackCooldown, dt);
    enemy.moving = false;

    // Recovery freezes the enemy for the whole step: no knockback, charge, attack or walk, and
    // only the dash cooldown keeps ticking.
    if (enemy.recovery > 0.0f) {
        decreaseToZero(enemy.recovery, dt);
        decreaseToZero(enemy.dashCooldown, dt);
        enemy.steer = {};
        return;
    }
    if (enemy.knockbackTimer > 0.0f) {
        // Knockback moves the enemy without ending its step, so it still charges, dashes, attacks
        // or walks from where it lands.
        applyKnockback(battle, enemy, type, dt);
    }
    if (type.charge_duration > 0.0f) {
        updateCharge(battle, enemy, type, dt);
    }
    if (type.dash_speed > 0.0f && updateDash(battle, enemy, type, dt)) {
        enemy.steer = {};
        return;
    }

    // Sight is taken after knockback and dash movement, so range and line use this step's
    // position.
    const Sight sight = lookAtHero(battle, enemy, type);
    // A sidestep goes on only while the hero stays in range; losing range cancels it.
    if (enemy.repositionTimer > 0.0f) {
        if (sight.inRange) {
            enemy.steer = {};
            sidestep(battle, enemy, type, dt);
            return;
        }
        enemy.repositionTimer = 0.0f;
    }

    bool canAct = false;
    switch (type.behavior) {
    case EnemyBehavior::Necromancer: canAct = necromancerCanAct(battle, enemy, sight); break;
    case EnemyBehavior::Summoner: canAct = canSummon(battle, enemy); break;
    default: canAct = sight.inRange; break;
    }
    // The cooldown is set when the attack starts, so it counts down during the attack itself.
    // advanceAttack moves the new clock on in this same step.
    if (enemy.attackClock <= 0.0f && enemy.attackCooldown <= 0.0f && canAct) {
        enemy.attackClock = kTimerEpsilon;
        enemy.attackCooldown = type.cooldown / attackPace(battle, enemy).cooldownDivisor;
        enemy.shotsFired = 0;
        enemy.facing = dir8(battle.heroPosition - enemy.position);
    }

    if (enemy.attackClock > 0.0f) {
        advanceAttack(battle, enemy, type, sight, dt, spells);
        return;
    }
    bool stays = false;
    switch (type.behavior) {
    case EnemyBehavior::Summoner: stays = sight.onScreen; break;
    case EnemyBehavior::Necromancer: stays = canAct; break;
    default: stays = sight.inRange; break;
    }
    // Non-summoners also need a 1-unit margin inside their attack range before standing still.
    // Summoners stand whenever they are on screen.
    if (type.behavior != EnemyBehavior::Summoner) {
        stays = stays && sight.distance <= type.attack_range - 1.0f;
    }
    if (stays) {
        enemy.steer = {};
        return;
    }
    walkTowardsHero(battle, index, type, dt);
}

void castSpells(Battle& battle, const SpellQueue& spells) {
    for (std::size_t s = 0; s < spells.count; ++s) {
        // Casters are looked up again by id and must still be alive, since earlier spells in the
        // queue have changed the list.
        const auto caster = std::find_if(battle.enemies.begin(), battle.enemies.end(), [&](const Enemy& enemy) {
            return enemy.id == spells.ids[s] && isAlive(enemy);
        });
        if (caster == battle.enemies.end()) {
            continue;
        }
        // The caster is copied because raising and summoning append to battle.enemies, which may
        // move its element.
        const Enemy snapshot = *caster;
        const EnemyBehavior behavior = enemyType(battle, snapshot.kind).behavior;
        if (behavior == EnemyBehavior::Necromancer) {
            raiseDead(battle, snapshot);
        } else if (behavior == EnemyBehavior::Summoner && canSummon(battle, snapshot)) {
            summon(battle, snapshot);
        }
    }
}

}  // namespace

void updateEnemies(Battle& battle, float dt) {
    // Crowd data is rebuilt before any enemy moves, for crowdSteer to use during the loop.
    rebuildCrowd(battle);
    SpellQueue spells;
    for (std::size_t i = 0; i < battle.enemies.size(); ++i) {
        if (isAlive(battle.enemies[i])) {
            updateEnemy(battle, i, dt, spells);
        }
    }
    castSpells(battle, spells);
}

}  // namespace brimvale
