/*
 * Tests engine::Audio against SDL_mixer on the dummy driver. It covers startup gains, loading
 * sound variants into a bank, and logging load failures with or without prefetching on a
 * WorkerPool. It then checks voice allocation: stealing the oldest unlimited play, and refusing
 * plays of limited sounds. It also checks clamping and refusal of per-play parameters, the effects
 * gain and pause, and voices freeing when sounds finish. OutputCapture hooks the post-mix stream
 * so the later tests can measure pitch, low-pass attenuation and gapless playback in the mixed
 * output. voiceInfo is read by voice slot.
 */
#include "engine/audio.h"
#include "engine/worker_pool.h"

#include "tests/engine/audio_fixture.h"
#include "tests/engine/graphics_log_capture.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace {

using engine::SoundParams;

constexpr std::uint64_t kVoices = engine::kVoiceCount;

TEST_F(AudioTest, StartsWithTheMusicAtAThirdOfFullGain) {
    EXPECT_EQ(Mix_VolumeMusic(-1), 45);  // lround(0.35 x 128)
    EXPECT_FLOAT_EQ(audio->effectsGain(), 0.8f);
    EXPECT_FALSE(audio->musicIsPlaying());
    EXPECT_FALSE(audio->currentMusic().has_value());
    EXPECT_EQ(audio->activeSoundCount(), 0u);
}

TEST_F(AudioTest, SoundVariantsLoadIntoTheBankInOrder) {
    // loadSound returns the bank index, and variants keep the order given: sound 0 has variants 0
    // and 1, sound 1 only variant 0.
    const auto first = audio->loadSound({fixture("a1.wav", 0.1), fixture("a2.wav", 0.1)});
    const auto second = audio->loadSound({fixture("b1.wav", 0.1)});
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*first, 0u);
    EXPECT_EQ(*second, 1u);
    EXPECT_TRUE(audio->playSound(0, 1, SoundParams{}));
    // The second argument is the variant. Variant 2 of sound 0, and sound 2 itself, are both out
    // of range, so those plays are refused.
    EXPECT_FALSE(audio->playSound(0, 2, SoundParams{}));
    EXPECT_FALSE(audio->playSound(2, 0, SoundParams{}));
}

TEST_F(AudioTest, FailedSoundLoadIsReportedAndLeavesTheBankAlone) {
    LogCapture log;
    const std::string missing = (folder / "missing.wav").string();
    // One missing variant fails the whole sound, and the good one is not kept. An empty list also
    // fails, and only the missing file is logged.
    EXPECT_FALSE(audio->loadSound({fixture("ok.wav", 0.1), missing}).has_value());
    EXPECT_FALSE(audio->loadSound({}).has_value());
    EXPECT_EQ(audio->soundCount(), 0u);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].rfind("Unable to load sound effect '" + missing + "': ", 0), 0u);
}

TEST_F(AudioTest, PrefetchedSoundsLoadAndFailAsTheyWouldWithout) {
    engine::WorkerPool workers(2);
    // The fixture's Audio is replaced by one initialized with the worker pool, so that
    // prefetchSounds has workers to use.
    audio = std::make_unique<engine::Audio>(seed());
    ASSERT_TRUE(audio->initialize(&workers));
    const std::string tone = fixture("tone.wav", 0.2, 440.0);
    const std::string missing = (folder / "missing.wav").string();
    // Prefetching a missing file must not change the outcome: the later load still fails with
    // exactly one log line.
    audio->prefetchSounds({tone, missing});
    {
        LogCapture log;
        EXPECT_FALSE(audio->loadSound({tone, missing}).has_value());
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_EQ(log.messages()[0].rfind("Unable to load sound effect '" + missing + "': ", 0), 0u);
    }
    audio->prefetchSounds({tone});
    const auto sound = audio->loadSound({tone});
    ASSERT_TRUE(sound.has_value());
    EXPECT_TRUE(audio->playSound(*sound, 0, SoundParams{}));
    EXPECT_EQ(audio->activeSoundCount(), 1u);
    audio.reset();  // before its workers
}

TEST_F(AudioTest, ThirtyThirdUnlimitedPlayCutsOffTheOldest) {
    const auto sound = audio->loadSound({fixture("long.wav", 5.0)});
    const auto other = audio->loadSound({fixture("other.wav", 5.0)});
    ASSERT_TRUE(sound && other);
    // Fills every voice with plays of one sound, with start sequences counting from 1 in the order
    // of the plays.
    for (std::uint64_t i = 0; i < kVoices; ++i) {
        ASSERT_TRUE(audio->playSound(*sound, 0, SoundParams{})) << i;
    }
    EXPECT_EQ(audio->activeSoundCount(), kVoices);
    ASSERT_TRUE(audio->playSound(*other, 0, SoundParams{}));
    EXPECT_EQ(audio->activeSoundCount(), kVoices);
    // The extra play takes voice 0, which holds the oldest play, and gets the next sequence
    // number, kVoices + 1.
    const engine::VoiceInfo reused = audio->voiceInfo(0);
    EXPECT_EQ(reused.soundIndex, *other);
    EXPECT_EQ(reused.startSequence, kVoices + 1);
    for (std::size_t i = 1; i < kVoices; ++i) {
        EXPECT_EQ(audio->voiceInfo(i).startSequence, i + 1);
    }
    // The next steal takes the now-oldest play, on voice 1.
    ASSERT_TRUE(audio->playSound(*other, 0, SoundParams{}));
    EXPECT_EQ(audio->voiceInfo(1).startSequence, kVoices + 2);
}

TEST_F(AudioTest, LimitedSoundIsRefusedInsteadOfCuttingOff) {
    const auto limited = audio->loadSound({fixture("limited.wav", 5.0)});
    const auto filler = audio->loadSound({fixture("filler.wav", 5.0)});
    ASSERT_TRUE(limited && filler);
    SoundParams twice;
    twice.maxInstances = 2;
    // maxInstances caps how many plays of this sound run at once. The third play is refused rather
    // than replacing one of the first two.
    EXPECT_TRUE(audio->playSound(*limited, 0, twice));
    EXPECT_TRUE(audio->playSound(*limited, 0, twice));
    EXPECT_FALSE(audio->playSound(*limited, 0, twice));
    EXPECT_EQ(audio->activeSoundCount(), 2u);
    EXPECT_EQ(audio->voiceInfo(0).startSequence, 1u);
    EXPECT_EQ(audio->voiceInfo(1).startSequence, 2u);

    // With every voice busy, a limited sound below its limit is still refused rather than stealing.
    for (std::uint64_t i = 2; i < kVoices; ++i) {
        ASSERT_TRUE(audio->playSound(*filler, 0, SoundParams{}));
    }
    SoundParams many;
    many.maxInstances = 10;
    // Every voice is now busy, so a limited sound that is still under its cap of 10 is refused,
    // and voice 0 keeps its first play.
    EXPECT_FALSE(audio->playSound(*limited, 0, many));
    EXPECT_EQ(audio->voiceInfo(0).startSequence, 1u);
}

TEST_F(AudioTest, ParametersAreClampedPerPlay) {
    const auto sound = audio->loadSound({fixture("clamp.wav", 1.0)});
    ASSERT_TRUE(sound);
    struct Case { SoundParams params; float gain, ratio, cutoff; int volume; };
    // The fields are gain, ratio, cutoff and instance limit. Cutoffs clamp to 80–20000 Hz, and
    // zero or negative means no filter. The ratio clamps to 0.01–100 and the gain to 0–1. The
    // mixer volume follows gain × the 0.8 effects gain × 128; for example, 1 gives 102.4, which
    // becomes 102, and 0.5 gives 51.2, which becomes 51.
    const Case cases[] = {
        {{1.0f, 1.0f, 30000.0f, 0}, 1.0f, 1.0f, 20000.0f, 102},
        {{1.0f, 1.0f, 10.0f, 0}, 1.0f, 1.0f, 80.0f, 102},
        {{1.0f, 1.0f, 0.0f, 0}, 1.0f, 1.0f, 0.0f, 102},  // the earlier filter on this voice is gone
        {{1.0f, 1.0f, -5.0f, 0}, 1.0f, 1.0f, 0.0f, 102},
        {{1.0f, 1.0f, 500.0f, 0}, 1.0f, 1.0f, 500.0f, 102},
        {{1.0f, 0.0f, 0.0f, 0}, 1.0f, 0.01f, 0.0f, 102},
        {{1.0f, 1000.0f, 0.0f, 0}, 1.0f, 100.0f, 0.0f, 102},
        {{1.0f, 1.5f, 0.0f, 0}, 1.0f, 1.5f, 0.0f, 102},
        {{2.0f, 1.0f, 0.0f, 0}, 1.0f, 1.0f, 0.0f, 102},  // plays at the effects gain
        {{0.5f, 1.0f, 0.0f, 0}, 0.5f, 1.0f, 0.0f, 51},
        {{-1.0f, 1.0f, 0.0f, 0}, 0.0f, 1.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        audio->stopAllSounds();  // every play lands on voice 0
        ASSERT_TRUE(audio->playSound(*sound, 0, c.params));
        const engine::VoiceInfo voice = audio->voiceInfo(0);
        EXPECT_FLOAT_EQ(voice.gain, c.gain);
        EXPECT_FLOAT_EQ(voice.frequencyRatio, c.ratio);
        EXPECT_FLOAT_EQ(voice.lowpassCutoff, c.cutoff);
        EXPECT_EQ(voice.mixerVolume, c.volume);
    }
}

TEST_F(AudioTest, NonFiniteParametersAreRefused) {
    const auto sound = audio->loadSound({fixture("nan.wav", 0.5)});
    ASSERT_TRUE(sound);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each case puts NaN or an infinity into the gain, ratio or cutoff. Every such play must be
    // refused and start no voice.
    const SoundParams cases[] = {{nan, 1, 0, 0}, {1, nan, 0, 0}, {1, 1, nan, 0}, {inf, 1, 0, 0}, {1, -inf, 0, 0},
                                 {1, 1, inf, 0}};
    for (const SoundParams& params : cases) {
        EXPECT_FALSE(audio->playSound(*sound, 0, params));
    }
    EXPECT_EQ(audio->activeSoundCount(), 0u);
}

TEST_F(AudioTest, EffectsGainScalesEveryVoice) {
    const auto sound = audio->loadSound({fixture("gain.wav", 5.0)});
    ASSERT_TRUE(sound);
    ASSERT_TRUE(audio->playSound(*sound, 0, SoundParams{0.5f, 1, 0, 0}));
    ASSERT_TRUE(audio->playSound(*sound, 0, SoundParams{1.0f, 1, 0, 0}));
    // At an effects gain of 1, the volume is the play's gain × 128: 0.5 gives 64 and 1 gives 128.
    audio->setEffectsGain(1.0f);
    EXPECT_EQ(audio->voiceInfo(0).mixerVolume, 64);
    EXPECT_EQ(audio->voiceInfo(1).mixerVolume, 128);
    // The effects gain clamps to 0–1, so 3 reads back as 1 and -1 silences every voice.
    audio->setEffectsGain(3.0f);
    EXPECT_FLOAT_EQ(audio->effectsGain(), 1.0f);
    audio->setEffectsGain(-1.0f);
    EXPECT_EQ(audio->voiceInfo(1).mixerVolume, 0);
}

TEST_F(AudioTest, PausedEffectsRefusePlaysAndStopAllEndsThePause) {
    const auto sound = audio->loadSound({fixture("pause.wav", 5.0)});
    ASSERT_TRUE(sound);
    ASSERT_TRUE(audio->playSound(*sound, 0, SoundParams{}));
    audio->setEffectsPaused(true);
    EXPECT_TRUE(audio->effectsPaused());
    EXPECT_TRUE(audio->voiceInfo(0).paused);
    // While effects are paused, new plays are refused.
    EXPECT_FALSE(audio->playSound(*sound, 0, SoundParams{}));
    EXPECT_EQ(audio->activeSoundCount(), 1u);  // paused voices still count

    // A paused voice still counts against its sound's limit.
    audio->setEffectsPaused(false);
    EXPECT_FALSE(audio->voiceInfo(0).paused);
    audio->setEffectsPaused(true);
    audio->setEffectsPaused(false);
    SoundParams once;
    once.maxInstances = 1;
    // After another pause and resume, the first play is still active, so this one-instance play
    // finds its limit already reached.
    EXPECT_FALSE(audio->playSound(*sound, 0, once));

    audio->setEffectsPaused(true);
    // stopAllSounds clears the pause along with every voice, so plays are accepted again at once
    // and start unpaused.
    audio->stopAllSounds();
    EXPECT_FALSE(audio->effectsPaused());
    EXPECT_EQ(audio->activeSoundCount(), 0u);
    EXPECT_TRUE(audio->playSound(*sound, 0, SoundParams{}));
    EXPECT_FALSE(audio->voiceInfo(0).paused);
}

TEST_F(AudioTest, FinishedSoundsFreeTheirVoices) {
    const auto sound = audio->loadSound({fixture("blip.wav", 0.05)});
    ASSERT_TRUE(sound);
    SoundParams once;
    once.maxInstances = 1;
    ASSERT_TRUE(audio->playSound(*sound, 0, once));
    // A 0.05 s blip finishes in real time. Its freed voice then lets the one-instance sound play
    // again.
    ASSERT_TRUE(waitFor([&] { return audio->activeSoundCount() == 0; }));
    EXPECT_TRUE(audio->playSound(*sound, 0, once));
}

// Captures the mixed output stream on the mixer thread.
class OutputCapture {
public:
    // The hook keeps a raw pointer to this object, so the destructor removes the hook before the
    // object goes away.
    explicit OutputCapture(std::size_t wanted) : wanted_(wanted) { Mix_SetPostMix(&OutputCapture::mix, this); }
    ~OutputCapture() { Mix_SetPostMix(nullptr, nullptr); }
    // Clears and arms under the lock, so collection starts fresh from this call and drops earlier
    // samples.
    void arm() {
        std::lock_guard lock(mutex_);
        samples_.clear();
        armed_ = true;
    }
    bool full() {
        std::lock_guard lock(mutex_);
        return samples_.size() >= wanted_;
    }
    std::vector<float> take() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        return samples_;
    }

private:
    // Runs on the mixer thread for each mixed block. It collects only while armed and short of
    // wanted, so the vector can overshoot by at most one block.
    static void SDLCALL mix(void* self, Uint8* stream, int length) {
        auto& capture = *static_cast<OutputCapture*>(self);
        std::lock_guard lock(capture.mutex_);
        if (!capture.armed_ || capture.samples_.size() >= capture.wanted_) {
            return;
        }
        // The stream is read as interleaved two-channel floats, and even indices hold the left
        // channel.
        const auto* samples = reinterpret_cast<const float*>(stream);
        const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            capture.samples_.push_back(samples[i]);  // left channel
        }
    }

    std::mutex mutex_;
    std::vector<float> samples_;
    std::size_t wanted_;
    bool armed_ = false;
};

// Frequency from upward zero crossings, skipping the start of the capture; and the RMS level.
double measuredFrequency(const std::vector<float>& samples, int rate) {
    std::size_t first = 0;
    std::size_t last = 0;
    // The counter starts at -1 so that the first crossing only marks where counting begins; each
    // later crossing adds one period between first and last.
    int crossings = -1;
    // The first twentieth of a second, 2400 samples at 48 kHz, is skipped so the onset does not
    // skew the result.
    for (std::size_t i = rate / 20; i + 1 < samples.size(); ++i) {
        if (samples[i] <= 0.0f && samples[i + 1] > 0.0f) {
            if (crossings < 0) {
                first = i;
            }
            last = i;
            ++crossings;
        }
    }
    // Divides the number of periods by their span in seconds; for example, 440 periods over 48000
    // samples give 440 Hz.
    return crossings > 0 ? crossings * static_cast<double>(rate) / static_cast<double>(last - first) : 0.0;
}

double rms(const std::vector<float>& samples, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    // Returns zero when no samples lie at or past from.
    return samples.size() > from ? std::sqrt(sum / static_cast<double>(samples.size() - from)) : 0.0;
}

TEST_F(AudioTest, PitchAndLowPassShapeTheMixedOutput) {
    const auto tone = audio->loadSound({fixture("a440.wav", 3.0, 440.0)});
    const auto high = audio->loadSound({fixture("high.wav", 3.0, 3000.0)});
    ASSERT_TRUE(tone && high);
    audio->setEffectsGain(1.0f);
    // Each measurement collects half a second of the left channel at 48 kHz.
    OutputCapture capture(48000 / 2);

    struct Result { double frequency, level; };
    const auto measure = [&](std::uint64_t sound, const SoundParams& params) {
        // Stopping everything first leaves only this play's tone in the mix.
        audio->stopAllSounds();
        EXPECT_TRUE(audio->playSound(sound, 0, params));
        capture.arm();
        EXPECT_TRUE(waitFor([&] { return capture.full(); }));
        const std::vector<float> samples = capture.take();
        return Result{measuredFrequency(samples, 48000), rms(samples, 48000 / 20)};
    };

    EXPECT_NEAR(measure(*tone, SoundParams{}).frequency, 440.0, 5.0);
    // A ratio of 1.5 raises 440 Hz to 660 Hz, and 0.5 lowers it to 220 Hz. The tolerances scale
    // with the frequency.
    EXPECT_NEAR(measure(*tone, SoundParams{1, 1.5f, 0, 0}).frequency, 660.0, 7.0);
    EXPECT_NEAR(measure(*tone, SoundParams{1, 0.5f, 0, 0}).frequency, 220.0, 3.0);

    const double open = measure(*high, SoundParams{}).level;
    const double filtered = measure(*high, SoundParams{1, 1, 500.0f, 0}).level;
    ASSERT_GT(open, 0.1);
    // A 500 Hz cutoff on a 3 kHz tone must cut the level by more than 12 dB. A cutoff of 0 must
    // stay within 5 percent of the unfiltered level.
    EXPECT_LT(20.0 * std::log10(filtered / open), -12.0);
    EXPECT_NEAR(measure(*high, SoundParams{1, 1, 0.0f, 0}).level, open, open * 0.05);
}

// A slowed-down play longer than one silent block runs on through the repeats without a gap, and ends.
TEST_F(AudioTest, LongSlowedPlaySoundsThroughoutAndEnds) {
    const auto tone = audio->loadSound({fixture("slow.wav", 1.5, 440.0)});
    ASSERT_TRUE(tone);
    audio->setEffectsGain(1.0f);
    OutputCapture capture(48000);
    ASSERT_TRUE(audio->playSound(*tone, 0, SoundParams{1, 0.5f, 0, 0}));  // three seconds at 220 Hz
    SDL_Delay(1000);  // the capture spans the first repeat at 1.5 s
    capture.arm();
    ASSERT_TRUE(waitFor([&] { return capture.full(); }));
    const std::vector<float> samples = capture.take();
    EXPECT_NEAR(measuredFrequency(samples, 48000), 220.0, 3.0);
    // No silent stretch: every 10 ms window carries the tone.
    for (std::size_t start = 0; start + 480 <= samples.size(); start += 480) {
        // 480 samples are 10 ms at 48 kHz.
        const std::vector<float> window(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                        samples.begin() + static_cast<std::ptrdiff_t>(start + 480));
        ASSERT_GT(rms(window, 0), 0.1) << "window at " << start;
    }
    // Once the three-second play ends, its voice must be freed.
    EXPECT_TRUE(waitFor([&] { return audio->activeSoundCount() == 0; }));
}

TEST_F(AudioTest, MusicGainIsClamped) {
    // The music gain clamps to 0–1 and sets the mixer's music volume out of 128, so 0.5 gives 64.
    audio->setMusicGain(2.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    audio->setMusicGain(-1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->setMusicGain(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

} // namespace
