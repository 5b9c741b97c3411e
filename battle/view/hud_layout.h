#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/rules/balance.h"
#include "battle/sim/battle.h"
#include "battle/sim/terrain.h"
#include "engine/color.h"

// The geometry, colours, opacities and texts of the HUD layout, as plain functions of the battle and the HUD
// timers; drawing (hud.cpp and its neighbours) only places what these decide.
namespace brimvale::hud {

// ---- Colours -------------------------------------------------------------------------------------

inline constexpr engine::Color kCream{238, 233, 211, 255};
inline constexpr engine::Color kGold{224, 189, 112, 255};
inline constexpr engine::Color kTrack{37, 53, 66, 255};
inline constexpr engine::Color kCyan{147, 219, 243, 255};
inline constexpr engine::Color kTeal{154, 200, 190, 255};
inline constexpr engine::Color kSteel{141, 154, 167, 255};
inline constexpr engine::Color kExperienceFill{89, 199, 211, 255};
inline constexpr engine::Color kHealthRed{164, 47, 43, 255};
inline constexpr engine::Color kHealthGreen{61, 113, 68, 255};
inline constexpr engine::Color kHealthTrack{42, 31, 36, 255};
inline constexpr engine::Color kLastWaveAccent{244, 142, 102, 255};

// The panel colour (12, 23, 35) with the given alpha.
constexpr engine::Color panel(std::uint8_t alpha) { return engine::Color{12, 23, 35, alpha}; }
constexpr engine::Color withAlpha(engine::Color color, std::uint8_t alpha) {
    return engine::Color{color.r, color.g, color.b, alpha};
}
// ⌊scale × opacity⌋ as an alpha byte, opacity clamped to 0..1.
std::uint8_t alphaOf(float scale, float opacity);

// ---- Text forms ----------------------------------------------------------------------------------

// A fitted text shrinks uniformly to its width limit, never grows.
float fitScale(float textWidth, float fit);
// A text followed by an up-arrow mark keeps 16 pixels of its limit for the mark.
float markedFitScale(float textWidth, float fit);
// The desktop health text fits the bar's inside, both ways.
float healthTextScale(float textWidth, float textHeight);

// ---- Built-in texts ------------------------------------------------------------------------------

// "I" to "VIII" for ranks 0..7.
std::string_view romanNumeral(std::int32_t rank);

// round(health) " / " round(maximum), halves away from zero.
std::string healthText(float health, float maximum);
// The numbers the catalog's texts wrap ("hud.health", "hud.haste", "hud.damage_kills"): health and its
// maximum rounded halves away from zero, the haste's whole seconds rounded up, the damage cut to a whole.
std::string roundedNumber(float value);
std::string hasteSeconds(float hasteTimer);
std::string wholeDamage(float damage);

// The catalog key of an enemy's name: "enemy." + its id.
std::string enemyNameKey(const EnemyType& type);
// The experience bar's fill, 0..1.
float experienceFraction(std::int32_t experience, std::int64_t needed);

// ---- Desktop panels ------------------------------------------------------------------------------

// The key of the line under the wave number: the wave's name, or the daemon objective in the last wave.
std::string waveObjectiveKey(const BattleBalance& balance, std::int32_t wave);
// The health fill's colour: red below 30 %.
engine::Color healthFillColor(float healthFraction);

// The minimap colour of a battlefield cell of the biome (0 summer, 1 winter, 2 wasteland, 3 divedov).
engine::Color minimapCellColor(CellClass cell, int biome);
// The minimap point of a battlefield position: the 6144-pixel field onto 72 pixels at (876, 12).
float minimapX(float battlefieldX);
float minimapY(float battlefieldY);

// ---- Rank badge ----------------------------------------------------------------------------------

engine::Color rankMetal(std::int32_t rank);
engine::Color rankDark(std::int32_t rank);
// The colour of the gem: the team colour of the rank.
engine::Color rankGem(std::int32_t rank);

// ---- Low health and hurt -------------------------------------------------------------------------

// The vignette's alpha: a 1.6 s pulse between 54 and 136, times the intensity.
std::uint8_t vignetteAlpha(float presentationClock, float intensity);
// The hurt flash's alpha from the invulnerability left, at most 140.
std::uint8_t hurtFlashAlpha(float invulnerabilityTimer, float invulnerability);

// ---- Dash ----------------------------------------------------------------------------------------

// The cooldown bar's fill, 0 just after a dash to 1 when ready.
float dashRecharge(float dashCooldown, float fullCooldown);

// ---- Level notice --------------------------------------------------------------------------------

float levelNoticeOpacity(float timer, float age);
// The top edge: 76 (102 in the touch layout), sliding 3 pixels down into place over 0.2 s.
float levelNoticeTop(bool touchLayout, float age);
// The unlock line for a gain from `previous` to `current`: deflection wins over haste, knockback and dash.
std::optional<std::string> unlockLineKey(const HeroTuning& hero, std::int32_t previous, std::int32_t current);
// 48, or 84 when the rank rose, plus 18 for an unlock line.
float levelNoticeHeight(bool promoted, bool unlockLine);

// ---- Boss bar and banners ------------------------------------------------------------------------

float bossBarTop(bool touchLayout);
float waveBannerOpacity(float timer);
float waveBannerTop(bool touchLayout, float timer);
engine::Color waveBannerAccent(std::int32_t wave);
std::uint8_t waveBannerPulseAlpha(float timer, float opacity);
float arrivalBannerOpacity(float timer);
// The arrival banner rather than the wave banner: its timer runs, the battle is in the first wave, and the
// battlefield's name is known.
bool showsArrivalBanner(float arrivalTimer, std::int32_t currentWave, std::string_view title);

}  // namespace brimvale::hud
