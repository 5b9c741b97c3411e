#pragma once

// A piece of music as note events for a General MIDI synthesiser. Time is counted in beats from the start.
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
    // Mistakes found while writing the piece (a bad note name, a bar that does not add up); a piece with
    // problems is not rendered.
    std::vector<std::string> problems;

    double lengthBeats() const { return static_cast<double>(bars) * beatsPerBar; }
    double lengthSeconds() const { return lengthBeats() * 60.0 / tempo; }
};

} // namespace assetgen::music
