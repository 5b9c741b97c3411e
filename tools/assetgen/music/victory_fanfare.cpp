// The victory screen: a C major trumpet fanfare at 112 over brass chords and timpani, ending on a long chord
// with a timpani roll. It plays once and rings out.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

#include <algorithm>

namespace assetgen::music {

namespace {

// Each enumerator's value serves as a channel number both in the instrument table and in the parts
// and style entries that refer to it.
enum Channel { kTrumpets, kBrass, kHorns, kStrings, kTimpani, kTrombones };

// The two adjacent literals join into one string, and the first ends with "|", so the bar
// separator survives the join. The result is the eight bars the first section plays.
constexpr const char* kFanfare = "g4t g4t g4t c5h. | e5t e5t e5t g5q. e5e c5q | f5q. e5e f5q a5q | g5h g5t f5t e5t d5q |"
                                 "e5q. d5e c5q g5q | a5q. g5e e5q c5q | f5q a5q g5q d5q | e5h c5q g4q";
// Eight bars, one for each bar of the first section.
constexpr const char* kHornCall = "c4h e4h | g4h. e4q | f4h c4h | d4h b3h | c4h e4h | e4h c4h | c4q f4q d4q b3q | c4h g3h";

// Repeated strokes on one key, for rolls.
void addRoll(Score& score, int channel, int key, double start, double beats, double stroke, int from, int to) {
    // The count is truncated, so any beats left over after the last whole stroke are dropped. For
    // example, 7.0 / 0.125 gives 56 strokes. A length shorter than one stroke gives zero strokes.
    const int count = static_cast<int>(beats / stroke);
    for (int i = 0; i < count; ++i) {
        // Velocity ramps linearly, using integer division, from `from` on the first stroke to `to`
        // on the last. With 56 strokes from 60 to 118, stroke i gets 60 + 58 * i / 55, so stroke
        // 55 gets exactly 118. The max() keeps a single stroke from dividing by zero.
        const int velocity = from + (to - from) * i / std::max(1, count - 1);
        // Each stroke lasts exactly one stroke length, so the strokes follow each other with no
        // gap.
        score.notes.push_back({start + i * stroke, stroke, channel, key, velocity});
    }
}

} // namespace

Score victoryFanfare() {
    Score score;
    score.file = "08 - Victory.mp3";
    score.tempo = 112.0;
    score.loops = false;
    score.instruments = {
        {kTrumpets, 56, 112, 60, 60, 0},
        {kBrass, 61, 96, 70, 60, 0},
        {kHorns, 60, 100, 80, 65, 0},
        {kStrings, 48, 90, 48, 70, 10},
        {kTimpani, 47, 110, 64, 60, 0},
        {kTrombones, 57, 100, 84, 55, 0},
        {kDrumChannel, 0, 100, 64, 50, 0},
    };
    Style style;
    style.pad = {kStrings, 4, 55, 76, 70};
    style.pad2 = {kBrass, 3, 50, 67, 76};
    style.bass = {kTrombones, "r.r.r...", 0.5, 36, 48, 1, 84, 0.8};
    style.timpani = {kTimpani, "r...r...r.r.r...", 0.25, 41, 53, 1, 90, 0.9};
    style.grooves = {{0.25, {{38, "x..gx..gx.x.x..."}, {36, "X.......X......."}}}};

    arrange(score, style,
        {
            {8, "C C F G C Am F:2 G:2 C", {{kTrumpets, kFanfare, 110}, {kHorns, kHornCall, 90}},
                kWithPad | kWithPad2 | kWithBass | kWithTimpani | kWithDrums | kWithCrash, 0, 0},
            {2, "C:8", {{kTrumpets, "c5ww", 112}, {kHorns, "g4ww", 96}, {kTrombones, "c3ww", 96}},
                kWithPad | kWithPad2 | kWithCrash, 0, 4},
        });
    // This is the beat just after the first section's eight bars, where the two-bar closing chord
    // begins. The rolls and the final hit together span 8 beats from here.
    const double ending = 8.0 * score.beatsPerBar;
    addRoll(score, kTimpani, 48, ending, 7.0, 0.125, 60, 118);
    // A second roll on key 38 of the drum channel runs alongside the timpani, over the same 56
    // strokes but with a softer ramp from 40 to 100.
    addRoll(score, kDrumChannel, 38, ending, 7.0, 0.125, 40, 100);
    // The last roll stroke starts at 6.875 beats and ends at 7.0, so this closing hit lands
    // straight after it.
    score.notes.push_back({ending + 7.0, 1.0, kTimpani, 48, 124});
    score.notes.push_back({ending + 7.0, 1.0, kDrumChannel, 57, 120});
    return score;
}

} // namespace assetgen::music
