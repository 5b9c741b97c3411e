// The defeat screen: a slow D minor lament at 58, the cor anglais over sighing strings and a faint heartbeat
// of timpani. It plays once and fades on the last chord.
#include "tools/assetgen/music/arranger.h"
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

namespace {

enum Channel { kCorAnglais, kStrings, kCellos, kTimpani, kChoir, kHarp };

constexpr const char* kPhraseOne = "a4h g4q f4q | bb4q. a4e g4h | f4q d4q f4q bb4q | a4w";
constexpr const char* kPhraseTwo = "d5h. c5e bb4e | a4h g4h | f4h e4h | d4w";

} // namespace

Score defeatLament() {
    Score score;
    score.file = "09 - Defeat.mp3";
    score.tempo = 58.0;
    score.loops = false;
    score.instruments = {
        {kCorAnglais, 69, 104, 70, 70, 0},
        {kStrings, 49, 88, 56, 85, 30},
        {kCellos, 42, 90, 48, 70, 0},
        {kTimpani, 47, 84, 64, 70, 0},
        {kChoir, 53, 72, 64, 95, 30},
        {kHarp, 46, 84, 84, 75, 0},
    };
    Style style;
    style.pad = {kStrings, 4, 50, 70, 58};
    style.pad2 = {kChoir, 3, 53, 67, 44};
    style.bass = {kCellos, "r-------", 0.5, 38, 50, 1, 64, 0.95};
    style.timpani = {kTimpani, "r.r.............", 0.25, 38, 50, 1, 56, 0.9};
    style.arpeggio = {kHarp, "0.1.2.3.", 0.5, 50, 74, 4, 52, 1.8};

    arrange(score, style,
        {
            {4, "Dm Gm Bb A", {{kCorAnglais, kPhraseOne, 84}},
                kWithPad | kWithBass | kWithTimpani, 0, 0},
            {4, "Dm Gm A Dm", {{kCorAnglais, kPhraseTwo, 88}},
                kWithPad | kWithPad2 | kWithBass | kWithTimpani | kWithArpeggio, 0, 0},
            {1, "Dm", {{kCellos, "d3w", 60}}, kWithPad | kWithPad2, 0, -10},
        });
    return score;
}

} // namespace assetgen::music
