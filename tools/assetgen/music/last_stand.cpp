// Battle, the last stand: C minor at 150, everything at once: a choir, full brass, racing strings, timpani.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

// kChoirPad sustains the chords as the pad while kChoir sings the themes, so the two need separate
// channels.
enum Channel { kStrings, kBrass, kTrumpets, kTrombones, kChoirPad, kTimpani, kBasses, kHorns, kChoir };

constexpr const char* kThemeA = "c5q. d5e eb5q g5q | ab5q. g5e ab5q eb5q | f5q. g5e ab5q c6q | b5h. g5q |"
                                "c6q. bb5e g5q eb5q | eb5q. f5e eb5q c5q | d5q. eb5e f5q bb5q | b4h d5q g5q";
// Theme B in mostly half and whole notes, eight bars; the literal split falls after a bar line.
constexpr const char* kThemeB = "c5h eb5h | bb5h g5h | f5h d5q f5q | eb5w | eb5h ab5h | g5h bb5h | ab5h. g5e f5e |"
                                "d5h b4h";
// Bridge tune for horns and trombones in unison, eight bars, one octave below the themes.
constexpr const char* kBridge = "f3h ab3h | c4h. ab3q | g3h eb3h | c3h g3h | ab3h c4h | bb3h d4h | b3h. d4q | g3w";

constexpr const char* kChordsA = "Cm Ab Fm G Cm Ab Bb G";
constexpr const char* kChordsB = "Ab Eb Bb Cm Ab Eb Fm G";

} // namespace

Score lastStand() {
    Score score;
    score.file = "07 - Battle [Last Stand].mp3";
    score.tempo = 150.0;
    score.instruments = {
        {kStrings, 48, 122, 46, 40, 0},
        {kBrass, 61, 108, 64, 55, 0},
        {kTrumpets, 56, 116, 56, 55, 0},
        {kTrombones, 57, 96, 84, 50, 0},
        {kChoirPad, 52, 92, 64, 80, 20},
        {kTimpani, 47, 114, 64, 55, 0},
        {kBasses, 42, 112, 56, 35, 0},
        {kHorns, 60, 106, 76, 60, 0},
        {kChoir, 52, 108, 60, 75, 10},
        {kDrumChannel, 0, 108, 64, 45, 0},
    };
    Style style;
    style.pad = {kChoirPad, 4, 53, 74, 66};
    style.pad2 = {kTrombones, 3, 46, 62, 72};
    // Sixteen quarter-beat steps, mostly the lowest voice, with voice 1 on steps 4 and 12 and
    // voice 2 on steps 8 and 16.
    style.ostinato = {kStrings, "0001000200010002", 0.25, 48, 67, 3, 88, 0.7};
    // The root on seven eighths and its octave on the eighth, driving at half-beat steps.
    style.bass = {kBasses, "rrrrrrro", 0.5, 36, 47, 1, 92, 0.8};
    // Range 41 to 53 sits above the other battle tracks' 38 to 50, so roots fall between 41 and
    // 52. The closing "rrrr" gives four strokes leading into the next bar.
    style.timpani = {kTimpani, "r..r..r.r...rrrr", 0.25, 41, 53, 1, 86, 0.9};
    // Groove 1 drives the themes, groove 2 the second theme and bridge. Key 57 strikes only on
    // each bar's first step of groove 2.
    style.grooves = {
        {0.25, {{36, "X.......X......."}, {41, "....x.......x.x."}}},
        {0.25, {{36, "X..X..X.X..X..X."}, {38, "....X.......X..."}, {41, "..x....x..x....x"}, {51, "o.o.o.o.o.o.o.o."}}},
        {0.25, {{36, "X.......X..X...."}, {38, "........X......."}, {41, "X..x..x.X..x..x."}, {57, "X..............."}}},
    };
    style.fill = {0.25, {{38, "x.x.x.x.xxxxXXXX"}, {41, "X...X...X...X..."}, {45, "..x...x...x...x."}}};

    const unsigned drive = kWithOstinato | kWithBass | kWithTimpani | kWithDrums;
    // The intro and bridge omit kWithBass, so the basses play only from the first theme on.
    // Dynamics lift the final statement's brass from 108 to 114. The piece totals 60 bars.
    arrange(score, style,
        {
            {8, "Cm Cm Ab Ab Fm Fm G G", {}, kWithOstinato | kWithTimpani | kWithDrums | kWithPad | kWithCrash | kWithFill,
                0, -8},
            {8, kChordsA, {{kBrass, kThemeA, 100, -12}}, drive | kWithPad | kWithCrash, 1, 0},
            {8, kChordsB, {{kChoir, kThemeB, 100, -12}, {kHorns, kThemeB, 88, -12}}, drive | kWithPad2 | kWithCrash, 2, 0},
            {8, kChordsA, {{kBrass, kThemeA, 104, -12}, {kTrumpets, kThemeA, 96}}, drive | kWithPad | kWithPad2 | kWithFill,
                1, 4},
            {8, kChordsB, {{kChoir, kThemeB, 104, -12}, {kTrumpets, kThemeB, 94}}, drive | kWithPad2 | kWithFill, 1, 4},
            {8, "Fm Fm Cm Cm Ab Bb G G", {{kHorns, kBridge, 104}, {kTrombones, kBridge, 96}},
                kWithOstinato | kWithTimpani | kWithDrums | kWithPad | kWithCrash | kWithFill, 2, 0},
            {8, kChordsA, {{kBrass, kThemeA, 108, -12}, {kTrumpets, kThemeA, 100}, {kChoir, kThemeA, 96, -12}},
                drive | kWithPad2 | kWithCrash, 1, 6},
            {4, "Ab Fm G G", {}, drive | kWithPad | kWithFill, 2, 2},
        });
    return score;
}

} // namespace assetgen::music
