/*
 * Derives read-only values from a Battle for the phases, the presentation and the HUD: wave timing
 * from the balance's wave durations, the hero's rank and the tuning values it selects, sprite
 * frame numbers for the hero and enemies, and the view rectangle. Most functions only read the
 * battle. randomOffscreenPoint advances battle.rng, and reportCameraView writes the view back
 * through the battle's setters. The rank-indexed lookups go through rankIndex, so they index their
 * tables with a slot from 0 to 7.
 */
#include "battle/sim/battle_queries.h"

#include <algorithm>
#include <cmath>

#include "battle/sim/random.h"

namespace brimvale {

double waveEndTime(const BattleBalance& balance, std::int32_t wave) {
    double end = 0.0;
    // Waves past the end clamp to the last and negative ones to wave 0, so wave -1 still returns
    // the first wave's duration.
    const std::int32_t last = std::clamp(wave, 0, static_cast<std::int32_t>(kWaveCount) - 1);
    for (std::int32_t i = 0; i <= last; ++i) {
        end += balance.waves[static_cast<std::size_t>(i)].duration;
    }
    return end;
}

std::int32_t waveIndexAt(const BattleBalance& balance, double elapsed) {
    double end = 0.0;
    for (std::size_t i = 0; i < kWaveCount; ++i) {
        end += balance.waves[i].duration;
        // The strict comparison puts a boundary moment in the later wave. With durations 30 and 40
        // and elapsed 30, the first end of 30 is not above 30, the next end of 70 is, so the
        // result is wave 1.
        if (end > elapsed) {
            return static_cast<std::int32_t>(i);
        }
    }
    // Once elapsed passes the total duration, the battle stays in the last wave.
    return static_cast<std::int32_t>(kWaveCount) - 1;
}

std::int32_t currentWaveIndex(const Battle& battle) { return waveIndexAt(battle.balance, battle.elapsed); }

bool aftermathComplete(const Battle& battle) {
    return battle.outcome != Outcome::Running && battle.outcomeClock >= kAftermathSeconds;
}

float outcomeClock(const Battle& battle) { return static_cast<float>(battle.outcomeClock); }
float elapsedTime(const Battle& battle) { return static_cast<float>(battle.elapsed); }
std::int32_t mapIndex(const Battle& battle) { return battle.terrain.mapIndex; }

std::int32_t rankIndex(std::int32_t level) {
    if (level < 5) {
        return 0;
    }
    if (level < 35) {
        // Levels 5 to 34 take five levels per rank: level 12 gives 12 / 5 = 2 and level 34 gives
        // 6. Level 35 and above cap at 7.
        return level / 5;
    }
    return 7;
}

std::int32_t heroRank(const Battle& battle) { return rankIndex(battle.heroLevel); }

std::int32_t experienceToNextLevel(const Battle& battle) {
    const std::int64_t need = experienceToNextLevel(battle.balance.hero, battle.heroLevel);
    // The 64-bit requirement is capped, so a huge value reads as INT32_MAX rather than wrapping
    // negative.
    return static_cast<std::int32_t>(std::min<std::int64_t>(need, INT32_MAX));
}

namespace {
std::size_t rankSlot(const Battle& battle) { return static_cast<std::size_t>(heroRank(battle)); }
}  // namespace

float heroRankSpeed(const Battle& battle) { return battle.balance.hero.speed_rank[rankSlot(battle)]; }

float heroSpeed(const Battle& battle) {
    const float speed = heroRankSpeed(battle);
    // Haste multiplies the rank speed for as long as its timer is positive.
    return battle.hasteTimer > 0.0f ? speed * battle.balance.hero.haste_multiplier : speed;
}

float attackRange(const Battle& battle) { return battle.balance.hero.attack_range_rank[rankSlot(battle)]; }

bool attacking(const Battle& battle) { return battle.attackClock > 0.0f; }

float rankSwingDuration(const Battle& battle) {
    const HeroTuning& hero = battle.balance.hero;
    // The rank's cooldown scales the base swing length proportionally. A base cooldown of 0.5, a
    // rank cooldown of 0.4 and a base duration of 0.3 give 0.4 * 0.3 / 0.5 = 0.24.
    return hero.attack_cooldown_rank[rankSlot(battle)] * hero.attack_duration / hero.attack_cooldown;
}

float rankSwingHitTime(const Battle& battle) {
    const HeroTuning& hero = battle.balance.hero;
    return hero.attack_cooldown_rank[rankSlot(battle)] * hero.attack_hit_time / hero.attack_cooldown;
}

float currentSwingDuration(const Battle& battle) {
    // During a swing, the length stored when it began is used, so a rank-up mid-swing does not
    // change its progress.
    return attacking(battle) ? battle.swingDuration : rankSwingDuration(battle);
}

float swingProgress(const Battle& battle) {
    const float duration = currentSwingDuration(battle);
    // The negated test also catches NaN, returning 0 instead of dividing.
    if (!(duration > 0.0f)) {
        return 0.0f;
    }
    return std::clamp(battle.attackClock / duration, 0.0f, 1.0f);
}

// The small tolerance lets a cooldown that counted down to just above zero in floats count as
// expired.
bool dashReady(const Battle& battle) {
    return battle.outcome == Outcome::Running && battle.heroLevel >= battle.balance.hero.dash_level &&
           battle.dashCooldown <= 0.000001f && battle.dashTimer <= 0.0f;
}

bool dashing(const Battle& battle) { return battle.outcome == Outcome::Running && battle.dashTimer > 0.0f; }

float heroScale(const Battle& battle) {
    const HeroTuning& hero = battle.balance.hero;
    return battle.heroLevel < hero.enlarged_level ? 1.0f : hero.enlarged_scale;
}

float invulnerabilityFraction(const Battle& battle) {
    return battle.invulnerabilityTimer / battle.balance.hero.invulnerability;
}

std::int32_t heroFrame(const Battle& battle) {
    if (battle.attackClock > 0.0f) {
        // From the hit moment on, the last attack frame, 8, holds.
        if (battle.attackClock >= battle.swingHitTime) {
            return 8;
        }
        // Before the hit, frames 5 to 7 split the wind-up into thirds. A clock at half the hit
        // time gives floor(1.5) = 1, so frame 6. The min keeps the boundary from reaching 8.
        return 5 + std::min(static_cast<std::int32_t>(battle.attackClock / battle.swingHitTime * 3.0f), 2);
    }
    if (battle.heroMoving) {
        // Each 8 units of walk phase advance one walking frame, so a phase from 0 to under 32
        // gives frames 1 to 4.
        return 1 + static_cast<std::int32_t>(std::floor(battle.heroWalkPhase / 8.0f));
    }
    return 0;
}

float enemyAttackProgress(const Enemy& enemy) {
    if (!(enemy.animationDuration > 0.0f)) {
        // With no positive duration, progress jumps straight from 0 to 1 while the attack clock
        // runs; the negated test also catches NaN.
        return enemy.attackClock > 0.0f ? 1.0f : 0.0f;
    }
    return std::clamp(enemy.attackClock / enemy.animationDuration, 0.0f, 1.0f);
}

std::int32_t enemyFrame(const Enemy& enemy) {
    if (enemy.dashState == 1 || (enemy.chargeState == 1 && enemy.attackClock <= 0.0f)) {
        return 5;
    }
    if (enemy.dashState == 2) {
        // The second dash state holds the last attack frame, 4 + attackFrames, which is 8 with
        // four attack frames.
        return 4 + enemy.attackFrames;
    }
    if (enemy.attackClock > 0.0f) {
        const auto frame = static_cast<std::int32_t>(static_cast<float>(enemy.attackFrames) * enemyAttackProgress(enemy));
        // Progress 1.0 with four frames gives 4, which is capped to 3, so the result is frame 8
        // and stays within the attack frames.
        return 5 + std::min(frame, enemy.attackFrames - 1);
    }
    if (enemy.moving) {
        // At least one frame is used, so the modulo never divides by zero.
        const std::int32_t frames = std::max(enemy.walkFrames, 1);
        return static_cast<std::int32_t>(enemy.walkPhase * 0.125f) % frames + 1;
    }
    return 0;
}

const EnemyType& enemyType(const Battle& battle, EnemyId kind) { return battle.balance.enemy(kind); }

ViewRect currentViewRect(const Battle& battle) {
    if (battle.hasViewRect) {
        return {battle.viewMin, battle.viewMax};
    }
    return {battle.heroPosition - battle.viewHalfExtents, battle.heroPosition + battle.viewHalfExtents};
}

bool isOnScreen(const Battle& battle, Vec2 p) {
    const ViewRect view = currentViewRect(battle);
    return view.min.x <= p.x && p.x <= view.max.x && view.min.y <= p.y && p.y <= view.max.y;
}

bool isOutsideView(const Battle& battle, Vec2 p, float margin) {
    const ViewRect view = currentViewRect(battle);
    return !(view.min.x - margin <= p.x && p.x <= view.max.x + margin && view.min.y - margin <= p.y &&
             p.y <= view.max.y + margin);
}

Vec2 randomOffscreenPoint(Battle& battle, float margin) {
    const ViewRect view = currentViewRect(battle);
    // All three draws are taken before the side is known, so every call advances the generator by
    // exactly three.
    const std::uint32_t r1 = nextRandom(battle.rng);
    const std::uint32_t r2 = nextRandom(battle.rng);
    const std::uint32_t r3 = nextRandom(battle.rng);
    // The low two bits pick the side: 0 left, 1 right, 2 top, 3 bottom.
    const std::uint32_t side = r1 & 3u;
    const float t = randomFraction(r2);
    // The distance beyond the view edge is 0 to 128 plus the margin.
    const float d = static_cast<float>(r3 % 129u) + margin;
    // The position along a side spans the view widened by the margin at both ends.
    const float alongY = view.min.y - margin + t * (view.max.y - view.min.y + 2.0f * margin);
    const float alongX = view.min.x - margin + t * (view.max.x - view.min.x + 2.0f * margin);
    Vec2 p;
    switch (side) {
        case 0: p = {view.min.x - d, alongY}; break;
        case 1: p = {view.max.x + d, alongY}; break;
        case 2: p = {alongX, view.min.y - d}; break;
        default: p = {alongX, view.max.y + d}; break;
    }
    const float cell = static_cast<float>(kCellSize);
    // The point snaps to the centre of its cell. With 32-unit cells, x = 70 gives floor(70 / 32) =
    // 2, so 64 + 16 = 80.
    return {std::floor(p.x / cell) * cell + cell * 0.5f, std::floor(p.y / cell) * cell + cell * 0.5f};
}

ViewRect cameraViewRect(Vec2 hero) {
    // The scene is drawn at zoom 2 into 960 x 540; the camera never shows beyond the battlefield.
    const float left = std::round(std::clamp(2.0f * hero.x - 480.0f, 0.0f, 11328.0f));
    const float top = std::round(std::clamp(2.0f * hero.y - 270.0f, 0.0f, 11748.0f));
    // Rounding the doubled corner puts the view on a whole screen pixel. Hero x 1000 gives 2000 -
    // 480 = 1520, so the view spans 760 to 1240, centred on the hero. Hero x 100 clamps to 0 and
    // the view spans 0 to 480.
    const Vec2 min{left * 0.5f, top * 0.5f};
    return {min, min + Vec2{480.0f, 270.0f}};
}

void reportCameraView(Battle& battle) {
    const ViewRect view = cameraViewRect(battle.heroPosition);
    battle.setViewRect(view.min, view.max);
    const Vec2 hero = battle.heroPosition;
    // The half extents take the larger distance from the hero to either edge, so a view clamped at
    // a border is still covered. Hero x 100 in a view from 0 to 480 gives max(380, 100) = 380.
    battle.setViewHalfExtents(std::max(view.max.x - hero.x, hero.x - view.min.x),
                              std::max(view.max.y - hero.y, hero.y - view.min.y));
}

}  // namespace brimvale
