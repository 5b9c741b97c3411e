/*
 * Gives each of these pieces a score that holds only its output file name and one bar, with no
 * instruments, notes, swells or sections, so only the Score defaults apply.
 */
#include "tools/assetgen/music/tracks.h"
namespace assetgen::music {
Score briefingTheme() { Score s; s.file = "01 - Briefing.mp3"; s.bars = 1; return s; }
Score ridersGallop() { Score s; s.file = "03 - Battle 02.mp3"; s.bars = 1; return s; }
Score warDrums() { Score s; s.file = "04 - Battle 03.mp3"; s.bars = 1; return s; }
Score ironMarch() { Score s; s.file = "05 - Battle 04.mp3"; s.bars = 1; return s; }
Score lastStand() { Score s; s.file = "07 - Battle [Last Stand].mp3"; s.bars = 1; return s; }
Score victoryFanfare() { Score s; s.file = "08 - Victory.mp3"; s.bars = 1; return s; }
Score defeatLament() { Score s; s.file = "09 - Defeat.mp3"; s.bars = 1; return s; }
}
