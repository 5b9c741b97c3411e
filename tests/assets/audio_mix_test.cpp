// The mix as a player hears it, measured on the generated files: every effect at its loudness as heard at the
// default gains, sword hits well above the battle music and the rank-up chime above the hits, every track at
// the loudness of its kind, true peaks below -1 dBTP, no DC, effects that carry on small speakers and impacts
// that land at once.
#include "tools/assetgen/audio/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>

namespace {

using namespace assetgen::audio;

const std::filesystem::path kAssets = std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets";

// Measured once for all the tests: decoding and metering the music takes a few seconds.
const std::map<std::string, FileFigures>& figures() {
    static const std::map<std::string, FileFigures> all = [] {
        std::map<std::string, FileFigures> measured;
        for (const std::string& file : mixFiles()) {
            std::string error;
            if (const auto f = measureFile(kAssets, file, error)) {
                measured[file] = *f;
            }
        }
        return measured;
    }();
    return all;
}

TEST(AudioMix, EveryFileOfTheMixIsMeasured) {
    EXPECT_EQ(mixFiles().size(), 24u);
    for (const std::string& file : mixFiles()) {
        EXPECT_TRUE(figures().count(file)) << file;
    }
}

TEST(AudioMix, EveryEffectIsAtItsLoudnessAsHeard) {
    for (const SoundCue& cue : soundCues()) {
        const std::string file = "sounds/" + std::string(cue.file);
        ASSERT_TRUE(figures().count(file)) << file;
        EXPECT_NEAR(figures().at(file).heard, cue.heard, kLoudnessTolerance) << file;
    }
}

TEST(AudioMix, EveryTrackIsAtTheLoudnessOfItsKind) {
    const std::map<MusicKind, double> byKind = {
        {MusicKind::Battle, -18.0}, {MusicKind::Menu, -20.0}, {MusicKind::Victory, -19.0}, {MusicKind::Defeat, -20.0}};
    for (const MusicTrack& track : musicTracks()) {
        EXPECT_DOUBLE_EQ(track.integrated, byKind.at(track.kind)) << track.file;
        const std::string file = "music/" + std::string(track.file);
        ASSERT_TRUE(figures().count(file)) << file;
        EXPECT_NEAR(figures().at(file).loudness.integrated, track.integrated, kLoudnessTolerance) << file;
    }
}

TEST(AudioMix, SwordHitsStandWellAboveTheBattleMusicAndTheRankUpAboveTheHits) {
    std::vector<FileFigures> all;
    for (const auto& [file, f] : figures()) {
        all.push_back(f);
    }
    const MixMargins margins = marginsOf(all);
    EXPECT_GE(margins.hitOverMusic, kHitOverMusic);
    EXPECT_GE(margins.rankUpOverMusic, margins.hitOverMusic);
    // Ordered by role: the calm tracks are quieter than the battle, the hits louder than the many projectiles.
    EXPECT_LT(cueFor("Projectiles/Axe.wav")->heard, cueFor("Sword/Sword1.wav")->heard);
    EXPECT_LT(cueFor("BowShot.wav")->heard, cueFor("Sword/Sword1.wav")->heard);
    EXPECT_LT(trackFor("01 - Briefing.mp3")->integrated, trackFor("02 - Battle 01.mp3")->integrated);
}

TEST(AudioMix, NoFilePeaksAboveMinusOneDbtpOrCarriesDc) {
    for (const auto& [file, f] : figures()) {
        EXPECT_LE(f.loudness.truePeak, kTruePeakCeiling) << file;
        EXPECT_LE(f.dc, kDcLimit) << file;
    }
}

TEST(AudioMix, EveryEffectCarriesOnSmallSpeakers) {
    for (const auto& [file, f] : figures()) {
        if (!f.music) {
            EXPECT_GE(f.speakerBand, kSpeakerBandShare) << file;
        }
    }
}

TEST(AudioMix, ImpactsLandAtOnce) {
    int impacts = 0;
    for (const SoundCue& cue : soundCues()) {
        if (cue.impact) {
            ++impacts;
            const std::string file = "sounds/" + std::string(cue.file);
            ASSERT_TRUE(figures().count(file)) << file;
            EXPECT_LE(figures().at(file).transient, kImpactWithin) << file;
        }
    }
    EXPECT_GE(impacts, 6);
}

// The meter itself, on signals whose figures are known.
TEST(AudioMeter, AFullScaleSineAtOneKilohertzIsMinusThreeLufsAndNotPeakLimitedBelowZero) {
    std::vector<float> tone(kSampleRate * 3);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(std::sin(2.0 * M_PI * 997.0 * static_cast<double>(i) / kSampleRate));
    }
    const auto loudness = measureLoudness(Audio{{tone}});
    ASSERT_TRUE(loudness.has_value());
    EXPECT_NEAR(loudness->integrated, -3.01, 0.1);
    EXPECT_NEAR(loudness->truePeak, 0.0, 0.1);
    const auto both = measureLoudness(Audio{{tone}}, {true, 0.01});
    EXPECT_NEAR(both->integrated, 0.0, 0.1); // played on both speakers: twice the power
}

TEST(AudioMeter, TheLimiterHoldsTheTruePeakWhereverTheGainPushes) {
    std::vector<float> burst(kSampleRate / 2);
    std::uint32_t state = 12345u;
    for (std::size_t i = 0; i < burst.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        burst[i] = (static_cast<float>(state >> 8) / 8388608.0f - 1.0f) * std::exp(-static_cast<float>(i) / 4000.0f);
    }
    for (float gain : {1.0f, 4.0f, 20.0f}) {
        Audio audio{{burst}};
        const auto loudness = applyGainWithinPeak(audio, gain, -1.0, 0.04f);
        ASSERT_TRUE(loudness.has_value());
        EXPECT_LE(loudness->truePeak, -1.0) << gain;
    }
}

TEST(AudioMeter, TheStrongestOnsetIsFoundWhereTheBlowLands) {
    std::vector<float> sound(kSampleRate / 2, 0.0f);
    for (std::size_t i = 0; i < 2000; ++i) {
        sound[i] = 0.05f * std::sin(static_cast<float>(i) * 0.3f); // a soft lead-in
    }
    const std::size_t blow = kSampleRate / 5;
    for (std::size_t i = blow; i < blow + 3000; ++i) {
        sound[i] = 0.8f * std::sin(static_cast<float>(i) * 0.2f) * std::exp(-static_cast<float>(i - blow) / 800.0f);
    }
    EXPECT_NEAR(mainTransientSeconds(sound), 0.2, 0.006);
}

TEST(AudioMeter, TheSpeakerBandShareCountsOnlyTheBand) {
    std::vector<float> low(kSampleRate);
    std::vector<float> mixed(kSampleRate);
    for (std::size_t i = 0; i < low.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        low[i] = static_cast<float>(std::sin(2.0 * M_PI * 80.0 * t));
        mixed[i] = static_cast<float>(std::sin(2.0 * M_PI * 80.0 * t) + std::sin(2.0 * M_PI * 1000.0 * t));
    }
    EXPECT_LT(bandShare(low, 300.0, 5000.0), 0.01);
    EXPECT_NEAR(bandShare(mixed, 300.0, 5000.0), 0.5, 0.02);
}

} // namespace
