#pragma once

#include <cstdint>

#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

// Values derived from the battle state, for the phases, the presentation, the HUD and the frame driver.
namespace brimvale {

// ---- Clocks, waves, outcome ---------------------------------------------------------------------

// Sum of the durations of waves 0..wave.
double waveEndTime(const BattleBalance& balance, std::int32_t wave);
// The first wave whose end time exceeds `elapsed`; the last wave when none does.
std::int32_t waveIndexAt(const BattleBalance& balance, double elapsed);
std::int32_t currentWaveIndex(const Battle& battle);
// Outcome decided and 2.5 s of aftermath played.
bool aftermathComplete(const Battle& battle);
float outcomeClock(const Battle& battle);
float elapsedTime(const Battle& battle);
std::int32_t mapIndex(const Battle& battle);

// ---- Hero ---------------------------------------------------------------------------------------

// Rank 0..7 (shown as I to VIII) of a hero level.
std::int32_t rankIndex(std::int32_t level);
std::int32_t heroRank(const Battle& battle);
std::int32_t experienceToNextLevel(const Battle& battle);
// Movement speed of the hero's rank, without haste.
float heroRankSpeed(const Battle& battle);
// Movement speed including haste.
float heroSpeed(const Battle& battle);
// Strike reach of the hero's rank.
float attackRange(const Battle& battle);
bool attacking(const Battle& battle);
// Length and hit moment of a swing started at the hero's current rank.
float rankSwingDuration(const Battle& battle);
float rankSwingHitTime(const Battle& battle);
float currentSwingDuration(const Battle& battle);
float swingProgress(const Battle& battle);
bool dashReady(const Battle& battle);
bool dashing(const Battle& battle);
float heroScale(const Battle& battle);
float invulnerabilityFraction(const Battle& battle);

// ---- Animation frames (five columns, nine rows: 0 idle, 1-4 walking, 5-8 attacking) -------------

std::int32_t heroFrame(const Battle& battle);
std::int32_t enemyFrame(const Enemy& enemy);
float enemyAttackProgress(const Enemy& enemy);

// ---- Enemy helpers ------------------------------------------------------------------------------

const EnemyType& enemyType(const Battle& battle, EnemyId kind);
inline bool isAlive(const Enemy& enemy) { return enemy.health > 0.0f; }

// ---- The view -----------------------------------------------------------------------------------

struct ViewRect {
    Vec2 min;
    Vec2 max;
};

// The reported view rectangle, or the half extents around the hero before any report.
ViewRect currentViewRect(const Battle& battle);
bool isOnScreen(const Battle& battle, Vec2 p);
bool isOutsideView(const Battle& battle, Vec2 p, float margin);
// A cell centre just outside the view on a random side, at most 128 px beyond `margin`. Three draws.
Vec2 randomOffscreenPoint(Battle& battle, float margin);

// The camera of the battle scene: the world rectangle seen at zoom 2 in a 960 x 540 view centred on the
// hero and kept inside the battlefield.
ViewRect cameraViewRect(Vec2 hero);
// Places the camera on the hero and reports the view back to the battle, as the frame driver does after
// every step.
void reportCameraView(Battle& battle);

}  // namespace brimvale
