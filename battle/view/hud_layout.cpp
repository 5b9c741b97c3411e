/*
 * Pure helpers that turn battle numbers and HUD timers into the HUD's texts, colours, alpha bytes,
 * scales and positions, leaving the drawing code only to place the results. They guard their
 * inputs: ranks, waves and biomes are clamped or wrapped into their tables, non-finite floats
 * become 0, and most divisions by a width or duration of zero or less return a fixed value
 * instead. The opacity helpers share one form, the smaller of a fade-in since the timer started
 * and a fade-out over its last stretch, and their alpha bytes go through alphaOf.
 */
#include "battle/view/hud_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brimvale::hud {

namespace {

// The last wave's index; from it on, the objective line and the banner accent switch to the
// daemon's.
inline constexpr std::int32_t kLastWave = static_cast<std::int32_t>(kWaveCount) - 1;

// Truncates toward zero through long long; callers clamp first so the conversion stays in range.
std::string integerText(double value) { return std::to_string(static_cast<long long>(value)); }

// Halves away from zero; values beyond any real health are held at the edge.
std::string roundedText(float value) {
    // NaN and infinities become 0; std::round halves away from zero, e.g. 12.5 gives 13 and -12.5
    // gives -13.
    const double clamped = std::isfinite(value) ? std::clamp(static_cast<double>(value), -1e15, 1e15) : 0.0;
    return integerText(std::round(clamped));
}

}  // namespace

// E.g. scale 255 at opacity 0.5 gives floor(127.5) = 127; opacity 1.4 clamps to 1; the last clamp
// keeps a scale above 255 inside the byte.
std::uint8_t alphaOf(float scale, float opacity) {
    const float value = std::floor(scale * std::clamp(opacity, 0.0f, 1.0f));
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// E.g. a 300-pixel text with fit 150 gives 0.5; a narrower text, or one measuring zero or less,
// keeps 1.
float fitScale(float textWidth, float fit) { return textWidth > 0.0f ? std::min(1.0f, fit / textWidth) : 1.0f; }

// The 16 pixels are added to the width, so a 284-pixel text with fit 150 gives 150 / 300 = 0.5;
// the width is clamped at 0, so the divisor is at least 16.
float markedFitScale(float textWidth, float fit) { return std::min(1.0f, fit / (std::max(textWidth, 0.0f) + 16.0f)); }

// The smaller ratio wins, e.g. 412 x 20 gives min(0.5, 0.8) = 0.5; a measure of zero or less is
// ignored on its axis.
float healthTextScale(float textWidth, float textHeight) {
    float scale = 1.0f;
    if (textWidth > 0.0f) {
        scale = std::min(scale, 206.0f / textWidth);
    }
    if (textHeight > 0.0f) {
        scale = std::min(scale, 16.0f / textHeight);
    }
    return scale;
}

std::string_view romanNumeral(std::int32_t rank) {
    static constexpr std::array<std::string_view, kRankCount> numerals{"I", "II", "III", "IV", "V", "VI", "VII",
                                                                       "VIII"};
    // Out-of-range ranks show the first or the last numeral.
    return numerals[static_cast<std::size_t>(std::clamp(rank, 0, static_cast<std::int32_t>(kRankCount) - 1))];
}

std::string healthText(float health, float maximum) { return roundedText(health) + " / " + roundedText(maximum); }

std::string roundedNumber(float value) { return roundedText(value); }

std::string hasteSeconds(float hasteTimer) {
    // Rounded up so the last fraction of a second still shows 1; negative timers show 0.
    return integerText(std::isfinite(hasteTimer) ? std::clamp(std::ceil(hasteTimer), 0.0f, 1e9f) : 0.0);
}

std::string wholeDamage(float damage) {
    // Cut toward zero, e.g. 41.9 gives 41 and -2.7 gives -2.
    return integerText(std::isfinite(damage) ? std::clamp(static_cast<double>(damage), -1e15, 1e15) : 0.0);
}

std::string enemyNameKey(const EnemyType& type) { return "enemy." + type.id; }

float experienceFraction(std::int32_t experience, std::int64_t needed) {
    // A requirement of zero or less shows a full bar; e.g. 30 of 120 gives 0.25.
    if (needed <= 0) {
        return 1.0f;
    }
    return std::clamp(static_cast<float>(experience) / static_cast<float>(needed), 0.0f, 1.0f);
}

std::string waveObjectiveKey(const BattleBalance& balance, std::int32_t wave) {
    // Waves at or past the last one take the daemon objective; negative waves read the first
    // wave's name.
    if (wave >= kLastWave) {
        return "objective.slay_demon";
    }
    return balance.waves[static_cast<std::size_t>(std::max(wave, 0))].name_key;
}

engine::Color healthFillColor(float healthFraction) {
    // Exactly 0.3 is still green.
    return healthFraction < 0.3f ? kHealthRed : kHealthGreen;
}

engine::Color minimapCellColor(CellClass cell, int biome) {
    static constexpr std::array<engine::Color, 4> ground{
        engine::Color{83, 111, 48, 255}, engine::Color{145, 161, 166, 255}, engine::Color{143, 95, 64, 255},
        engine::Color{111, 90, 62, 255}};
    switch (cell) {
    case CellClass::Open:
        // Wraps any biome, negatives included, into the four colours, e.g. -1 gives 3 and 5 gives
        // 1.
        return ground[static_cast<std::size_t>(((biome % 4) + 4) % 4)];
    case CellClass::Water:
        return engine::Color{39, 77, 112, 255};
    // Every cell that is neither open nor water gets the dark colour.
    default:
        return engine::Color{33, 50, 39, 255};
    }
}

// Linear mapping onto a 72-pixel square, e.g. half of kBattlefieldSize lands at 876 + 36 = 912.
float minimapX(float battlefieldX) { return 876.0f + 72.0f * battlefieldX / kBattlefieldSize; }
float minimapY(float battlefieldY) { return 12.0f + 72.0f * battlefieldY / kBattlefieldSize; }

engine::Color rankMetal(std::int32_t rank) {
    static constexpr std::array<engine::Color, kRankCount> metals{
        engine::Color{116, 78, 47, 255},   engine::Color{128, 132, 129, 255}, engine::Color{169, 112, 65, 255},
        engine::Color{107, 144, 169, 255}, engine::Color{182, 195, 204, 255}, engine::Color{204, 174, 105, 255},
        engine::Color{216, 193, 138, 255}, engine::Color{222, 232, 237, 255}};
    return metals[static_cast<std::size_t>(std::clamp(rank, 0, static_cast<std::int32_t>(kRankCount) - 1))];
}

engine::Color rankDark(std::int32_t rank) {
    const engine::Color metal = rankMetal(rank);
    // Each channel is halved by integer division, e.g. 169 gives 84; alpha is always 255.
    return engine::Color{static_cast<std::uint8_t>(metal.r / 2), static_cast<std::uint8_t>(metal.g / 2),
                         static_cast<std::uint8_t>(metal.b / 2), 255};
}

engine::Color rankGem(std::int32_t rank) {
    static constexpr std::array<engine::Color, kTeamColorCount> gems{
        engine::Color{87, 142, 208, 255},  engine::Color{103, 215, 206, 255}, engine::Color{238, 236, 228, 255},
        engine::Color{239, 170, 104, 255}, engine::Color{242, 212, 109, 255}, engine::Color{190, 138, 227, 255},
        engine::Color{231, 125, 126, 255}, engine::Color{57, 63, 80, 255}};
    // Clamped by the team colour count, the gem table's size.
    return gems[static_cast<std::size_t>(std::clamp(rank, 0, static_cast<std::int32_t>(kTeamColorCount) - 1))];
}

std::uint8_t vignetteAlpha(float presentationClock, float intensity) {
    // The pulse runs 0 to 1 and back every 1.6 s, so the alpha swings from 54 to 136 before the
    // intensity; e.g. at clock 0.8 with intensity 0.5, floor(136 × 0.5) = 68.
    const float pulse = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * presentationClock / 1.6f);
    return alphaOf((pulse * 82.0f + 54.0f), intensity);
}

std::uint8_t hurtFlashAlpha(float invulnerabilityTimer, float invulnerability) {
    if (!(invulnerabilityTimer > 0.0f)) {
        return 0;
    }
    // E.g. with 1 s of invulnerability and 0.3 s left, the value is 96; above 0.4375 s left it
    // caps at 140, which is also used when the full duration is not positive.
    const float value = invulnerability > 0.0f ? 320.0f * invulnerabilityTimer / invulnerability : 140.0f;
    return static_cast<std::uint8_t>(std::floor(std::clamp(value, 0.0f, 140.0f)));
}

float dashRecharge(float dashCooldown, float fullCooldown) {
    if (!(fullCooldown > 0.0f)) {
        return 1.0f;
    }
    // E.g. 3 s left of a 4 s cooldown gives 0.25.
    return 1.0f - std::clamp(dashCooldown / fullCooldown, 0.0f, 1.0f);
}

float levelNoticeOpacity(float timer, float age) {
    // Fades in over 0.15 s of age and out over the last 0.6 s of the timer; a negative result is
    // clamped later by alphaOf.
    return std::min(std::clamp(age / 0.15f, 0.0f, 1.0f), std::min(timer / 0.6f, 1.0f));
}

float levelNoticeTop(bool touchLayout, float age) {
    // E.g. at age 0.1 the slide is 0.5, so the top is 76 - 1.5 = 74.5.
    const float slide = std::min(age / 0.2f, 1.0f);
    return (touchLayout ? 102.0f : 76.0f) - 3.0f * (1.0f - slide);
}

std::optional<std::string> unlockLineKey(const HeroTuning& hero, std::int32_t previous, std::int32_t current) {
    // The list order is the priority: the first unlock whose level lies in (previous, current] is
    // returned, so a gain that crosses two unlocks shows only the one listed earlier.
    const std::pair<std::int32_t, const char*> unlocks[] = {
        {hero.deflect_level, "notice.deflect_unlocked"},
        {hero.haste_level, "notice.haste_unlocked"},
        {hero.knockback_level, "notice.knockback_unlocked"},
        {hero.dash_level, "notice.dash_unlocked"},
    };
    for (const auto& [level, key] : unlocks) {
        if (previous < level && current >= level) {
            return std::string(key);
        }
    }
    return std::nullopt;
}

float levelNoticeHeight(bool promoted, bool unlockLine) {
    // The 48 and 84 bases match the offsets drawLevelNotice uses for its unlock line.
    return (promoted ? 84.0f : 48.0f) + (unlockLine ? 18.0f : 0.0f);
}

float bossBarTop(bool touchLayout) { return touchLayout ? 446.0f : 470.0f; }

float waveBannerOpacity(float timer) {
    // Fades in over 0.2 s once the timer drops below 3.5 and out over its last 0.8 s, e.g. timer
    // 3.4 gives min(0.5, 1) = 0.5.
    return std::min(std::clamp((3.5f - timer) / 0.2f, 0.0f, 1.0f), std::min(timer / 0.8f, 1.0f));
}

float waveBannerTop(bool touchLayout, float timer) {
    // The slide completes 0.25 s after 3.5, e.g. timer 3.4 gives slide 0.4 and a top of 56 - 3 =
    // 53.
    const float slide = std::min(4.0f * (3.5f - timer), 1.0f);
    return (touchLayout ? 102.0f : 56.0f) - 5.0f * (1.0f - slide);
}

engine::Color waveBannerAccent(std::int32_t wave) { return wave == kLastWave ? kLastWaveAccent : kGold; }

std::uint8_t waveBannerPulseAlpha(float timer, float opacity) {
    // The base swings between 6 and 30 with the time since 3.5; the modulo keeps it inside 0..255
    // before the opacity scales it.
    const auto base = static_cast<int>(std::floor(12.0f * std::sin(5.0f * (3.5f - timer)) + 18.0f));
    return alphaOf(static_cast<float>(((base % 256) + 256) % 256), opacity);
}

float arrivalBannerOpacity(float timer) {
    // Fades in over 0.3 s once the timer drops below 3.2 and out over its last 0.7 s.
    return std::min(std::clamp((3.2f - timer) / 0.3f, 0.0f, 1.0f), std::min(timer / 0.7f, 1.0f));
}

bool showsArrivalBanner(float arrivalTimer, std::int32_t currentWave, std::string_view title) {
    // All three conditions are needed.
    return arrivalTimer > 0.0f && currentWave == 0 && !title.empty();
}

}  // namespace brimvale::hud
