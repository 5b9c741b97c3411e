#pragma once

// A piece of music as note events for a General MIDI synthesiser. Time is counted in beats from the start.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen::music {

inline constexpr int kDrumChannel = 9; // channel 10 of General MIDI

struct Note {
    double beat = 0.0;
    double length = 1.0;
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

// One channel's instrument and its mixer settings (controller values 0..127).
struct Instrument {
    int channel = 0;
    int program = 0; // General MIDI program, 0-based
    int volume = 100;
    int pan = 64;
    int reverb = 50;
    int chorus = 0;
};

// A point of the expression curve (controller 11) that every channel follows: the swells of the phrases.
// Between points the level moves in a straight line.
struct Swell {
    double beat = 0.0;
    int level = 127;
};

// Where a section of the piece begins, how long it is and on which chords it stands.
struct SectionMark {
    double beat = 0.0;
    int bars = 0;
    std::string chords;
};

struct Score {
    std::string file;
    double tempo = 120.0; // beats per minute
    int beatsPerBar = 4;
    int bars = 0;
    // A looping piece ends exactly after `bars`; its release and reverb tail are folded onto its start so the
    // end flows back into the beginning. A piece that does not loop keeps its tail and rings out.
    bool loops = true;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    std::vector<Swell> swells;
    std::vector<SectionMark> sections;
    // The ending slows: over the last `slowingBeats` the tempo falls steadily to `slowingTo` times itself.
    double slowingBeats = 0.0;
    double slowingTo = 1.0;
    // Mistakes found while writing the piece (a bad note name, a bar that does not add up); a piece with
    // problems is not rendered.
    std::vector<std::string> problems;

    double lengthBeats() const { return static_cast<double>(bars) * beatsPerBar; }
    // Seconds from the start to `beat`, the slowing of the ending included.
    double secondsAt(double beat) const {
        const double steady = lengthBeats() - slowingBeats;
        if (slowingBeats <= 0.0 || beat <= steady) {
            return beat * 60.0 / tempo;
        }
        // The tempo falls linearly with the beat: t = 60/T * integral of 1 / (1 - k x) dx.
        const double k = (1.0 - slowingTo) / slowingBeats;
        const double x = std::min(beat, lengthBeats()) - steady;
        const double slowed = k > 0.0 ? -std::log(1.0 - k * x) / k : x;
        return (steady + slowed + std::max(0.0, beat - lengthBeats()) / slowingTo) * 60.0 / tempo;
    }
    double lengthSeconds() const { return secondsAt(lengthBeats()); }
};

} // namespace assetgen::music
