#include "tools/assetgen/music/synth_render.h"

#include "tools/assetgen/audio/listening.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace assetgen::music {

namespace {

constexpr double kTailSeconds = 4.0;
constexpr double kPeakCeilingDb = -1.6; // the MP3 encoder's ringing adds a little; the file stays below -1 dBTP
// What the MP3 encoding takes off the integrated loudness (measured on every track: 0.4 LU); the files are
// checked after decoding by the audio tests.
constexpr double kEncoderAllowance = 0.4;
// Sample peaks this far below the ceiling leave the true peak below it too.
constexpr double kClearOfCeiling = 2.0;
constexpr std::size_t kBlock = 64;
constexpr int kExpression = 11;

struct Event {
    std::size_t frame;
    int order; // note-offs before note-ons at the same frame, so a repeated key re-strikes; 2 a controller
    int channel;
    int key;
    int velocity;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

std::size_t frameAt(const Score& score, double beat) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, score.secondsAt(beat)) * kSampleRate));
}

std::vector<Event> eventsOf(const Score& score) {
    std::vector<Event> events;
    events.reserve(score.notes.size() * 2);
    for (const Note& note : score.notes) {
        const std::size_t on = frameAt(score, note.beat);
        const std::size_t off = frameAt(score, note.beat + note.length);
        events.push_back({on, 1, note.channel, note.key, note.velocity});
        events.push_back({std::max(off, on + 1), 0, note.channel, note.key, 0});
    }
    // The swells: every channel's expression, followed in steps of an eighth of a beat.
    for (std::size_t i = 0; i + 1 < score.swells.size(); ++i) {
        const Swell& from = score.swells[i];
        const Swell& to = score.swells[i + 1];
        int last = -1;
        for (double beat = from.beat; beat < to.beat - 1e-9; beat += 0.125) {
            const double along = (beat - from.beat) / (to.beat - from.beat);
            const int level = static_cast<int>(std::lround(from.level + (to.level - from.level) * along));
            if (level != last) {
                for (const Instrument& instrument : score.instruments) {
                    events.push_back({frameAt(score, beat), 2, instrument.channel, kExpression, level});
                }
                last = level;
            }
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    return events;
}

// A second-order high-pass at 20 Hz (RBJ, Q 0.707).
class Biquad {
public:
    Biquad() {
        const double w = 2.0 * M_PI * 20.0 / kSampleRate;
        const double alpha = std::sin(w) / (2.0 * 0.7071);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        b0_ = (1.0 + c) * 0.5 / a0;
        b1_ = -(1.0 + c) / a0;
        b2_ = b0_;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// DC and sub-sonic rumble out: two passes of a 20 Hz high-pass. A looping piece is filtered as it plays, round
// and round: the filter runs over it once to settle, so its start continues its end.
void removeRumble(assetgen::audio::Audio& audio, bool loops) {
    for (std::vector<float>& channel : audio.channels) {
        Biquad first;
        Biquad second;
        if (loops) {
            for (float s : channel) {
                second.process(first.process(s));
            }
        }
        for (float& s : channel) {
            s = second.process(first.process(s));
        }
    }
}

// Levels the piece to its integrated loudness target with the true peak at most kPeakCeilingDb, leaving room for
// the encoder. False when the piece has no target or cannot be measured.
bool level(StereoAudio& stereo, const Score& score) {
    using namespace assetgen::audio;
    const MusicTrack* track = trackFor(score.file);
    if (track == nullptr) {
        return false;
    }
    Audio audio{{std::move(stereo.left), std::move(stereo.right)}};
    removeRumble(audio, score.loops);
    const Audio original = audio;
    const MeterOptions integratedOnly{false, 0.4, false};
    const double target = track->integrated + kEncoderAllowance;
    const auto natural = measureLoudness(original, integratedOnly);
    if (!natural) {
        return false;
    }
    // Loudness follows the gain exactly unless the limiter has to step in; then once more from where it landed.
    float gain = static_cast<float>(std::pow(10.0, (target - natural->integrated) / 20.0));
    // Far below the ceiling at sample level the oversampled peak cannot reach it: the gain alone does.
    const bool nearCeiling = natural->samplePeak + decibels(gain) > kPeakCeilingDb - kClearOfCeiling;
    if (!nearCeiling) {
        for (std::vector<float>& channel : audio.channels) {
            for (float& s : channel) {
                s *= gain;
            }
        }
    }
    for (int attempt = 0; attempt < 3 && nearCeiling; ++attempt) {
        audio = original;
        const auto loudness = applyGainWithinPeak(audio, gain, kPeakCeilingDb, 0.08f, integratedOnly);
        if (!loudness) {
            return false;
        }
        if (std::fabs(loudness->integrated - target) < 0.05) {
            break;
        }
        gain *= static_cast<float>(std::pow(10.0, (target - loudness->integrated) / 20.0));
    }
    stereo.left = std::move(audio.channels[0]);
    stereo.right = std::move(audio.channels[1]);
    return true;
}

} // namespace

std::optional<StereoAudio> renderScore(const Score& score, const std::string& soundFont, std::string& error) {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.3);
    fluid_settings_setint(settings.get(), "synth.polyphony", 512);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.7);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.8);
    // Only the presets a piece uses are read from the large SoundFont.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        error = "unable to create the synthesiser";
        return std::nullopt;
    }
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        error = "unable to load the SoundFont '" + soundFont + "'";
        return std::nullopt;
    }
    for (const Instrument& instrument : score.instruments) {
        if (instrument.channel != kDrumChannel) {
            fluid_synth_program_change(synth.get(), instrument.channel, instrument.program);
        }
        fluid_synth_cc(synth.get(), instrument.channel, 7, instrument.volume);
        fluid_synth_cc(synth.get(), instrument.channel, 10, instrument.pan);
        fluid_synth_cc(synth.get(), instrument.channel, 91, instrument.reverb);
        fluid_synth_cc(synth.get(), instrument.channel, 93, instrument.chorus);
    }

    const auto length = static_cast<std::size_t>(std::llround(score.lengthSeconds() * kSampleRate));
    const std::size_t total = length + static_cast<std::size_t>(kTailSeconds * kSampleRate);
    StereoAudio audio;
    audio.left.assign(total, 0.0f);
    audio.right.assign(total, 0.0f);
    const std::vector<Event> events = eventsOf(score);
    std::size_t next = 0;
    std::size_t frame = 0;
    while (frame < total) {
        while (next < events.size() && events[next].frame <= frame) {
            const Event& e = events[next++];
            if (e.order == 0) {
                fluid_synth_noteoff(synth.get(), e.channel, e.key);
            } else if (e.order == 2) {
                fluid_synth_cc(synth.get(), e.channel, e.key, e.velocity);
            } else {
                fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
            }
        }
        std::size_t count = std::min(kBlock, total - frame);
        if (next < events.size()) {
            count = std::min(count, events[next].frame - frame);
        }
        fluid_synth_write_float(synth.get(), static_cast<int>(count), audio.left.data(), static_cast<int>(frame), 1,
            audio.right.data(), static_cast<int>(frame), 1);
        frame += count;
    }

    if (score.loops) {
        // What rings on after the last bar belongs to the first bars when the piece comes round again.
        for (std::size_t i = 0; i + length < total; ++i) {
            audio.left[i] += audio.left[length + i];
            audio.right[i] += audio.right[length + i];
        }
        audio.left.resize(length);
        audio.right.resize(length);
    } else {
        const std::size_t fade = static_cast<std::size_t>(0.5 * kSampleRate);
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            audio.left[total - 1 - i] *= g;
            audio.right[total - 1 - i] *= g;
        }
    }
    if (!level(audio, score)) {
        error = "unable to level the piece to its loudness";
        return std::nullopt;
    }
    return audio;
}

} // namespace assetgen::music
