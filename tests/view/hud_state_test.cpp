/*
 * Checks the HUD's per-frame state: rank and clock helpers, the low-health vignette target, and
 * the timers that HudState keeps from frame to frame. A fixture drives one Battle and one HudState
 * the way the battle frame does: take a HudStepStart snapshot, advance battle time, apply the
 * test's change in place of the step, then run the HUD's two updates. Because the HUD compares
 * that snapshot with the changed battle, level gains and health rises are found from the
 * difference, and its timers move by battle time, elapsed while running and the outcome clock
 * afterwards. The last test sends a restart event through a SoundBank instead of the fixture.
 */
#include "battle/view/hud_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/view/sound_bank.h"

namespace brimvale {
namespace {

TEST(HudRank, LevelsMapToRanksOneToEight) {
    struct Case { int level; int rank; };
    // The cases match level / 5 capped at 7: 4 gives 0, 5 gives 1, 34 gives 6, and 35 and 80 both
    // give 7.
    const Case cases[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {30, 6}, {34, 6}, {35, 7}, {80, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(rankIndex(c.level), c.rank) << c.level;
        EXPECT_EQ(rankColorIndex(c.level), c.rank) << c.level;
    }
}

TEST(HudClockText, WholeMinutesAndTwoDigitSeconds) {
    struct Case { float seconds; const char* text; };
    // Seconds are floored, not rounded (9.99 shows 0:09 and 187.5 shows 3:07), and negative or NaN
    // time shows 0:00.
    const Case cases[] = {{0.0f, "0:00"}, {9.99f, "0:09"}, {65.0f, "1:05"}, {187.5f, "3:07"},
                          {600.0f, "10:00"}, {-3.0f, "0:00"}, {NAN, "0:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(battleClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST(HudVignette, TargetRisesBelowThirtyPercentHealth) {
    EXPECT_FLOAT_EQ(vignetteTarget(true, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(vignetteTarget(true, 0.3f), 0.0f);
    // Below 0.3 the target starts at 0.65 and adds 0.35 for each 0.3 of health below the cut-off,
    // so 0.01 below gives 0.65 + 0.35/30, and 0 health gives exactly 1.
    EXPECT_NEAR(vignetteTarget(true, 0.29f), 0.65f + 0.35f / 30.0f, 1e-5f);
    EXPECT_NEAR(vignetteTarget(true, 0.29f), 0.66f, 0.01f);
    EXPECT_FLOAT_EQ(vignetteTarget(true, 0.0f), 1.0f);
    // With the first argument false the target is 0 at any health.
    EXPECT_FLOAT_EQ(vignetteTarget(false, 0.0f), 0.0f);
}

// One battle and its HUD, advanced frame by frame as the battle frame step does, with the step itself
// replaced by a change the test makes to the battle.
class HudFrames : public ::testing::Test {
protected:
    // The event list is emptied and the HUD is set to its restart values, so every test starts
    // from the same state.
    HudFrames() {
        battle.events.clear();
        resetHud(hud);
    }

    // One frame of `h` seconds of battle time; `change` plays the part of the step.
    void frame(float h, const std::function<void(Battle&)>& change = {}) {
        // The snapshot is taken before time moves or the change is applied, so the HUD sees
        // everything the frame altered.
        const HudStepStart start = hudStepStart(battle);
        // Only one clock moves per frame, battle time while running and the outcome clock
        // afterwards.
        if (battle.outcome == Outcome::Running) {
            battle.elapsed += h;
        } else {
            battle.outcomeClock += h;
        }
        if (change) {
            change(battle);
        }
        // Both updates read the same snapshot and run in the order the frame step uses.
        advanceHudBeforeSounds(hud, battle, start);
        advanceHudAfterSounds(hud, battle, start);
    }

    // A level gain is only a change to the hero's level; the HUD notices it by comparing with the
    // snapshot.
    void gainLevel(float h = 0.05f) {
        frame(h, [](Battle& b) { ++b.heroLevel; });
    }

    Battle battle;
    HudState hud;
};

TEST_F(HudFrames, ResetSetsTheRestartValues) {
    hud.arrivalTitle = "Three Ponds";
    hud.arrivalSubtitle = "Battlefield";
    hud.levelNoticeTimer = 2.0f;
    hud.levelNoticeAge = 1.0f;
    hud.levelRingTimer = 0.5f;
    hud.healFlashTimer = 0.5f;
    hud.presentationClock = 9.0f;
    hud.previousLevel = 7;
    hud.waveBannerWave = 4;
    hud.waveBannerTimer = 0.0f;
    hud.arrivalTimer = 0.0f;
    resetHud(hud);
    EXPECT_TRUE(hud.arrivalTitle.empty());
    EXPECT_TRUE(hud.arrivalSubtitle.empty());
    // A reset arms both banners, 3.2 s for the arrival and 3.5 s for the wave, and sets the
    // previous level to 1.
    EXPECT_FLOAT_EQ(hud.arrivalTimer, 3.2f);
    EXPECT_FLOAT_EQ(hud.waveBannerTimer, 3.5f);
    EXPECT_EQ(hud.waveBannerWave, 0);
    EXPECT_EQ(hud.previousLevel, 1);
    EXPECT_EQ(hud.presentationClock, 0.0f);
    EXPECT_EQ(hud.levelNoticeTimer, 0.0f);
    EXPECT_EQ(hud.levelNoticeAge, 0.0f);
    EXPECT_EQ(hud.levelRingTimer, 0.0f);
    EXPECT_EQ(hud.healFlashTimer, 0.0f);
}

TEST_F(HudFrames, ArrivalBannerShowsFirstThenTheWaveBannerRunsItsFullTime) {
    float arrivalShown = 0.0f;
    float waveShownAfterArrival = 0.0f;
    // 400 frames of 0.025 s make 10 s of battle time, the presentation clock checked at the end.
    for (int i = 0; i < 400; ++i) {
        const bool arrival = hud.arrivalTimer > 0.0f;
        const bool wave = hud.waveBannerTimer > 0.0f;
        frame(0.025f);
        if (arrival) {
            arrivalShown += 0.025f;
            EXPECT_FLOAT_EQ(hud.waveBannerTimer, 3.5f) << "the wave banner waits while the arrival banner shows";
        } else if (wave) {
            waveShownAfterArrival += 0.025f;
        }
    }
    // The arrival banner runs about 3.2 s, and only then does the wave banner run its whole 3.5 s;
    // the tolerance allows about one frame.
    EXPECT_NEAR(arrivalShown, 3.2f, 0.03f);
    EXPECT_NEAR(waveShownAfterArrival, 3.5f, 0.03f);
    EXPECT_NEAR(hud.presentationClock, 10.0f, 1e-3f);
}

TEST_F(HudFrames, ArrivalBannerDoesNotHoldBackLaterWaves) {
    battle.elapsed = waveEndTime(battle.balance, 0) + 1.0;
    frame(0.5f);
    // Past the first wave's end the wave banner counts down alongside the arrival banner, and both
    // lose the 0.5 s frame: 3.5 to 3.0 and 3.2 to 2.7.
    EXPECT_FLOAT_EQ(hud.waveBannerTimer, 3.0f);
    EXPECT_FLOAT_EQ(hud.arrivalTimer, 2.7f);
}

TEST_F(HudFrames, PromotionShowsTheTallNoticeLongerThanAPlainLevelGain) {
    battle.heroLevel = 4;
    gainLevel();
    // Going from 4 to 5 changes rank (4/5 = 0, 5/5 = 1), so the notice runs 5.6 s, two seconds
    // longer than a plain gain, and the previous level records the level before the gain.
    EXPECT_FLOAT_EQ(hud.levelNoticeTimer, 5.6f);
    EXPECT_EQ(hud.levelNoticeAge, 0.0f);
    EXPECT_EQ(hud.previousLevel, 4);

    // 200 frames of 0.05 s, 10 s in all, outlast the 5.6 s notice.
    for (int i = 0; i < 200; ++i) {
        frame(0.05f);
    }
    EXPECT_EQ(hud.levelNoticeTimer, 0.0f);
    gainLevel();
    EXPECT_FLOAT_EQ(hud.levelNoticeTimer, 3.6f);
    EXPECT_EQ(hud.levelNoticeAge, 0.0f);
    EXPECT_EQ(hud.previousLevel, 5);
}

TEST_F(HudFrames, SecondGainWhileShowingDoesNotFadeInAgain) {
    battle.heroLevel = 6;
    gainLevel();
    gainLevel(0.05f);
    // The second gain comes one 0.05 s frame later, yet the age reads 0.2 rather than 0; ten more
    // frames and the next gain add 0.55, which gives 0.75.
    EXPECT_FLOAT_EQ(hud.levelNoticeAge, 0.2f);
    EXPECT_EQ(hud.previousLevel, 7);
    for (int i = 0; i < 10; ++i) {
        frame(0.05f);
    }
    gainLevel(0.05f);
    EXPECT_NEAR(hud.levelNoticeAge, 0.75f, 1e-5f) << "an older notice keeps its age";
}

TEST_F(HudFrames, LevelRingAndHealFlash) {
    battle.heroHealth = 50.0f;
    // A health rise without a level gain arms the heal flash, which reads 0.7 at the end of this
    // frame and then falls by each frame's time.
    frame(0.1f, [](Battle& b) { b.heroHealth = 60.0f; });
    EXPECT_FLOAT_EQ(hud.healFlashTimer, 0.7f);
    EXPECT_EQ(hud.levelRingTimer, 0.0f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(hud.healFlashTimer, 0.6f);

    // A level gain also raises health, but that is the ring's moment, not the heal flash's.
    frame(0.1f, [](Battle& b) {
        ++b.heroLevel;
        b.heroHealth += 8.0f;
    });
    // The level-gain frame arms the ring at 0.9, while the heal flash only keeps counting down,
    // from 0.6 to 0.5.
    EXPECT_FLOAT_EQ(hud.levelRingTimer, 0.9f);
    EXPECT_NEAR(hud.healFlashTimer, 0.5f, 1e-6f);
}

TEST_F(HudFrames, PausedBattleStopsEveryTimer) {
    battle.heroLevel = 4;
    gainLevel();
    // A copy of the whole state is kept, so the checks can show that a zero-length frame changes
    // nothing.
    const HudState before = hud;
    frame(0.0f);
    EXPECT_EQ(hud.levelNoticeTimer, before.levelNoticeTimer);
    EXPECT_EQ(hud.levelNoticeAge, before.levelNoticeAge);
    EXPECT_EQ(hud.arrivalTimer, before.arrivalTimer);
    EXPECT_EQ(hud.presentationClock, before.presentationClock);
}

TEST_F(HudFrames, AftermathTimeComesFromTheOutcomeClock) {
    battle.outcome = Outcome::Defeat;
    frame(0.25f);
    EXPECT_FLOAT_EQ(hud.presentationClock, 0.25f);
    // After a defeat the 0.25 s comes from the outcome clock, and the arrival timer still runs:
    // 3.2 − 0.25 = 2.95.
    EXPECT_FLOAT_EQ(hud.arrivalTimer, 2.95f);
}

TEST_F(HudFrames, VignetteEasesTowardItsTarget) {
    battle.heroHealth = 0.0f;
    frame(0.1f);
    // The expected value is the gap to a target of 1 closing at a rate of 5 per second, 1 − e^(−5
    // × 0.1). After 5 s more it is within 1e-3 of 1, and a defeat eases it back to 0.
    EXPECT_NEAR(hud.vignetteIntensity, 1.0f - std::exp(-0.5f), 1e-5f);
    for (int i = 0; i < 100; ++i) {
        frame(0.05f);
    }
    EXPECT_NEAR(hud.vignetteIntensity, 1.0f, 1e-3f);
    battle.outcome = Outcome::Defeat;
    for (int i = 0; i < 100; ++i) {
        frame(0.05f);
    }
    EXPECT_NEAR(hud.vignetteIntensity, 0.0f, 1e-3f);
}

TEST_F(HudFrames, RestartEventArmsTheFirstWaveBannerEvenWhileSilent) {
    // Resetting the battle leaves one event. The default-built bank turns that event into a
    // re-armed first-wave banner and leaves it in the list.
    battle.reset(77, 3);
    hud.waveBannerTimer = 0.0f;
    hud.waveBannerWave = 9;
    SoundBank bank;
    bank.processStepSounds(battle, hud);
    EXPECT_EQ(hud.waveBannerWave, 0);
    EXPECT_FLOAT_EQ(hud.waveBannerTimer, 3.5f);
    EXPECT_EQ(battle.events.size(), 1u) << "the step clears its own events";
}

}  // namespace
}  // namespace brimvale
