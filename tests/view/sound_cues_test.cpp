/*
 * Tests the mapping from a battle event to a sound cue, and the random choices behind it.
 * cueForEvent reads the event, the battle balance and a CueVariation, and returns a cue with
 * group, variant, gain, pitch and lowpass, or nothing for events that make no sound. Fixed cues
 * leave the variation's generator untouched, while varied cues take their pitch from its first
 * draw. pickVariant, variationValue and CueVariation::reset are checked directly against
 * std::mt19937 generators seeded by the test.
 */
#include "battle/view/sound_bank.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace brimvale {
namespace {

// Builds an event at the origin; a and b fill its two numbers, which these tests use for the
// projectile kind and for the level, count or wave.
BattleEvent event(BattleEventType type, std::int32_t a = 0, std::int32_t b = 0) {
    return BattleEvent{type, Vec2{}, a, b};
}

CueVariation seeded(std::uint32_t seed) {
    CueVariation variation;
    variation.reset(seed);
    return variation;
}

// Among these cases only levels 5, 10 and 35 sound, each with variant 0, gain 0.28, lowpass 2200
// and a pitch within 3 percent of 1. Levels 6, 11, 34, 36 and 40 stay silent.
TEST(SoundCues, RankUpPlaysOnlyWhenTheNewLevelStartsARank) {
    const BattleBalance& balance = defaultBattleBalance();
    CueVariation variation = seeded(1);
    struct Case { int level; bool sounds; };
    const Case cases[] = {{2, false}, {5, true}, {6, false}, {10, true}, {11, false}, {34, false}, {35, true},
                          {36, false}, {40, false}, {1, false}};
    for (const Case& c : cases) {
        const auto cue = cueForEvent(event(BattleEventType::LevelUp, 0, c.level), balance, variation);
        ASSERT_EQ(cue.has_value(), c.sounds) << c.level;
        if (cue) {
            EXPECT_EQ(cue->group, SoundGroup::RankUp);
            EXPECT_EQ(cue->variant, 0u);
            EXPECT_FLOAT_EQ(cue->gain, 0.28f);
            EXPECT_FLOAT_EQ(cue->lowpass, 2200.0f);
            EXPECT_GE(cue->pitch, 0.97f);
            EXPECT_LE(cue->pitch, 1.03f);
        }
    }
}

// The brace lists follow SoundCue's field order: group, variant, gain, pitch, lowpass. Each case
// starts from a fresh seed-5 variation, so any draw would show as a changed generator.
TEST(SoundCues, FixedCuesOfTheTable) {
    const BattleBalance& balance = defaultBattleBalance();
    const auto launch = [](ProjectileKind kind) {
        return event(BattleEventType::ProjectileLaunched, static_cast<std::int32_t>(kind));
    };
    struct Case { BattleEvent event; SoundCue cue; };
    const Case cases[] = {
        {launch(ProjectileKind::Axe), {SoundGroup::Axe, 0, 0.46f, 1.0f, 0.0f}},
        {launch(ProjectileKind::Boulder), {SoundGroup::Catapult, 0, 0.5f, 1.0f, 0.0f}},
        {launch(ProjectileKind::DeathMagic), {SoundGroup::DeathCoil, 0, 0.25f, 1.0f, 2800.0f}},
        {event(BattleEventType::ExplosionStarted), {SoundGroup::Explosion, 0, 0.45f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        CueVariation variation = seeded(5);
        const CueVariation before = variation;
        EXPECT_EQ(cueForEvent(c.event, balance, variation), c.cue);
        EXPECT_EQ(variation.generator, before.generator) << "a fixed cue draws nothing";
    }
}

// A second variation with the same seed is drawn from once, so u is exactly the value the cue
// should have used. For a hit with u 0.5, the pitch is 0.95 + 0.10 × 0.5 = 1.0.
TEST(SoundCues, VariedCuesDrawTheirPitchFromTheGenerator) {
    const BattleBalance& balance = defaultBattleBalance();
    struct Case { BattleEvent event; SoundGroup group; float gain; float low; float high; float lowpass; };
    const Case cases[] = {
        {event(BattleEventType::ProjectileLaunched, static_cast<std::int32_t>(ProjectileKind::Spear)),
         SoundGroup::Bow, 0.32f, 0.96f, 1.04f, 3600.0f},
        {event(BattleEventType::Raised, 0, 2), SoundGroup::RaiseDead, 0.38f, 0.97f, 1.03f, 3400.0f},
        {event(BattleEventType::Summoned), SoundGroup::Runes, 0.34f, 0.97f, 1.03f, 3200.0f},
        {event(BattleEventType::Hit, 0, 1), SoundGroup::Hit, 0.22f, 0.95f, 1.05f, 3400.0f},
    };
    for (const Case& c : cases) {
        CueVariation variation = seeded(9);
        CueVariation expected = seeded(9);
        const float u = variationValue(expected.generator);
        const auto cue = cueForEvent(c.event, balance, variation);
        ASSERT_TRUE(cue.has_value());
        EXPECT_EQ(cue->group, c.group);
        EXPECT_FLOAT_EQ(cue->gain, c.gain);
        EXPECT_FLOAT_EQ(cue->lowpass, c.lowpass);
        EXPECT_EQ(cue->pitch, c.low + (c.high - c.low) * u) << "the pitch takes the first draw";
    }
}

// WaveStarted stays silent for wave 0 of the default table, and for waves 15 and -1.
TEST(SoundCues, SilentEvents) {
    const BattleBalance& balance = defaultBattleBalance();
    CueVariation variation = seeded(3);
    EXPECT_FALSE(cueForEvent(event(BattleEventType::Swing), balance, variation));
    EXPECT_FALSE(cueForEvent(event(BattleEventType::ProjectileLaunched,
                                   static_cast<std::int32_t>(ProjectileKind::Fireball)), balance, variation));
    EXPECT_FALSE(cueForEvent(event(BattleEventType::WaveStarted, 0, 0), balance, variation));
    EXPECT_FALSE(cueForEvent(event(BattleEventType::WaveStarted, 0, 15), balance, variation));
    EXPECT_FALSE(cueForEvent(event(BattleEventType::WaveStarted, 0, -1), balance, variation));
}

// Thunder is read from the balance's wave table: wave 14 thunders by default, and wave 3 does only
// after its start_sound is set.
TEST(SoundCues, ThunderFollowsTheWaveTable) {
    BattleBalance balance = defaultBattleBalance();
    CueVariation variation = seeded(3);
    const SoundCue thunder{SoundGroup::Thunder, 0, 0.65f, 1.0f, 0.0f};
    EXPECT_EQ(cueForEvent(event(BattleEventType::WaveStarted, 0, 14), balance, variation), thunder);
    EXPECT_FALSE(cueForEvent(event(BattleEventType::WaveStarted, 0, 3), balance, variation));
    balance.waves[3].start_sound = WaveStartSound::Thunder;
    EXPECT_EQ(cueForEvent(event(BattleEventType::WaveStarted, 0, 3), balance, variation), thunder);
}

// last starts at count, a value no variant can take, which means there is no previous variant;
// pickVariant writes its result back into last. Each variant must land within 2 percent of all
// draws (600) of an even share of 30000 / count.
TEST(SoundVariants, NeverTheSameTwiceInARowAndEveryOneComesUp) {
    for (const std::uint64_t count : {kHitVariants, kDragonVariants}) {
        std::mt19937 generator(0x1234);
        std::uint64_t last = count;
        std::vector<int> seen(count, 0);
        std::uint64_t previous = count;
        const int draws = 30000;
        for (int i = 0; i < draws; ++i) {
            const std::uint64_t variant = pickVariant(generator, count, last);
            ASSERT_LT(variant, count);
            ASSERT_NE(variant, previous) << "draw " << i;
            EXPECT_EQ(last, variant);
            previous = variant;
            ++seen[variant];
        }
        for (std::uint64_t v = 0; v < count; ++v) {
            EXPECT_NEAR(seen[v], draws / static_cast<double>(count), draws * 0.02) << count << " variant " << v;
        }
    }
}

// With no previous variant, the 64 seeds must between them produce every dragon variant as a first
// pick, so the first draw excludes none.
TEST(SoundVariants, FirstDrawMayBeAnyVariant) {
    std::vector<bool> first(kDragonVariants, false);
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        std::mt19937 generator(seed);
        std::uint64_t last = kDragonVariants;
        first[pickVariant(generator, kDragonVariants, last)] = true;
    }
    EXPECT_EQ(first, std::vector<bool>(kDragonVariants, true));
}

// The divisor is 2^32, so u lies in [0, 1) before rounding. The float cast can round outputs near
// 2^32 up to 1.0, which the upper check allows.
TEST(SoundVariants, VariationValueIsTheOutputScaledIntoTheUnitInterval) {
    std::mt19937 generator(42);
    std::mt19937 copy(42);
    for (int i = 0; i < 1000; ++i) {
        const float u = variationValue(generator);
        EXPECT_EQ(u, static_cast<float>(copy()) / 4294967296.0f);
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
}

// reset seeds the generator with the seed XOR a fixed mask and sets lastHit to 3 and lastDragon to
// 4, whatever they held before.
TEST(SoundVariants, ResetSeedsWithTheBankMask) {
    CueVariation variation;
    variation.lastHit = 1;
    variation.lastDragon = 2;
    variation.reset(0x1000u);
    std::mt19937 expected(0x1000u ^ 0x41554449u);
    EXPECT_EQ(variation.generator, expected);
    EXPECT_EQ(variation.lastHit, 3u);
    EXPECT_EQ(variation.lastDragon, 4u);
}

}  // namespace
}  // namespace brimvale
