// Battle: A minor at 140, carried by the drums: taiko, toms and timpani under a low brass riff, with a choir
// answering in the second part.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

enum Channel { kTaiko, kStrings, kBrass, kTrombones, kChoir, kTimpani, kBasses, kHorns, kPad };

// Two literals join into eight bars, matching the eight chords of kChordsA. The first literal ends
// with "|" so the join keeps the bar break.
constexpr const char* kRiff = "a3q. a3e c4q e4q | c4e d4e c4q a3h | c4q. c4e f4q a4q | g#4h e4h |"
                              "a4q. g4e e4q c4q | e4q d4q c4q a3q | d4q f4q bb4q a4e g4e | g#4h. e4q";
// Eight bars, sung over the eight chords of kChordsB.
constexpr const char* kChant = "f4h a4h | e4w | a4h c5h | b4h g#4h | d5h f5h | e5h. c5q | d5h bb4q f4q | e4h g#4h";
// The joined literal gives eight bars, one per chord of the bridge's "F F G G Am Am E E".
constexpr const char* kBridge = "c4h. a3q | f4h c4h | d4h. b3q | g4h d4h | e4q. d4e c4q b3q | a3h c4h | b3h. g#3q |"
                                "e3h e4h";

// High strings over the riff's last statement.
constexpr const char* kDescant = "e5w | c5w | c5w | b4w | e5w | e5h c5h | d5w | b4h g#4h";

// Each list has eight chords, one per bar of an eight-bar section. B differs from A only in its
// first and fifth chords, where Dm replaces Am.
constexpr const char* kChordsA = "Am Am F E Am Am Bb E";
constexpr const char* kChordsB = "Dm Am F E Dm Am Bb E";

} // namespace

Score warDrums() {
    Score score;
    score.file = "04 - Battle 03.mp3";
    score.tempo = 140.0;
    score.instruments = {
        {kTaiko, 116, 120, 64, 45, 0},
        {kStrings, 48, 124, 44, 40, 0},
        {kBrass, 61, 108, 70, 55, 0},
        {kTrombones, 57, 100, 84, 50, 0},
        {kChoir, 52, 100, 64, 80, 20},
        {kTimpani, 47, 112, 60, 55, 0},
        {kBasses, 42, 112, 56, 35, 0},
        {kHorns, 60, 104, 76, 60, 0},
        {kPad, 49, 76, 64, 70, 20},
        {kDrumChannel, 0, 110, 64, 45, 0},
    };
    Style style;
    style.pad = {kPad, 4, 52, 74, 58};
    style.pad2 = {kChoir, 4, 55, 74, 64};
    style.ostinato = {kStrings, "2001002001002010", 0.25, 45, 64, 3, 90, 0.7};
    style.bass = {kBasses, "r.r.rr.r", 0.5, 36, 47, 1, 92, 0.85};
    style.timpani = {kTimpani, "r..r..r.r.r.f...", 0.25, 40, 52, 1, 88, 0.9};
    style.arpeggio = {kTaiko, "r..r..r.", 0.5, 36, 47, 1, 100, 0.9};
    // Each groove is sixteen steps at a quarter-beat step, so one pass covers four beats. The
    // three grooves grow busier from first to last.
    style.grooves = {
        {0.25, {{41, "X..x..x.X..x..x."}, {36, "X.......X......."}}},
        {0.25, {{36, "X..X..X.X......."}, {38, "....X.......X..."}, {41, "..x..x....x..x.x"},
                   {45, "........o.o.o.o."}}},
        {0.25, {{36, "X..X..X.X..X..X."}, {38, "....X..x....X..x"}, {41, "X..x..x.X..x..x."},
                   {43, "..o..o....o..o.."}}},
    };
    // In the fill, keys 50, 48, 45 and 41 take four steps each in turn over a stroke on 36 every
    // fourth step. It also spans four beats.
    style.fill = {0.25, {{50, "xxxx............"}, {48, "....xxxx........"}, {45, "........xxxx...."},
                            {41, "............XXXX"}, {36, "X...X...X...X..."}}};

    // `drums` holds the percussion layers shared by every section. `drive` adds the ostinato and
    // bass that the riff and chant sections ride on.
    const unsigned drums = kWithArpeggio | kWithTimpani | kWithDrums;
    const unsigned drive = drums | kWithOstinato | kWithBass;
    // Sections run for 8, 8, 8, 8, 8, 8, 8 and 4 bars. The opening is percussion and ostinato
    // only. The bridge keeps the bass but drops the ostinato. The last eight-bar section stacks
    // brass, trombones, horns and the high descant over the riff.
    arrange(score, style,
        {
            {8, "Am Am Am E Am Am F E", {}, drums | kWithOstinato | kWithCrash | kWithFill, 0, -6},
            {8, kChordsA, {{kBrass, kRiff, 100}, {kTrombones, kRiff, 92, -12}}, drive | kWithCrash, 1, 0},
            {8, kChordsA, {{kBrass, kRiff, 104}, {kTrombones, kRiff, 96, -12}, {kHorns, kRiff, 90, 12}},
                drive | kWithPad2 | kWithFill, 2, 2},
            {8, "F F G G Am Am E E", {{kHorns, kBridge, 104}, {kTrombones, kBridge, 90, -12}},
                drums | kWithBass | kWithPad | kWithCrash | kWithFill, 0, 0},
            {8, kChordsB, {{kChoir, kChant, 100}}, drive | kWithPad | kWithCrash, 1, 0},
            {8, kChordsB, {{kChoir, kChant, 104}, {kHorns, kChant, 92, -12}}, drive | kWithPad | kWithFill, 2, 2},
            {8, kChordsA,
                {{kBrass, kRiff, 108}, {kTrombones, kRiff, 100, -12}, {kHorns, kRiff, 96, 12}, {kPad, kDescant, 96}},
                drive | kWithPad2 | kWithCrash, 2, 6},
            {4, "F Bb E E", {}, drive | kWithFill, 2, 2},
        });
    return score;
}

} // namespace assetgen::music
