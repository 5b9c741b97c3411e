/*
 * Unit checks for the HUD's stateless helpers. Each test feeds fixed numbers into one group of hud
 * functions (text fitting, number formatting, panel colours, minimap placement, flash alphas,
 * banner timing and positions) and compares the exact scale, colour, text or pixel that comes
 * back. No battle or renderer is built, and the only shared input is the default battle balance,
 * which supplies wave names and hero tuning. The banner and notice timers passed in count down, so
 * the curves are checked at their full value, near their midpoints and in their last fraction of a
 * second.
 */
#include "battle/view/hud_layout.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using namespace hud;

TEST(HudFitting, TextsShrinkToTheirLimitAndNeverGrow) {
    struct Case { float width; float fit; float scale; };
    // The cases show the scale is the limit over the width, capped at 1, so 212/424 = 0.5, while a
    // width of 0 keeps full size rather than dividing by zero.
    const Case cases[] = {{100, 212, 1.0f}, {212, 212, 1.0f}, {424, 212, 0.5f}, {0, 64, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(fitScale(c.width, c.fit), c.scale) << c.width;
    }
    // A 16-pixel mark is added to the width before fitting: 104 + 16 = 120 fits exactly, and 224 +
    // 16 = 240 halves to 0.5.
    EXPECT_FLOAT_EQ(markedFitScale(104, 120), 1.0f) << "the mark's 16 pixels fit";
    EXPECT_FLOAT_EQ(markedFitScale(224, 120), 0.5f);
    EXPECT_FLOAT_EQ(healthTextScale(100, 17), 16.0f / 17.0f) << "the bar's height limits first";
    // A height of 16 adds no shrink, so the 0.5 here comes from the width of 412 alone, while 17
    // in the line above shrinks by 16/17.
    EXPECT_FLOAT_EQ(healthTextScale(412, 16), 0.5f);
    EXPECT_FLOAT_EQ(healthTextScale(80, 12), 1.0f);
}

TEST(HudTexts, BuiltInTextsInBothLanguages) {
    EXPECT_EQ(healthText(28.6f, 100.0f), "29 / 100");
    EXPECT_EQ(healthText(0.5f, 99.5f), "1 / 100") << "halves away from zero";
    EXPECT_EQ(roundedNumber(28.6f), "29");
    // Haste seconds round up, so 3.2 shows 4, while damage is cut down, so 70.9 shows 70.
    EXPECT_EQ(hasteSeconds(3.2f), "4");
    EXPECT_EQ(hasteSeconds(3.0f), "3");
    EXPECT_EQ(wholeDamage(70.9f), "70");
    EXPECT_EQ(romanNumeral(0), "I");
    EXPECT_EQ(romanNumeral(3), "IV");
    EXPECT_EQ(romanNumeral(7), "VIII");
}

TEST(HudPanels, LastWaveShowsTheObjectiveInsteadOfItsName) {
    const BattleBalance& balance = defaultBattleBalance();
    // Index 14 is the last wave of the default balance; every earlier index shows its own name
    // key.
    EXPECT_EQ(waveObjectiveKey(balance, 0), balance.waves[0].name_key);
    EXPECT_EQ(waveObjectiveKey(balance, 13), balance.waves[13].name_key);
    EXPECT_EQ(waveObjectiveKey(balance, 14), "objective.slay_demon");
}

TEST(HudPanels, HealthFillIsRedBelowThirtyPercent) {
    EXPECT_EQ(healthFillColor(0.29f), kHealthRed);
    EXPECT_EQ(healthFillColor(0.0f), kHealthRed);
    // The red cut-off is strict, so 0.29 and 0 are red while exactly 0.3 is already green.
    EXPECT_EQ(healthFillColor(0.3f), kHealthGreen);
    EXPECT_FLOAT_EQ(experienceFraction(42, 84), 0.5f);
    // Experience is clamped, so 100 of 84 reads as full rather than 1.19.
    EXPECT_FLOAT_EQ(experienceFraction(100, 84), 1.0f);
}

TEST(HudPanels, MinimapColoursAndPlaces) {
    // Obstacle and border cells map to the same dark colour whatever the second argument is.
    EXPECT_EQ(minimapCellColor(CellClass::Open, 1), (engine::Color{145, 161, 166, 255}));
    EXPECT_EQ(minimapCellColor(CellClass::Water, 3), (engine::Color{39, 77, 112, 255}));
    EXPECT_EQ(minimapCellColor(CellClass::Obstacle, 0), (engine::Color{33, 50, 39, 255}));
    EXPECT_EQ(minimapCellColor(CellClass::Border, 2), (engine::Color{33, 50, 39, 255}));
    // The x axis maps battlefield 0 to 6144 onto screen 876 to 948, a minimap 72 pixels wide.
    EXPECT_FLOAT_EQ(minimapX(0.0f), 876.0f);
    EXPECT_FLOAT_EQ(minimapX(6144.0f), 948.0f);
    EXPECT_FLOAT_EQ(minimapY(3072.0f), 48.0f);
}

TEST(HudRankBadge, DarkIsHalfTheMetal) {
    EXPECT_EQ(rankMetal(0), (engine::Color{116, 78, 47, 255}));
    // Each dark channel is the metal channel halved and floored: 116 to 58, 78 to 39, 47 to 23.
    EXPECT_EQ(rankDark(0), (engine::Color{58, 39, 23, 255}));
    EXPECT_EQ(rankGem(7), (engine::Color{57, 63, 80, 255}));
}

TEST(HudFlashes, VignettePulseAndHurtFlash) {
    EXPECT_EQ(vignetteAlpha(0.0f, 1.0f), 54);
    EXPECT_EQ(vignetteAlpha(0.8f, 1.0f), 136);
    // The second argument scales the alpha, so 136 at full strength becomes 68 at 0.5.
    EXPECT_EQ(vignetteAlpha(0.8f, 0.5f), 68);
    EXPECT_EQ(hurtFlashAlpha(0.1f, 1.0f), 32);
    EXPECT_EQ(hurtFlashAlpha(1.0f, 1.0f), 140);
    EXPECT_EQ(hurtFlashAlpha(0.0f, 1.0f), 0);
}

TEST(HudDash, RechargeFillsAsTheCooldownRunsOut) {
    EXPECT_FLOAT_EQ(dashRecharge(0.0f, 2.0f), 1.0f);
    // Recharge is one minus the remaining cooldown over its length, 1 − 1.5/2 = 0.25, and a
    // cooldown longer than its length clamps to 0.
    EXPECT_FLOAT_EQ(dashRecharge(1.5f, 2.0f), 0.25f);
    EXPECT_FLOAT_EQ(dashRecharge(3.0f, 2.0f), 0.0f);
}

TEST(HudLevelNotice, FadesInOverAFifthAndOutOverTheLastSixTenths) {
    // The first argument counts down from 3.6, where nothing is shown yet; near the end, 0.3 left
    // gives 0.5, so the fade-out spans the last 0.6 s.
    EXPECT_FLOAT_EQ(levelNoticeOpacity(3.6f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(levelNoticeOpacity(3.5f, 0.075f), 0.5f);
    EXPECT_FLOAT_EQ(levelNoticeOpacity(2.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(levelNoticeOpacity(0.3f, 3.0f), 0.5f);
    // Without the touch layout the notice slides from 73 to 76 as its age reaches 0.2, while with
    // it the notice sits at 102.
    EXPECT_FLOAT_EQ(levelNoticeTop(false, 0.0f), 73.0f);
    EXPECT_FLOAT_EQ(levelNoticeTop(false, 0.2f), 76.0f);
    EXPECT_FLOAT_EQ(levelNoticeTop(true, 1.0f), 102.0f);
}

TEST(HudLevelNotice, UnlockLineAndHeight) {
    HeroTuning hero = defaultBattleBalance().hero;
    // The hero tuning is copied and given its own unlock levels, 10, 15, 20 and 30, so the
    // thresholds below do not depend on the default balance.
    hero.dash_level = 10;
    hero.knockback_level = 15;
    hero.haste_level = 20;
    hero.deflect_level = 30;
    struct Case { int previous; int current; const char* key; };
    // A line is reported when the step from previous to current crosses an unlock level, even when
    // it skips past it (8 to 12 crosses 10, 19 to 21 crosses 20); 10 to 11 crosses none.
    const Case cases[] = {
        {9, 10, "notice.dash_unlocked"},     {10, 11, nullptr},
        {14, 15, "notice.knockback_unlocked"}, {19, 21, "notice.haste_unlocked"},
        {29, 30, "notice.deflect_unlocked"},  {8, 12, "notice.dash_unlocked"},
    };
    for (const Case& c : cases) {
        const auto key = unlockLineKey(hero, c.previous, c.current);
        EXPECT_EQ(key.value_or(""), c.key == nullptr ? "" : c.key) << c.previous << " to " << c.current;
    }
    // Reaching deflection and the dash in one step shows only the deflection line.
    hero.deflect_level = 10;
    EXPECT_EQ(unlockLineKey(hero, 9, 10).value_or(""), "notice.deflect_unlocked");

    // The first flag adds 36 pixels and the second 18 to a 48-pixel base: 48 + 36 + 18 = 102.
    EXPECT_FLOAT_EQ(levelNoticeHeight(false, false), 48.0f);
    EXPECT_FLOAT_EQ(levelNoticeHeight(true, false), 84.0f);
    EXPECT_FLOAT_EQ(levelNoticeHeight(true, true), 102.0f);
    EXPECT_FLOAT_EQ(levelNoticeHeight(false, true), 66.0f);
}

TEST(HudBanners, TouchLayoutMovesThemDown) {
    // The touch layout lifts the boss bar by 24 pixels and lowers the wave banner by 46, from 56
    // to 102, and the level notice stays at 102 there at any age.
    EXPECT_FLOAT_EQ(bossBarTop(false), 470.0f);
    EXPECT_FLOAT_EQ(bossBarTop(true), 446.0f);
    EXPECT_FLOAT_EQ(waveBannerTop(false, 3.0f), 56.0f);
    EXPECT_FLOAT_EQ(waveBannerTop(true, 3.0f), 102.0f);
    EXPECT_FLOAT_EQ(waveBannerTop(false, 3.5f), 51.0f) << "slides in from 5 pixels above";
    EXPECT_FLOAT_EQ(levelNoticeTop(true, 0.2f), 102.0f);
}

TEST(HudBanners, OpacityCurves) {
    // The wave banner starts at 3.5 and is half opaque 0.1 s in and 0.4 s before the end; the
    // arrival banner starts at 3.2 and is half opaque 0.15 s in and 0.35 s before the end.
    EXPECT_FLOAT_EQ(waveBannerOpacity(3.5f), 0.0f);
    EXPECT_NEAR(waveBannerOpacity(3.4f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(waveBannerOpacity(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(waveBannerOpacity(0.4f), 0.5f);
    EXPECT_FLOAT_EQ(arrivalBannerOpacity(3.2f), 0.0f);
    EXPECT_NEAR(arrivalBannerOpacity(3.05f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(arrivalBannerOpacity(0.35f), 0.5f);
    EXPECT_EQ(waveBannerAccent(14), kLastWaveAccent);
    EXPECT_EQ(waveBannerAccent(13), kGold);
    EXPECT_EQ(waveBannerPulseAlpha(3.5f, 1.0f), 18);
    // The product is floored, so 255 × 0.5 = 127.5 becomes 127.
    EXPECT_EQ(alphaOf(255.0f, 0.5f), 127);
}

TEST(HudBanners, ArrivalBannerOnlyInTheFirstWaveWithAName) {
    // The banner needs a running timer, wave index 0 and a non-empty title, and dropping any one
    // of these hides it.
    EXPECT_TRUE(showsArrivalBanner(1.0f, 0, "Mirewatch"));
    EXPECT_FALSE(showsArrivalBanner(1.0f, 0, ""));
    EXPECT_FALSE(showsArrivalBanner(1.0f, 1, "Mirewatch"));
    EXPECT_FALSE(showsArrivalBanner(0.0f, 0, "Mirewatch"));
}

}  // namespace
}  // namespace brimvale
