#include "tools/assetgen/music/synth_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace assetgen::music {

namespace {

constexpr double kTailSeconds = 4.0;
constexpr float kPeakLimit = 0.891f;    // -1 dBFS
constexpr float kTargetRms = 0.13f;     // about -17.7 dBFS, the common loudness of every track
constexpr std::size_t kBlock = 64;

struct Event {
    std::size_t frame;
    int order; // note-offs before note-ons at the same frame, so a repeated key re-strikes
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

std::vector<Event> eventsOf(const Score& score) {
    const double framesPerBeat = 60.0 / score.tempo * kSampleRate;
    std::vector<Event> events;
    events.reserve(score.notes.size() * 2);
    for (const Note& note : score.notes) {
        const auto on = static_cast<std::size_t>(std::llround(note.beat * framesPerBeat));
        const auto off = static_cast<std::size_t>(std::llround((note.beat + note.length) * framesPerBeat));
        events.push_back({on, 1, note.channel, note.key, note.velocity});
        events.push_back({std::max(off, on + 1), 0, note.channel, note.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    return events;
}

void level(StereoAudio& audio) {
    double sum = 0.0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < audio.left.size(); ++i) {
        sum += static_cast<double>(audio.left[i]) * audio.left[i] + static_cast<double>(audio.right[i]) * audio.right[i];
        peak = std::max({peak, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    }
    const double rms = std::sqrt(sum / std::max<std::size_t>(1, audio.left.size() * 2));
    if (rms <= 0.0 || peak <= 0.0f) {
        return;
    }
    const float gain = std::min(static_cast<float>(kTargetRms / rms), kPeakLimit / peak);
    for (std::size_t i = 0; i < audio.left.size(); ++i) {
        audio.left[i] *= gain;
        audio.right[i] *= gain;
    }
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
    level(audio);
    return audio;
}

} // namespace assetgen::music
