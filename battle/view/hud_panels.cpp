/*
 * Draws the battle HUD's panels for the desktop and touch layouts from one HudFrame. Each panel
 * reads the Battle and HudContext, fills fixed-position rectangles through the frame's graphics
 * and places strings through its HudText painter, translating them with the frame's tr overloads.
 * drawDesktopPanels paints the hero panel, health bar, wave panel, minimap and bottom panel in
 * that order, so later pieces cover earlier ones where they overlap, such as the health bar over
 * the hero panel. drawTouchPanels draws a larger three-panel layout from the same health, clock
 * and experience values. The file holds no state between frames.
 */
#include <cmath>
#include <string>

#include "battle/sim/battle_queries.h"
#include "battle/view/hud_layout.h"
#include "battle/view/hud_parts.h"

namespace brimvale::hud {

namespace {

// Samples per axis of the terrain grid. Each sample is a 2-pixel square, so the map covers 72 by
// 72 pixels from (876, 12), leaving a 3-pixel margin inside the 78-pixel panel.
inline constexpr int kMinimapSamples = 36;

void drawHeroPanel(HudFrame& f) {
    const HudContext& c = f.context;
    const Battle& battle = f.battle();
    // Rank index 0..7 chooses both the badge's decorations and the translated rank name.
    const std::int32_t rank = rankIndex(battle.heroLevel);
    f.graphics().fillRect(engine::Rect{8, 8, 280, 60}, panel(230));
    drawRankBadge(f.graphics(), c.portrait, rank);
    // The name is capped at 212 pixels, so it ends at x 276, inside the 288-pixel-wide panel.
    f.text.fitted(c.fonts.body, c.heroName, 64, 9, 212, kCream);
    // The rank name's key is "rank." plus the index, so rank 2 reads "rank.2".
    const std::string rankLine =
        std::string(romanNumeral(rank)) + " · " + f.tr("rank." + std::to_string(rank));
    f.text.fitted(c.fonts.small, rankLine, 64, 26, 166, kGold);
    // The fitted rank line ends at most at 64 + 166 = 230, which keeps it clear of the level text
    // at x 240.
    f.text.plain(c.fonts.small, f.tr("hud.level_short", "level", battle.heroLevel), 240, 26, kCream);
}

void drawHealthBar(HudFrame& f) {
    const HudContext& c = f.context;
    const Battle& battle = f.battle();
    // healthFraction clamps to 0..1 and gives 0 when the maximum is not positive, so the fill
    // never outgrows its track.
    const float fraction = healthFraction(battle);
    f.graphics().fillRect(engine::Rect{64, 44, 212, 18}, kHealthTrack);
    // The fill sits one pixel inside the 212 by 18 track; at half health it is 105 pixels wide.
    f.graphics().fillRect(engine::Rect{65, 45, 210 * fraction, 16}, healthFillColor(fraction));
    // While the heal flash timer runs, a green overlay with an alpha from alphaOf covers the whole
    // bar.
    if (c.hud.healFlashTimer > 0.0f) {
        f.graphics().fillRect(engine::Rect{64, 44, 212, 18},
                              engine::Color{164, 246, 137, alphaOf(120.0f, c.hud.healFlashTimer)});
    }
    const std::string text = f.tr("hud.health", {{"health", roundedNumber(battle.heroHealth)},
                                                  {"maximum", roundedNumber(battle.heroMaxHealth)}});
    // The text is measured first so that healthTextScale can choose a scale from its natural size;
    // its centre (170, 53) is the bar's centre.
    const TextSize size = f.text.measure(c.fonts.small, text, kCream);
    f.text.centredScaled(c.fonts.small, text, 170, 53, healthTextScale(size.width, size.height), kCream);
}

void drawWavePanel(HudFrame& f) {
    const HudContext& c = f.context;
    const Battle& battle = f.battle();
    // A 0-based wave index, shown to the player as wave + 1.
    const std::int32_t wave = currentWaveIndex(battle);
    f.graphics().fillRect(engine::Rect{326, 8, 308, 40}, panel(225));
    f.graphics().fillRect(engine::Rect{326, 8, 308, 1}, kGold);
    // A divider between the clock, which ends by x 398, and the wave texts that start at x 416.
    f.graphics().fillRect(engine::Rect{405, 16, 1, 24}, engine::Color{106, 98, 77, 180});
    f.text.fitted(c.fonts.title, battleClockText(elapsedTime(battle)), 334, 13, 64, kCream);
    f.text.plain(c.fonts.small, f.tr("hud.wave_number", "number", wave + 1), 416, 10, kGold);
    // The objective is capped at 208 pixels, so it ends by x 624, inside the panel's right edge at
    // 634.
    f.text.fitted(c.fonts.small, f.tr(waveObjectiveKey(battle.balance, wave)), 416, 27, 208, kCream);
}

void drawBottomPanel(HudFrame& f) {
    const HudContext& c = f.context;
    const Battle& battle = f.battle();
    const std::int64_t needed = experienceToNextLevel(battle.balance.hero, battle.heroLevel);
    f.graphics().fillRect(engine::Rect{12, 514, 936, 22}, panel(220));
    f.text.plain(c.fonts.small, f.tr("hud.level_long", "level", battle.heroLevel), 22, 514, kGold);
    f.text.plain(c.fonts.small,
                 f.tr("hud.experience", {{"experience", std::int64_t{battle.heroExperience}}, {"needed", needed}}),
                 116, 514, kCream);
    // The haste countdown shows only while the battle runs and haste is active.
    if (f.running && battle.hasteTimer > 0.0f) {
        f.text.fitted(c.fonts.small, f.tr("hud.haste", "seconds", hasteSeconds(battle.hasteTimer)), 434, 514, 210,
                      kCyan);
    }
    f.text.plain(c.fonts.small,
                 f.tr("hud.damage_kills", {{"damage", wholeDamage(battle.heroDamage)}, {"kills", std::int64_t{battle.kills}}}),
                 710, 514, kCream);
    // The experience bar lies along the panel's bottom 4 pixels, since the panel spans y 514 to
    // 536.
    f.graphics().fillRect(engine::Rect{12, 532, 936, 4}, kTrack);
    f.graphics().fillRect(engine::Rect{12, 532, 936 * experienceFraction(battle.heroExperience, needed), 4},
                          kExperienceFill);
}

}  // namespace

// Drawing order sets overlap: each later panel paints over any earlier one.
void drawDesktopPanels(HudFrame& f) {
    drawHeroPanel(f);
    drawHealthBar(f);
    drawWavePanel(f);
    drawMinimap(f);
    drawBottomPanel(f);
}

void drawMinimap(HudFrame& f) {
    const Battle& battle = f.battle();
    engine::Graphics& graphics = f.graphics();
    graphics.fillRect(engine::Rect{873, 9, 78, 78}, panel(230));
    // Runs of one colour along a row are one rectangle: the same pixels in far fewer calls.
    for (int j = 0; j < kMinimapSamples; ++j) {
        // Integer division spreads the 36 samples evenly over the grid's rows; columns use the
        // same mapping.
        const int cy = kGridCells * j / kMinimapSamples;
        int runStart = 0;
        engine::Color runColor = minimapCellColor(battle.terrain.cellClassAt(0, cy), f.context.biome);
        // The loop runs one step past the last column so that the final run is always flushed.
        for (int i = 1; i <= kMinimapSamples; ++i) {
            // At i == 36 the transparent colour is only the next run's starting value, never
            // drawn, because the flush is forced there.
            const engine::Color color =
                i < kMinimapSamples
                    ? minimapCellColor(battle.terrain.cellClassAt(kGridCells * i / kMinimapSamples, cy),
                                       f.context.biome)
                    : engine::colors::kTransparent;
            if (i == kMinimapSamples || color != runColor) {
                // A run from sample 3 up to 7 becomes one rectangle at x 882 that is 8 pixels
                // wide.
                graphics.fillRect(engine::Rect{876.0f + 2.0f * static_cast<float>(runStart),
                                               12.0f + 2.0f * static_cast<float>(j),
                                               2.0f * static_cast<float>(i - runStart), 2.0f},
                                  runColor);
                runStart = i;
                runColor = color;
            }
        }
    }
    // Enemies are drawn over the terrain, and dead ones are skipped.
    for (const Enemy& enemy : battle.enemies) {
        if (!isAlive(enemy)) {
            continue;
        }
        const float x = minimapX(enemy.position.x);
        const float y = minimapY(enemy.position.y);
        // Daemons get a 6-pixel framed marker so they stand out among the 2-pixel dots of other
        // enemies.
        if (enemy.kind == EnemyId::Daemon) {
            graphics.fillRect(engine::Rect{x, y, 6, 6}, engine::Color{255, 213, 154, 255});
            graphics.fillRect(engine::Rect{x + 1, y + 1, 4, 4}, engine::Color{225, 61, 88, 255});
        } else {
            graphics.fillRect(engine::Rect{x, y, 2, 2}, engine::Color{222, 99, 75, 255});
        }
    }
    // The hero's 5-pixel square is centred on his point and drawn last, so no enemy hides it.
    graphics.fillRect(engine::Rect{minimapX(battle.heroPosition.x) - 2.5f, minimapY(battle.heroPosition.y) - 2.5f,
                                   5, 5},
                      kGold);
}

void drawTouchPanels(HudFrame& f) {
    const HudContext& c = f.context;
    const Battle& battle = f.battle();
    engine::Graphics& graphics = f.graphics();

    graphics.fillRect(engine::Rect{12, 12, 350, 82}, panel(225));
    f.text.fitted(c.fonts.large, c.heroName, 24, 15, 235, kCream);
    // The level number is appended to the translated label rather than passed to tr as an
    // argument.
    f.text.fitted(c.fonts.large, f.tr("touch.level") + " " + std::to_string(battle.heroLevel), 266, 15, 86, kGold);
    const float fraction = healthFraction(battle);
    graphics.fillRect(engine::Rect{24, 54, 326, 30}, kHealthTrack);
    graphics.fillRect(engine::Rect{24, 54, 326 * fraction, 30}, healthFillColor(fraction));
    // Centred at x 187, the middle of the 326-pixel bar that starts at 24.
    f.text.centred(c.fonts.large, healthText(battle.heroHealth, battle.heroMaxHealth), 187, 53, kCream);

    graphics.fillRect(engine::Rect{382, 12, 284, 82}, panel(225));
    // Both lines are centred at x 524, the middle of the panel from 382 to 666.
    f.text.centred(c.fonts.title, battleClockText(elapsedTime(battle)), 524, 15, kCream);
    f.text.centred(c.fonts.large, f.tr("hud.wave_number", "number", currentWaveIndex(battle) + 1), 524, 52, kGold);

    const std::int64_t needed = experienceToNextLevel(battle.balance.hero, battle.heroLevel);
    graphics.fillRect(engine::Rect{294, 492, 372, 42}, panel(225));
    const std::string experience = std::to_string(battle.heroExperience) + " / " + std::to_string(needed) + " " +
                                   f.tr("touch.experience");
    f.text.centred(c.fonts.large, experience, 480, 492, kCream);
    // The 6-pixel bar ends at y 534, the bottom of the panel from 492 to 534.
    graphics.fillRect(engine::Rect{294, 528, 372 * experienceFraction(battle.heroExperience, needed), 6},
                      kExperienceFill);
}

}  // namespace brimvale::hud
