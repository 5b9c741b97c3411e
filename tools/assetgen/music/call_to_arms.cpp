// Battle: D minor at 132, a horn call over driving strings, then the trumpets take it.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

// Channel numbers for the instruments, the Style parts and each Line; kDrumChannel is listed
// separately in the instruments.
enum Channel { kStrings, kHorns, kTrumpet, kTrombones, kCellos, kTimpani, kPad, kViolins };

// Eight bars of four beats; the split between literals falls on a bar line, which the trailing "|"
// keeps.
constexpr const char* kThemeA = "d4q. a4e a4h | bb4q a4e g4e f4q d4q | e4q. f4e g4q c5q | a4w |"
                                "d5q. c5e a4q f4q | d5q. c5e bb4q f4q | bb4q a4e g4e d5q bb4q | a4h. c#5q";
constexpr const char* kThemeB = "f5q. g5e a5q f5q | c5h. g4q | a4q d5q f5q e5q | d5h bb4h |"
                                "c5q. f5e f5q a5q | g5h e5q c5q | d5q bb4q g4q bb4q | a4h c#5q e5q";
// Trombone tune for the bridge section, eight bars in a low register, sitting under the chords "Gm
// Gm Dm Dm Bb C A A".
constexpr const char* kBridge = "g3h. a3q | bb3h d4h | a3w | f3h a3h | bb3h. c4q | e4h g4h | e4h c#4h | a3w";

// High strings over the last statement of the theme.
constexpr const char* kDescant = "f5w | f5h d5h | e5h g5h | f5w | a5w | f5h d5h | d5h bb4h | c#5h e5h";

constexpr const char* kChordsA = "Dm Bb C Dm Dm Bb Gm A";
constexpr const char* kChordsB = "F C Dm Bb F C Gm A";

} // namespace

Score callToArms() {
    Score score;
    score.file = "02 - Battle 01.mp3";
    score.tempo = 132.0;
    score.instruments = {
        {kStrings, 48, 120, 58, 40, 0},
        {kHorns, 60, 110, 72, 60, 0},
        {kTrumpet, 56, 118, 56, 55, 0},
        {kTrombones, 57, 92, 80, 50, 0},
        {kCellos, 42, 105, 50, 35, 0},
        {kTimpani, 47, 110, 64, 55, 0},
        {kPad, 49, 80, 70, 70, 20},
        {kViolins, 48, 96, 40, 65, 10},
        {kDrumChannel, 0, 100, 64, 40, 0},
    };
    Style style;
    style.pad = {kPad, 4, 50, 74, 60};
    style.pad2 = {kTrombones, 3, 45, 62, 66};
    // Sixteen quarter-beat steps make one four-beat figure. Digits 0 to 2 stay within the three
    // voices, and the gate of 0.7 is shorter than the default 0.85.
    style.ostinato = {kStrings, "0010020000100210", 0.25, 50, 69, 3, 86, 0.7};
    // The 'o' on the last eighth jumps to the root's octave before the figure repeats.
    style.bass = {kCellos, "r-rrr-ro", 0.5, 38, 50, 1, 78, 0.8};
    // Root strokes on steps 1, 7 and 9 and the fifth on step 13. The range 38 to 50 puts the root
    // between 38 and 49.
    style.timpani = {kTimpani, "r.....r.r...f...", 0.25, 38, 50, 1, 84, 0.9};
    // Chosen by each Section's groove field. Groove 0 is sparse, 1 is the main beat, and 2 leads
    // with toms for the bridge. Every lane is 16 quarter-beat steps, one bar.
    style.grooves = {
        {0.25, {{36, "X.......x......."}, {38, "....o.......o.o."}}},
        {0.25, {{36, "X.....x.X.....x."}, {38, "....X.......X..."}, {40, "..g....g..g....g"},
                   {45, "..........o..o.."}}},
        {0.25, {{41, "X..x..x.X..x..x."}, {45, "...o.....o...o.."}, {36, "X.......X......."},
                   {38, "....x.......x..."}}},
    };
    // Played in place of the groove in the last bar of each section marked kWithFill.
    style.fill = {0.25, {{38, "o.o.o.o.x.x.xxXX"}, {41, "X...........X.X."}, {36, "X.......X......."}}};

    const unsigned drive = kWithOstinato | kWithBass | kWithTimpani | kWithDrums;
    // A horn Line with transpose -12 doubles the trumpet an octave down. Dynamics add to every
    // velocity, so in the closing statement the trumpet's 104 plays at 110. The piece totals 56
    // bars.
    arrange(score, style,
        {
            {4, "Dm Dm Bb A", {}, drive | kWithCrash, 0, -10},
            {8, kChordsA, {{kHorns, kThemeA, 96}}, drive | kWithPad | kWithCrash, 1, 0},
            {8, kChordsA, {{kTrumpet, kThemeA, 98}, {kHorns, kThemeA, 88, -12}}, drive | kWithPad | kWithPad2 | kWithFill, 1, 4},
            {8, kChordsB, {{kHorns, kThemeB, 96}}, drive | kWithPad | kWithCrash, 1, 0},
            {8, kChordsB, {{kTrumpet, kThemeB, 100}, {kHorns, kThemeB, 90, -12}}, drive | kWithPad | kWithPad2 | kWithFill, 1, 4},
            {8, "Gm Gm Dm Dm Bb C A A", {{kTrombones, kBridge, 100}}, drive | kWithPad | kWithCrash | kWithFill, 2, 0},
            {8, kChordsA, {{kTrumpet, kThemeA, 104}, {kHorns, kThemeA, 96, -12}, {kViolins, kDescant, 84}},
                drive | kWithPad | kWithPad2 | kWithCrash, 1, 6},
            {4, "Bb C A A", {}, drive | kWithPad2 | kWithFill, 2, 2},
        });
    return score;
}

} // namespace assetgen::music
