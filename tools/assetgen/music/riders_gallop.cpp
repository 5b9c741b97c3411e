// Battle: E minor in a galloping twelve-eight at 112 dotted quarters, recorder and fiddle over a lute-like
// guitar, pizzicato and tabor. A beat here is a dotted quarter; "t" is one of its three eighths.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

// The enumerators 0 to 8 are used directly as MIDI channel numbers, all below kDrumChannel (9).
enum Channel { kRecorder, kFiddle, kGuitar, kPizzicato, kCellos, kTimpani, kPad, kHorns, kOboe };

// Each bar sums to four beats. "e4tt b4t" is two thirds plus one third, one beat, and the second
// bar is three such beats plus "d5q".
constexpr const char* kThemeA = "e4tt b4t e5tt b4t g5tt f#5t e5tt d5t | f#5tt e5t d5tt a4t f#4tt a4t d5q |"
                                "e5tt d5t c5tt b4t c5tt e5t g5q | f#5tt e5t d#5tt b4t f#4q b4q |"
                                "e5tt b4t e5tt g5t b5tt a5t g5tt f#5t | a5tt f#5t d5tt f#5t a5tt g5t f#5tt e5t |"
                                "e5tt g5t c5tt e5t d#5tt f#5t b4tt d#5t | e5q b4tt g4t e4q rq";
// Every bar adds up to four beats. For example, "f#5q e5tt d5t a4h" is 1 + 1 + 2.
constexpr const char* kThemeB = "b4q d5q g5h | f#5q e5tt d5t a4h | g5q e5tt f#5t g5q b5q | g5h e5q c5q |"
                                "d5q g5tt a5t b5q d6q | a5h f#5q d5q | e5q c5tt d5t e5q a5q | f#5h d#5q b4q";
constexpr const char* kBridge = "e4q g4q c5h | c5q a4q g4h | f#4q a4q d5h | d5q c5q a4h |"
                                "g4q b4q e5h | e5q d5q b4h | a4q f#4q d#4h | f#4w";

// The oboe's long notes under the last statement of the tune.
constexpr const char* kCounter = "g4w | f#4w | e4w | d#4w | g4w | a4w | g4h f#4h | e4w";

// Nine symbols make eight bars, because "C:2 B:2" share one four-beat bar. That matches the 8-bar
// sections that use it.
constexpr const char* kChordsA = "Em D C B Em D C:2 B:2 Em";
constexpr const char* kChordsB = "G D Em C G D Am B";
// One beat holds three steps of this length. The twelve-character patterns below therefore span 12
// × 1/3 = 4 beats, one bar.
constexpr double kThird = 1.0 / 3.0;

} // namespace

Score ridersGallop() {
    Score score;
    score.file = "03 - Battle 02.mp3";
    score.tempo = 112.0;
    // Each entry is channel, program (General MIDI, 0-based), volume, pan, reverb and chorus. The
    // drum channel's program is not sent by renderScore.
    score.instruments = {
        {kRecorder, 74, 100, 74, 55, 10},
        {kFiddle, 110, 92, 50, 55, 10},
        {kGuitar, 24, 100, 82, 45, 20},
        {kPizzicato, 45, 96, 44, 45, 0},
        {kCellos, 42, 100, 58, 35, 0},
        {kTimpani, 47, 100, 64, 50, 0},
        {kPad, 49, 72, 64, 70, 20},
        {kHorns, 60, 100, 70, 60, 0},
        {kOboe, 68, 100, 84, 55, 0},
        {kDrumChannel, 0, 100, 64, 35, 0},
    };
    Style style;
    style.pad = {kPad, 4, 52, 74, 58};
    style.pad2 = {kHorns, 3, 48, 65, 60};
    style.arpeggio = {kGuitar, "012012012012", kThird, 52, 71, 3, 70, 0.9};
    style.ostinato = {kPizzicato, "0..1..0..2..", kThird, 45, 64, 3, 76, 0.8};
    style.bass = {kCellos, "r-.r-.r-.f-.", kThird, 40, 52, 1, 80, 0.9};
    style.timpani = {kTimpani, "r.....r..f..", kThird, 40, 52, 1, 80, 0.9};
    // Every drum pattern has twelve steps of kThird, so each line fills exactly one bar.
    style.grooves = {
        {kThird, {{54, "x.ox.ox.ox.o"}, {36, "X.....x....."}}},
        {kThird, {{36, "X..x..X..x.."}, {45, "..o..o..o..x"}, {54, "x.ox.ox.ox.o"}, {38, "...x.....x.."}}},
        {kThird, {{36, "X.....X....."}, {54, "x..x..x..x.."}, {61, "..o..o..o..o"}, {60, ".o..o..o..o."}}},
    };
    style.fill = {kThird, {{50, "x.x........."}, {47, "...x.x......"}, {45, "......x.x..."}, {41, ".........XxX"},
                              {36, "X.....X....."}, {54, "x..x..x..x.."}}};

    // The common backing of the full sections. Each section adds its own pad, timpani, crash or
    // fill flags to it.
    const unsigned band = kWithArpeggio | kWithOstinato | kWithBass | kWithDrums;
    // The section bar counts are 4 + 8 × 5 + 4 = 48 bars. Each count matches its progression: for
    // example, "C C D D Em Em B7 B" is eight one-bar chords and kBridge is eight bars.
    arrange(score, style,
        {
            {4, "Em D Em D", {}, kWithArpeggio | kWithOstinato | kWithDrums | kWithTimpani | kWithCrash, 0, -8},
            {8, kChordsA, {{kRecorder, kThemeA, 100}}, band | kWithPad | kWithCrash, 1, 0},
            {8, kChordsB, {{kHorns, kThemeB, 96, -12}}, band | kWithPad | kWithCrash | kWithFill, 2, 0},
            {8, kChordsA, {{kFiddle, kThemeA, 96, -12}, {kRecorder, kThemeA, 96}}, band | kWithPad | kWithFill, 1, 4},
            {8, "C C D D Em Em B7 B", {{kOboe, kBridge, 100}}, band | kWithPad2 | kWithTimpani | kWithCrash | kWithFill,
                2, 0},
            {8, kChordsA, {{kRecorder, kThemeA, 104}, {kFiddle, kThemeA, 100, -12}, {kOboe, kCounter, 84}},
                band | kWithPad | kWithPad2 | kWithTimpani | kWithCrash, 1, 6},
            {4, "C D B B", {}, band | kWithTimpani | kWithFill, 1, 2},
        });
    return score;
}

} // namespace assetgen::music
