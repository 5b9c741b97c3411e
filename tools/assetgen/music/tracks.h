#pragma once

#include "tools/assetgen/music/score.h"

#include <vector>

namespace assetgen::music {

// Every piece of the game's music, each composed by its own function.
Score briefingTheme();   // the menus: calm, harp and flute over slow strings
Score callToArms();      // battle: D minor, driving strings and horns
Score ridersGallop();    // battle: E minor in a galloping twelve-eight, recorder, fiddle and tabor
Score warDrums();        // battle: A minor, taiko, toms and low brass riffs
Score ironMarch();       // battle: G minor march, snare rolls, trumpets and tubas
Score lastStand();       // battle: C minor, choir, full brass and timpani at full tilt
Score victoryFanfare();  // the victory screen
Score defeatLament();    // the defeat screen

// The whole set, in the order of the music folder.
std::vector<Score> allTracks();

} // namespace assetgen::music
