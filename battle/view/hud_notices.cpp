/*
 * Draws the HUD's timed pieces on a HudFrame: the desktop dash panel, the level-up notice, the
 * daemon's boss bar, the wave banner and the arrival banner. Each reads the battle and the
 * HudState timers, takes its position, opacity, colour and keys from the hud_layout helpers, and
 * returns early when its timer has run out or, for the boss bar, when no daemon is alive. Texts go
 * through the frame's text helper, whose fitted and marked calls each receive a width limit. All
 * colours of a piece share one opacity, so each fades as a whole.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/sim/battle_queries.h"
#include "battle/view/hud_layout.h"
#include "battle/view/hud_parts.h"

namespace brimvale::hud {

namespace {

void line(engine::Graphics& graphics, float x0, float y0, float x1, float y1, engine::Color color) {
    graphics.drawLine(engine::Vec2{x0, y0}, engine::Vec2{x1, y1}, color);
}

// The first living daemon in the battle's enemy list, or null, which hides the boss bar; the
// pointer points into battle.enemies.
const Enemy* livingDaemon(const Battle& battle) {
    const auto daemon = std::find_if(battle.enemies.begin(), battle.enemies.end(), [](const Enemy& enemy) {
        return enemy.kind == EnemyId::Daemon && isAlive(enemy);
    });
    return daemon == battle.enemies.end() ? nullptr : &*daemon;
}

}  // namespace

void drawDashPanel(HudFrame& f) {
    const HudContext& c = f.context;
    const Battle& battle = f.battle();
    const HeroTuning& hero = battle.balance.hero;
    // One colour by readiness for the chevrons, both texts and the bar.
    const engine::Color k = dashReady(battle) ? kTeal : kSteel;
    engine::Graphics& graphics = f.graphics();
    graphics.fillRect(engine::Rect{12, 485, 232, 23}, panel(190));
    // Two chevrons 5 pixels apart, each made of two lines meeting at (25 + step, 496).
    for (const float step : {0.0f, 5.0f}) {
        line(graphics, 20 + step, 491, 25 + step, 496, k);
        line(graphics, 20 + step, 501, 25 + step, 496, k);
    }
    f.text.fitted(c.fonts.small, f.tr("hud.dash") + " · " + f.tr("controls.dash_keys"), 37, 489, 151, k);
    // The cooldown is shown in seconds rounded up after a clamp to 0..1e6, e.g. 0.2 shows 1.
    const std::string status =
        dashReady(battle) ? f.tr("hud.dash_ready")
                          : f.tr("hud.dash_cooldown", "seconds",
                                 static_cast<std::int64_t>(std::ceil(std::clamp(battle.dashCooldown, 0.0f, 1e6f))));
    f.text.fitted(c.fonts.small, status, 196, 489, 44, k);
    graphics.fillRect(engine::Rect{17, 506, 222, 1}, kTrack);
    // The fill covers the recharged share of the 222-pixel track, e.g. half recharged fills 111.
    graphics.fillRect(engine::Rect{17, 506, dashRecharge(battle.dashCooldown, hero.dash_cooldown) * 222, 1}, k);
}

void drawLevelNotice(HudFrame& f) {
    const HudContext& c = f.context;
    const HudState& hud = c.hud;
    // The negated test also treats a NaN timer as finished.
    if (!(hud.levelNoticeTimer > 0.0f)) {
        return;
    }
    const Battle& battle = f.battle();
    const float o = levelNoticeOpacity(hud.levelNoticeTimer, hud.levelNoticeAge);
    const float y = levelNoticeTop(c.touchLayout, hud.levelNoticeAge);
    // A promotion is a rise in rank index, not every level gained; only then are the rank lines
    // and the taller panel used.
    const bool promoted = rankIndex(battle.heroLevel) > rankIndex(hud.previousLevel);
    const std::optional<std::string> unlock = unlockLineKey(battle.balance.hero, hud.previousLevel, battle.heroLevel);
    const float height = levelNoticeHeight(promoted, unlock.has_value());
    const engine::Color accent = withAlpha(kTeal, alphaOf(255.0f, o));
    const engine::Color cream = withAlpha(kCream, alphaOf(255.0f, o));
    engine::Graphics& graphics = f.graphics();

    graphics.fillRect(engine::Rect{8, y, 280, height}, panel(alphaOf(225.0f, o)));
    graphics.fillRect(engine::Rect{8, y, 2, height}, accent);
    const float top = y + 3.0f;
    // Three lines form an up arrow at x = 23 beside the heading.
    line(graphics, 23, top + 15, 23, top + 5, accent);
    line(graphics, 19, top + 9, 23, top + 5, accent);
    line(graphics, 27, top + 9, 23, top + 5, accent);
    f.text.fitted(c.fonts.body, f.tr("notice.level_up") + " " + std::to_string(battle.heroLevel), 34, top, 244,
                  accent);
    f.text.marked(c.fonts.small, f.tr("notice.health_up"), 20, y + 25, 120, cream);
    f.text.marked(c.fonts.small, f.tr("notice.damage_up"), 162, y + 25, 114, cream);
    if (promoted) {
        const std::string rankName = f.tr("rank." + std::to_string(rankIndex(battle.heroLevel)));
        f.text.fitted(c.fonts.small, f.tr("notice.promoted", "rank", rankName), 20, y + 43, 256,
                      withAlpha(kGold, alphaOf(255.0f, o)));
        f.text.marked(c.fonts.small, f.tr("notice.radius_up"), 20, y + 62, 72, cream);
        f.text.marked(c.fonts.small, f.tr("notice.movement_up"), 102, y + 62, 80, cream);
        f.text.marked(c.fonts.small, f.tr("notice.attack_speed_up"), 192, y + 62, 84, cream);
    }
    if (unlock) {
        // The unlock line sits 47 or 83 pixels below the top, inside the 18 pixels
        // levelNoticeHeight adds for it.
        f.text.fitted(c.fonts.small, f.tr(*unlock), 20, y + (promoted ? 84.0f : 48.0f) - 1.0f, 256,
                      withAlpha(kCyan, alphaOf(255.0f, o)));
    }
}

void drawBossBar(HudFrame& f) {
    const Enemy* daemon = livingDaemon(f.battle());
    if (daemon == nullptr) {
        return;
    }
    const HudContext& c = f.context;
    // The name comes from the daemon's type in the balance tables, not from the enemy instance.
    const EnemyType& type = f.battle().balance.enemy(EnemyId::Daemon);
    const float y = bossBarTop(c.touchLayout);
    engine::Graphics& graphics = f.graphics();
    graphics.fillRect(engine::Rect{308, y, 344, 34}, engine::Color{26, 16, 28, 230});
    graphics.fillRect(engine::Rect{308, y, 344, 1}, engine::Color{238, 105, 118, 255});
    f.text.fitted(c.fonts.small, f.tr(enemyNameKey(type)), 318, y + 4, 324, kCream);
    graphics.fillRect(engine::Rect{318, y + 24, 324, 5}, engine::Color{65, 31, 43, 255});
    // A maximum health of zero or less shows an empty bar; the clamp keeps the fill within the
    // 324-pixel track.
    const float fraction = daemon->maxHealth > 0.0f ? std::clamp(daemon->health / daemon->maxHealth, 0.0f, 1.0f) : 0.0f;
    graphics.fillRect(engine::Rect{318, y + 24, 324 * fraction, 5},
                      daemon->hitFlash > 0.0f ? kCream : engine::Color{238, 105, 118, 255});
}

void drawWaveBanner(HudFrame& f) {
    const HudContext& c = f.context;
    const float a = c.hud.waveBannerTimer;
    if (!(a > 0.0f)) {
        return;
    }
    // The banner's wave is clamped so indexing balance.waves stays in range.
    const std::int32_t wave = std::clamp(c.hud.waveBannerWave, 0, static_cast<std::int32_t>(kWaveCount) - 1);
    const float d = waveBannerOpacity(a);
    const float y = waveBannerTop(c.touchLayout, a);
    const engine::Color accent = waveBannerAccent(wave);
    engine::Graphics& graphics = f.graphics();
    graphics.fillRect(engine::Rect{312, y, 336, 50}, panel(alphaOf(220.0f, d)));
    graphics.fillRect(engine::Rect{312, y, 336, 1}, withAlpha(accent, alphaOf(255.0f, d)));
    // The pulse lights the desktop wave panel; the touch layout has none there, and a pulse over empty
    // ground and the edges of two touch panels would only look like a smudge.
    if (!c.touchLayout) {
        graphics.fillRect(engine::Rect{326, 8, 308, 40}, withAlpha(accent, waveBannerPulseAlpha(a, d)));
    }
    // Waves are shown one-based, e.g. index 0 reads as wave 1.
    f.text.centred(c.fonts.small, f.tr("notice.wave_number", "number", wave + 1), 480, y + 5,
                   withAlpha(accent, alphaOf(255.0f, d)));
    f.text.centred(c.fonts.heading, f.tr(f.battle().balance.waves[static_cast<std::size_t>(wave)].name_key), 480,
                   y + 24, withAlpha(kCream, alphaOf(255.0f, d)));
}

void drawArrivalBanner(HudFrame& f) {
    const HudContext& c = f.context;
    const float d = arrivalBannerOpacity(c.hud.arrivalTimer);
    engine::Graphics& graphics = f.graphics();
    graphics.fillRect(engine::Rect{280, 112, 400, 60}, panel(alphaOf(215.0f, d)));
    graphics.fillRect(engine::Rect{370, 112, 220, 1}, withAlpha(kGold, alphaOf(255.0f, d)));
    f.text.centred(c.fonts.small, c.hud.arrivalSubtitle, 480, 119, withAlpha(kGold, alphaOf(255.0f, d)));
    const engine::Color cream = withAlpha(kCream, alphaOf(255.0f, d));
    // The title is measured so it can shrink to 376 pixels, e.g. a 470-pixel title draws at 0.8;
    // the subtitle is drawn unscaled.
    const TextSize title = f.text.measure(c.fonts.heading, c.hud.arrivalTitle, cream);
    f.text.centredAtTop(c.fonts.heading, c.hud.arrivalTitle, 480, 138, fitScale(title.width, 376), cream);
}

}  // namespace brimvale::hud
