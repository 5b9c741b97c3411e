#pragma once

// Arranging a piece from sections: each section names its chords, its tunes, and which accompaniment layers
// of the piece's style play under them (pads, an ostinato, a bass line, timpani, drums).
#include "tools/assetgen/music/score.h"

#include <string>
#include <string_view>
#include <vector>

namespace assetgen::music {

enum Layer : unsigned {
    kWithPad = 1u << 0,
    kWithPad2 = 1u << 1,
    kWithOstinato = 1u << 2,
    kWithBass = 1u << 3,
    kWithTimpani = 1u << 4,
    kWithDrums = 1u << 5,
    kWithFill = 1u << 6,     // the section's last bar plays the style's drum fill instead of the groove
    kWithCrash = 1u << 7,    // a cymbal crash on the section's first beat
    kWithArpeggio = 1u << 8,
};

// A tune on one channel, starting with its section.
struct Line {
    int channel = 0;
    std::string_view melody;
    int velocity = 90;
    int transpose = 0;
    double legato = 0.92;
};

// Sustained chords, voice-led from chord to chord; common tones are held across the change.
struct PadPart {
    int channel = -1;
    int voices = 4;
    int low = 55;
    int high = 76;
    int velocity = 70;
};

// A rhythmic figure over the chords, one character per step, repeating along the section:
// '0'..'9' the chord's voiced notes from the bottom, 'r' the root (in [low, low + 11]), 'f' its fifth, 'o' its
// octave, '-' holds the previous note a step longer, '.' a rest.
struct PatternPart {
    int channel = -1;
    std::string pattern;
    double step = 0.5;
    int low = 48;
    int high = 72;
    int voices = 3;
    int velocity = 80;
    double gate = 0.85;
};

// Drum lanes on channel 10, one character per step: 'X' accent, 'x' normal, 'o' soft, 'g' ghost, '.' rest.
struct DrumLane {
    int key = 36;
    std::string pattern;
};

struct Groove {
    double step = 0.25;
    std::vector<DrumLane> lanes;
};

struct Style {
    PadPart pad;
    PadPart pad2;
    PatternPart ostinato;
    PatternPart bass;
    PatternPart timpani;
    PatternPart arpeggio;
    std::vector<Groove> grooves;
    Groove fill;
    int crashKey = 49;
};

struct Section {
    int bars = 8;
    std::string_view chords;
    std::vector<Line> lines;
    unsigned layers = 0;
    int groove = 0;
    int dynamics = 0; // added to every velocity of the section
};

// Writes the sections one after another into the score and sets its length in bars. Mistakes (a tune longer
// than its section, chords that do not fill it) go to the score's problems. A looping score takes a breath
// before it comes round: every note ends half a beat before the end (drums a quarter), so the loop begins on
// the ring of the last chord rather than in the middle of it, and the very first sample is near silence.
// Every note is played a little off the grid (a hundredth of a beat or so, drums half that) and each
// section swells and eases back (the score's swells).
void arrange(Score& score, const Style& style, const std::vector<Section>& sections);

// The piece's form: each section's bars and a letter for its chords, "4A 8B 8B 8C": the same letter is the same
// progression again.
std::string formOf(const Score& score);

} // namespace assetgen::music
