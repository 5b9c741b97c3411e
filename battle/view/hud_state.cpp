/*
 * Advances the HUD's timers once per frame from the change between a HudStepStart snapshot taken
 * before the battle step and the battle after it, and computes the health fraction, vignette
 * target and clock text used by drawing. The caller takes hudStepStart before the step, then calls
 * advanceHudBeforeSounds and advanceHudAfterSounds. Both derive the same frame time from the two
 * clocks, so a step that moves neither clock moves no timer.
 */
#include "battle/view/hud_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brimvale {

namespace {

inline constexpr float kLowHealthFraction = 0.3f;
inline constexpr float kVignetteEasingRate = 5.0f;

// Timers stop at 0, so the checks against 0 elsewhere see an exact zero once a timer has expired.
float countDown(float timer, float h) { return std::max(timer - h, 0.0f); }

}  // namespace

void resetHud(HudState& hud) {
    hud.arrivalTitle.clear();
    hud.arrivalSubtitle.clear();
    hud.arrivalTimer = kArrivalBannerSeconds;
    hud.presentationClock = 0.0f;
    hud.levelRingTimer = 0.0f;
    hud.levelNoticeTimer = 0.0f;
    hud.levelNoticeAge = 0.0f;
    hud.healFlashTimer = 0.0f;
    hud.previousLevel = 1;
    hud.waveBannerTimer = kWaveBannerSeconds;
    hud.waveBannerWave = 0;
}

HudStepStart hudStepStart(const Battle& battle) {
    return HudStepStart{elapsedTime(battle), outcomeClock(battle), battle.heroLevel, battle.heroHealth};
}

float hudFrameTime(const Battle& battle, const HudStepStart& start) {
    return (outcomeClock(battle) - start.outcomeClock) + (elapsedTime(battle) - start.battleClock);
}

void advanceHudBeforeSounds(HudState& hud, const Battle& battle, const HudStepStart& start) {
    const float h = hudFrameTime(battle, start);

    const float target = vignetteTarget(battle);
    // Exponential easing closes the same share of the gap for the same elapsed time at any frame
    // rate; with h = 0.1 it closes 1 - e^-0.5, about 39 %.
    hud.vignetteIntensity += (1.0f - std::exp(-kVignetteEasingRate * h)) * (target - hud.vignetteIntensity);
    hud.presentationClock += h;

    hud.levelNoticeTimer = countDown(hud.levelNoticeTimer, h);
    hud.levelNoticeAge += h;
    if (battle.heroLevel > start.level) {
        // If the notice had already ended, its fade-in starts over at age 0; if not, the age is
        // raised to at least 0.2 so the notice stays settled.
        hud.levelNoticeAge = hud.levelNoticeTimer == 0.0f ? 0.0f : std::max(hud.levelNoticeAge, kNoticeSettledAge);
        hud.previousLevel = start.level;
        hud.levelNoticeTimer =
            rankIndex(battle.heroLevel) > rankIndex(start.level) ? kPromotionNoticeSeconds : kLevelNoticeSeconds;
    }

    // The first wave's banner waits for the arrival banner, so the player sees both in full.
    if (!(hud.arrivalTimer > 0.0f && currentWaveIndex(battle) == 0)) {
        hud.waveBannerTimer = countDown(hud.waveBannerTimer, h);
    }
    hud.arrivalTimer = countDown(hud.arrivalTimer, h);
}

void advanceHudAfterSounds(HudState& hud, const Battle& battle, const HudStepStart& start) {
    const float h = hudFrameTime(battle, start);
    const bool gained = battle.heroLevel > start.level;
    hud.levelRingTimer = gained ? kLevelRingSeconds : countDown(hud.levelRingTimer, h);
    // Health gained on a level-up step does not trigger the heal flash; only healing without a
    // level change does.
    const bool healed = battle.heroLevel == start.level && battle.heroHealth > start.health;
    hud.healFlashTimer = healed ? kHealFlashSeconds : countDown(hud.healFlashTimer, h);
}

float healthFraction(const Battle& battle) {
    // The negated comparison also sends a NaN maximum to 0.
    if (!(battle.heroMaxHealth > 0.0f)) {
        return 0.0f;
    }
    return std::clamp(battle.heroHealth / battle.heroMaxHealth, 0.0f, 1.0f);
}

float vignetteTarget(bool running, float fraction) {
    if (!running || !(fraction < kLowHealthFraction)) {
        return 0.0f;
    }
    // At 15 % health the target is 0.65 + 0.35 × 0.5 = 0.825.
    return 0.65f + 0.35f * std::clamp((kLowHealthFraction - fraction) / kLowHealthFraction, 0.0f, 1.0f);
}

float vignetteTarget(const Battle& battle) {
    return vignetteTarget(battle.outcome == Outcome::Running, healthFraction(battle));
}

std::string battleClockText(float seconds) {
    // Non-finite input shows as 0, and the upper clamp keeps the cast to long long in range.
    const double clamped = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 1e12) : 0.0;
    const auto total = static_cast<long long>(std::floor(clamped));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

}  // namespace brimvale
