/*
 * Battle::step advances the battle by one frame. A non-finite or non-positive dt only clears
 * events, and dt is capped at kMaxStepSeconds. After an outcome, only the aftermath runs.
 * Otherwise the phases run in a fixed order: hero, navigation, spawning, critters, attacks,
 * enemies, deaths, missiles. The outcome is then decided and the battle frozen.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/sim/battle.h"
#include "battle/sim/enemy_action.h"
#include "battle/sim/navigation.h"
#include "battle/sim/phases.h"

namespace brimvale {
namespace {

void decreaseToZero(float& timer, float dt) { timer = std::max(timer - dt, 0.0f); }

// From the outcome on, nothing moves but critters, carcasses, corpses and the aftermath clock. Critters
// draw from their own state so that the main generator stays where the battle ended.
void stepAftermath(Battle& battle, float dt) {
    battle.outcomeClock += dt;
    ageCarcasses(battle, dt);
    ageCorpses(battle, dt);
    // The swap lets wanderCritters draw from outcomeRng through battle.rng, then puts both
    // generators back.
    std::swap(battle.rng, battle.outcomeRng);
    wanderCritters(battle, dt);
    std::swap(battle.rng, battle.outcomeRng);
}

void freezeAtOutcome(Battle& battle) {
    // The aftermath generator starts from the main generator's state at the outcome.
    battle.outcomeRng = battle.rng;
    battle.heroMoving = false;
    battle.heroWalkPhase = 0.0f;
    battle.dashDirection = {0.0f, 0.0f};
    battle.dashTimer = 0.0f;
    for (Enemy& enemy : battle.enemies) {
        const Vec2 toHero = battle.heroPosition - enemy.position;
        if (length(toHero) > 0.0001f) {
            enemy.facing = dir8(toHero);
        }
        forgetCurrentAction(enemy);
        enemy.attackCooldown = 0.0f;
        enemy.hitFlash = 0.0f;
        enemy.dashCooldown = 0.0f;
        enemy.chargeCooldown = 0.0f;
    }
}

}  // namespace

void Battle::step(float dt, Vec2 move, bool dashHeld) {
    events.clear();
    if (!std::isfinite(dt) || dt <= 0.0f) {
        if (outcome == Outcome::Running) {
            heroMoving = false;
            heroWalkPhase = 0.0f;
        }
        return;
    }
    dt = std::min(dt, kMaxStepSeconds);
    if (outcome != Outcome::Running) {
        stepAftermath(*this, dt);
        return;
    }
    heroMoving = false;
    // A non-finite move ends the step before any timer ages.
    if (!isFinite(move)) {
        heroWalkPhase = 0.0f;
        return;
    }

    ageCarcasses(*this, dt);
    ageCorpses(*this, dt);
    decreaseToZero(invulnerabilityTimer, dt);
    decreaseToZero(hasteTimer, dt);
    moveHero(*this, dt, move, dashHeld);
    elapsed += dt;
    // Navigation is updated after the hero moves, so later reachability checks see his new cell.
    updateNav(nav, terrain, heroPosition);
    relocateFarEnemies(*this, dt);
    spawnWaves(*this, dt);
    spawnElites(*this, dt);
    decreaseToZero(critterRespawnTimer, dt);
    topUpCritters(*this);
    relocateCritters(*this);
    heroAttack(*this, dt);
    updateEnemies(*this, dt);
    wanderCritters(*this, dt);
    resolveDeaths(*this);
    updateProjectiles(*this, dt);
    // A second pass catches enemies killed by missiles and explosions in updateProjectiles.
    resolveDeaths(*this);

    // Defeat is checked before gems and pickups, so a fallen hero cannot heal back in the same
    // step.
    if (heroHealth <= 0.0f) {
        heroHealth = 0.0f;
        outcome = Outcome::Defeat;
    } else {
        collectGems(*this, dt);
        collectPickups(*this);
        if (daemonSlain) {
            outcome = Outcome::Victory;  // a hero who falls in the same step loses instead
        }
    }
    if (outcome != Outcome::Running) {
        freezeAtOutcome(*this);
    }
}

}  // namespace brimvale
