/*
 * Sets each in-progress action back to idle: state 0 and zero timers, clocks and vectors.
 * Cooldowns, hitFlash and attacksDone are left untouched.
 */
#include "battle/sim/enemy_action.h"

namespace brimvale {

void forgetCurrentAction(Enemy& enemy) {
    enemy.walkPhase = 0.0f;
    enemy.moving = false;
    enemy.steer = {};
    enemy.attackClock = 0.0f;
    enemy.recovery = 0.0f;
    enemy.shotsFired = 0;
    enemy.repositionTimer = 0.0f;
    enemy.repositionDirection = {};
    enemy.dashState = 0;
    enemy.dashDirection = {};
    enemy.dashTimer = 0.0f;
    enemy.dashHitDone = false;
    enemy.knockbackTimer = 0.0f;
    enemy.knockback = {};
    enemy.chargeState = 0;
    enemy.chargeTimer = 0.0f;
}

}  // namespace brimvale
