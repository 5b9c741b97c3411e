// Battle: a G minor march at 116, trumpets in dotted rhythms over tubas and a snare that never rests.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

// Channel numbers for instruments, Style parts and Lines. The strings are both the ostinato and a
// tune instrument.
enum Channel { kTrumpets, kTrombones, kTuba, kTremolo, kPiccolo, kTimpani, kHorns, kStrings };

// March theme in dotted rhythms, eight bars; the first literal's trailing "|" keeps the bar line
// between the joined literals.
constexpr const char* kThemeA = "g4q. g4e bb4q. a4e | g4q d5q d5h | eb5q. d5e eb5q bb4q | a4q. bb4e c5h |"
                                "d5q. c5e bb4q a4q | g4q. f4e eb4q g4q | a4q. bb4e a4q f#4q | d4h. rq";
constexpr const char* kThemeB = "f5h d5q bb4q | c5h. a4q | bb4q. c5e d5q g5q | g5h. eb5q |"
                                "d5q. eb5e f5q bb5q | a5h f5q c5q | eb5q d5q c5q g4q | f#4h a4h";
constexpr const char* kBridge = "g5q. f5e eb5q bb4q | g5h eb5h | f5q. eb5e d5q bb4q | f5h d5h |"
                                "eb5q. d5e c5q g4q | eb5h c5h | d5q. c5e a4q f#4q | a4h d5h";

constexpr const char* kChordsA = "Gm Gm Eb F Gm Cm D D";
constexpr const char* kChordsB = "Bb F Gm Eb Bb F Cm D";

} // namespace

Score ironMarch() {
    Score score;
    score.file = "05 - Battle 04.mp3";
    score.tempo = 116.0;
    score.instruments = {
        {kTrumpets, 56, 108, 60, 55, 0},
        {kTrombones, 57, 96, 84, 50, 0},
        {kTuba, 58, 110, 64, 35, 0},
        {kTremolo, 44, 82, 40, 65, 10},
        {kPiccolo, 72, 86, 88, 60, 0},
        {kTimpani, 47, 108, 64, 55, 0},
        {kHorns, 60, 106, 74, 60, 0},
        {kStrings, 48, 118, 50, 45, 0},
        {kDrumChannel, 0, 104, 64, 40, 0},
    };
    Style style;
    style.pad = {kTremolo, 4, 55, 74, 62};
    style.pad2 = {kTrombones, 3, 46, 62, 70};
    // Eighth-note steps alternate a chord note with a rest. Digits 0 to 2 match the three voices,
    // and the gate of 0.55 keeps the strokes short.
    style.ostinato = {kStrings, "0.1.0.2.", 0.5, 55, 72, 3, 84, 0.55};
    // Root and fifth on alternate eighths, lower than the other styles' bass: range 31 to 43 puts
    // the root between 31 and 42.
    style.bass = {kTuba, "r.f.r.f.", 0.5, 31, 43, 1, 88, 0.7};
    style.timpani = {kTimpani, "r.......r...f.f.", 0.25, 38, 50, 1, 84, 0.9};
    // Groove 1 is groove 0 plus lanes for keys 49 and 42. Groove 2 keeps the snare mostly soft and
    // suits the bridge, which selects it.
    style.grooves = {
        {0.25, {{38, "x.gxx.g.x.gxX.x."}, {36, "X.......X......."}}},
        {0.25, {{38, "x.gxx.g.x.gxX.x."}, {36, "X.......X......."}, {49, "........o......."}, {42, "..o...o...o...o."}}},
        {0.25, {{38, "o...o.g.o...o.gg"}, {36, "X.......o......."}}},
    };
    // Twelve even snare strokes and four accented ones fill the last bar of each kWithFill
    // section.
    style.fill = {0.25, {{38, "xxxxxxxxxxxxXXXX"}, {36, "X.......X...X..."}}};

    const unsigned band = kWithOstinato | kWithBass | kWithDrums | kWithTimpani;
    // The fourth section leaves out kWithOstinato because the strings carry theme B there. Piccolo
    // lines use transpose 12 to sound an octave above the trumpets. The piece totals 56 bars.
    arrange(score, style,
        {
            {4, "Gm Gm Cm D", {}, kWithBass | kWithDrums | kWithTimpani | kWithCrash, 0, -6},
            {8, kChordsA, {{kTrumpets, kThemeA, 100}}, band | kWithPad | kWithCrash, 1, 0},
            {8, kChordsB, {{kHorns, kThemeB, 98, -12}}, band | kWithPad | kWithCrash, 0, 0},
            {8, kChordsB, {{kHorns, kThemeB, 100, -12}, {kTrumpets, kThemeB, 92, -12}, {kStrings, kThemeB, 84}},
                kWithBass | kWithDrums | kWithTimpani | kWithPad | kWithPad2 | kWithFill, 1, 4},
            {8, kChordsA, {{kTrumpets, kThemeA, 102}, {kPiccolo, kThemeA, 90, 12}}, band | kWithPad | kWithPad2 | kWithFill,
                1, 4},
            {8, "Eb Eb Bb Bb Cm Cm D D", {{kPiccolo, kBridge, 96}}, band | kWithPad | kWithCrash | kWithFill, 2, -4},
            {8, kChordsA, {{kTrumpets, kThemeA, 106}, {kHorns, kThemeA, 98, -12}, {kPiccolo, kThemeA, 92, 12}},
                band | kWithPad | kWithPad2 | kWithCrash, 1, 6},
            {4, "Eb Cm D D", {}, band | kWithPad2 | kWithFill, 1, 2},
        });
    return score;
}

} // namespace assetgen::music
