// The menus: a calm D major theme at 72, a flute over harp and slow strings, a horn answering, no drums.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

// Channel numbers shared by the instruments list, the Style parts and every Line, so renaming or
// reordering these moves each part that uses them.
enum Channel { kHarp, kFlute, kHorn, kStrings, kCellos, kTimpani, kOboe, kChoir };

// Eight four-beat bars; the first literal ends with a bar line because adjacent literals join with
// nothing between them.
constexpr const char* kThemeA = "f#5h. e5e d5e | d5q. c#5e b4h | b4q d5q g5q f#5q | e5w |"
                                "f#5q. g5e a5h | b5q. a5e f#5h | g5q f#5q e5q d5q | c#5h. a4q";
constexpr const char* kThemeB = "d4h g4q b4q | a4h. f#4q | g4q. a4e b4q e5q | d5q. c#5e b4h |"
                                "b4q. a4e g4q d5q | d5h a4h | b4q a4q g4q e4q | a4h. c#5q";
constexpr const char* kCounter = "a3w | b3h d4h | d4w | c#4h e4h | d4w | d4h f#4h | e4h g4h | e4h c#4h";

// One chord per bar, eight for the eight-bar sections, since chords that do not fill a section are
// reported among the score's problems.
constexpr const char* kChordsA = "D Bm G A D Bm Em A";
constexpr const char* kChordsB = "G D Em Bm G D Em A";

} // namespace

Score briefingTheme() {
    Score score;
    score.file = "01 - Briefing.mp3";
    score.tempo = 72.0;
    score.instruments = {
        {kHarp, 46, 100, 50, 70, 10},
        {kFlute, 73, 96, 74, 70, 10},
        {kHorn, 60, 92, 56, 75, 0},
        {kStrings, 49, 86, 64, 80, 30},
        {kCellos, 42, 88, 54, 60, 0},
        {kTimpani, 47, 80, 64, 70, 0},
        {kOboe, 68, 92, 80, 70, 0},
        {kChoir, 53, 70, 64, 90, 30},
        {kDrumChannel, 0, 0, 64, 0, 0},
    };
    Style style;
    style.pad = {kStrings, 4, 50, 72, 56};
    style.pad2 = {kChoir, 3, 55, 72, 46};
    // Eight half-beat steps make one four-beat figure, and its digits 0 to 3 pick among the four
    // voices asked for.
    style.arpeggio = {kHarp, "01232123", 0.5, 50, 76, 4, 64, 1.6};
    // Root held four steps, then the fifth held four; with low at 38 the root lands between 38 and
    // 49.
    style.bass = {kCellos, "r---f---", 0.5, 38, 50, 1, 62, 0.95};
    style.timpani = {kTimpani, "r...............", 0.25, 38, 50, 1, 52, 0.9};

    const unsigned calm = kWithArpeggio | kWithPad | kWithBass;
    // Fields run bars, chords, lines, layers, groove, dynamics. No section asks for drums, so
    // groove stays 0. The intro's -10 lowers every velocity there by ten, and the piece totals 36
    // bars.
    arrange(score, style,
        {
            {2, "D G:2 A:2", {}, kWithArpeggio | kWithPad, 0, -10},
            {8, kChordsA, {{kFlute, kThemeA, 84}}, calm, 0, 0},
            {8, kChordsB, {{kHorn, kThemeB, 80}}, calm | kWithPad2 | kWithTimpani, 0, 0},
            {8, kChordsB, {{kOboe, kThemeB, 78}}, calm | kWithTimpani, 0, -4},
            {8, kChordsA, {{kFlute, kThemeA, 88}, {kHorn, kCounter, 66}}, calm | kWithPad2, 0, 2},
            {2, "G A", {}, kWithArpeggio | kWithPad | kWithBass, 0, -8},
        });
    return score;
}

} // namespace assetgen::music
