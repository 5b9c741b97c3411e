#pragma once

#include "tools/assetgen/music/notation.h"

#include <vector>

namespace assetgen::music {

// The chord's notes for `voices` parts between `low` and `high` (MIDI keys), every chord tone present, chosen
// to move the parts as little as possible from `previous` (ascending keys; empty for the first chord, which
// then sits in the middle of the range). With `rootPosition` the lowest part always takes the root. Returns
// ascending keys.
std::vector<int> voiceLead(const Chord& chord, const std::vector<int>& previous, int voices, int low, int high,
    bool rootPosition = false);

// The chord's root as a key in [low, low + 11].
int rootIn(const Chord& chord, int low);

} // namespace assetgen::music
