#pragma once

#include <cstdint>
#include <string>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"

// The HUD's own clocks and notices, advanced once per battle frame after the step and only read by drawing.
// rankIndex (levels to ranks I to VIII as 0..7) and currentWaveIndex (the wave of the battle clock, the last
// wave at most) come from battle_queries.h.
namespace brimvale {

inline constexpr float kArrivalBannerSeconds = 3.2f;
inline constexpr float kWaveBannerSeconds = 3.5f;
inline constexpr float kLevelNoticeSeconds = 3.6f;
inline constexpr float kPromotionNoticeSeconds = 5.6f;
inline constexpr float kLevelRingSeconds = 0.9f;
inline constexpr float kHealFlashSeconds = 0.7f;
// A level gain while a notice is showing keeps it past its fade-in instead of starting it over.
inline constexpr float kNoticeSettledAge = 0.2f;

// All times in seconds of battle time: they stand still while the battle is paused.
struct HudState {
    float presentationClock = 0.0f;
    float vignetteIntensity = 0.0f;
    float arrivalTimer = kArrivalBannerSeconds;
    std::string arrivalTitle;
    std::string arrivalSubtitle;
    float waveBannerTimer = kWaveBannerSeconds;
    std::int32_t waveBannerWave = 0;  // wave index 0..14 of the banner
    float levelNoticeTimer = 0.0f;
    float levelNoticeAge = 0.0f;
    std::int32_t previousLevel = 1;  // the level before the last gain
    float levelRingTimer = 0.0f;
    float healFlashTimer = 0.0f;
};

// What a battle restart resets.
void resetHud(HudState& hud);

// The battle as it was before this frame's step.
struct HudStepStart {
    float battleClock = 0.0f;
    float outcomeClock = 0.0f;
    std::int32_t level = 1;
    float health = 0.0f;
};
HudStepStart hudStepStart(const Battle& battle);

// The battle time this frame's step advanced: the change of the battle clock plus that of the outcome clock.
float hudFrameTime(const Battle& battle, const HudStepStart& start);

// Before the step's sounds: vignette, presentation clock, level notice, wave banner (held back while the
// arrival banner shows in the first wave) and arrival banner.
void advanceHudBeforeSounds(HudState& hud, const Battle& battle, const HudStepStart& start);
// After the step's sounds: the level-up ring and the heal flash.
void advanceHudAfterSounds(HudState& hud, const Battle& battle, const HudStepStart& start);

// ---- Values the HUD and the scene share ---------------------------------------------------------

// The hero's team colour index (TeamColor order, blue at rank I to black at rank VIII) is his rank.
inline std::int32_t rankColorIndex(std::int32_t level) { return rankIndex(level); }

// The hero's health as a fraction of his maximum, 0 to 1.
float healthFraction(const Battle& battle);
// The low-health vignette's target: 0 unless running below 30 % health, then 0.65 rising to 1 at 0 %.
float vignetteTarget(const Battle& battle);
float vignetteTarget(bool running, float healthFraction);

// The battle clock as minutes ":" two-digit seconds in whole seconds: 65.9 s is "1:05".
std::string battleClockText(float seconds);

}  // namespace brimvale
