/*
 * Builds the eight music scores in a fixed order and returns them in one vector, calling each
 * track function once.
 */
#include "tools/assetgen/music/tracks.h"

namespace assetgen::music {

std::vector<Score> allTracks() {
    std::vector<Score> tracks;
    tracks.push_back(briefingTheme());
    tracks.push_back(callToArms());
    tracks.push_back(ridersGallop());
    tracks.push_back(warDrums());
    tracks.push_back(ironMarch());
    tracks.push_back(lastStand());
    tracks.push_back(victoryFanfare());
    tracks.push_back(defeatLament());
    return tracks;
}

} // namespace assetgen::music
