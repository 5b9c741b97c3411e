#pragma once

// The compact text in which the tunes and progressions are written.
//
// A melody is a list of tokens, each a pitch and a duration: "d5q." is the D above middle C for a dotted
// quarter; "f#4e", "bb3h", "rq" (a rest). Duration letters add up: w 4, h 2, q 1, e 1/2, s 1/4, t 1/3 (a
// triplet eighth), so "tt" is two thirds and "hq" three beats; a trailing "." adds half. A token without
// letters keeps the previous duration. "|" is a bar line, ignored, for the reader.
//
// A progression is a list of chord symbols, one per bar unless given a length in beats: "Dm Bb C:2 A7:2".
// Qualities: "" major, "m" minor, "7", "m7", "maj7", "dim", "sus4", "5" (open fifth).
#include "tools/assetgen/music/score.h"

#include <optional>
#include <string_view>
#include <vector>

namespace assetgen::music {

struct Chord {
    int root = 0;               // pitch class, 0 = C
    std::vector<int> intervals; // semitones above the root, root included (0)
};

struct ChordSpan {
    double beat = 0.0;
    double length = 4.0;
    Chord chord;
};

// MIDI key of a pitch name such as "c4" (60), "f#3", "bb5"; nothing for bad text.
std::optional<int> keyOf(std::string_view name);

// Appends the melody's notes from `startBeat` on `channel`, each sounding for `legato` of its written length,
// and returns the beat after its last token. A bad token is added to the score's problems.
double addMelody(Score& score, int channel, double startBeat, std::string_view melody, int velocity,
    int transpose = 0, double legato = 0.92);

// Chord spans from `startBeat`; each chord lasts a bar of `beatsPerBar` unless it says otherwise. A bad
// symbol is added to the score's problems.
std::vector<ChordSpan> parseChords(Score& score, std::string_view progression, double startBeat);

} // namespace assetgen::music
