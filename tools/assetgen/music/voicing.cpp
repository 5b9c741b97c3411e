/*
 * Chooses the keys of a chord for a fixed number of parts. voiceLead lists every key in range
 * whose pitch class is a chord tone, then searches every ascending combination of the requested
 * size. It drops combinations that break root position or miss a chord tone, and keeps the one
 * that cost() rates lowest. cost() scores a voicing by how far it moves from the previous voicing,
 * or from the middle of the range when there is nothing of the same size to compare with. It then
 * adds penalties for a non-root bass and for neighbouring parts less than three semitones apart.
 * rootIn places a root in the octave that starts at a given key.
 */
#include "tools/assetgen/music/voicing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace assetgen::music {

namespace {

bool coversChord(const std::vector<int>& keys, const Chord& chord) {
    for (int interval : chord.intervals) {
        const int pc = (chord.root + interval) % 12;
        if (std::none_of(keys.begin(), keys.end(), [&](int k) { return k % 12 == pc; })) {
            return false;
        }
    }
    return true;
}

// When `previous` differs in size from `keys` (for example, when it is empty), cost falls back to
// distance from the range middle. For low 52 and high 74 the middle is 63, so key 60 adds 3.
int cost(const std::vector<int>& keys, const std::vector<int>& previous, const Chord& chord, int low, int high) {
    int total = 0;
    if (previous.size() == keys.size()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            total += std::abs(keys[i] - previous[i]);
        }
    } else {
        const int middle = (low + high) / 2;
        for (int k : keys) {
            total += std::abs(k - middle);
        }
    }
    // Keep the root at the bottom where it can, and the parts from crowding into seconds.
    if (keys.front() % 12 != chord.root) {
        total += 3;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] - keys[i - 1] < 3) {
            total += 2;
        }
    }
    return total;
}

} // namespace

std::vector<int> voiceLead(const Chord& chord, const std::vector<int>& previous, int voices, int low, int high,
    bool rootPosition) {
    std::vector<int> candidates;
    for (int key = low; key <= high; ++key) {
        for (int interval : chord.intervals) {
            // C++ `%` can return a negative remainder for keys below root + interval, but only
            // exact multiples of 12 give zero. The test therefore matches the pitch class for any
            // sign.
            if ((key - chord.root - interval) % 12 == 0) {
                candidates.push_back(key);
                // The break adds a key once even when two intervals name the same pitch class.
                break;
            }
        }
    }
    std::vector<int> best;
    int bestCost = std::numeric_limits<int>::max();
    std::vector<int> pick;
    // Depth-first over ascending combinations; the candidate lists are a dozen keys at most.
    auto search = [&](auto&& self, std::size_t from) -> void {
        if (static_cast<int>(pick.size()) == voices) {
            if (rootPosition && pick.front() % 12 != chord.root) {
                return;
            }
            // When the chord has more tones than there are parts, full coverage cannot happen, so
            // the coverage check is waived. Without this, such a chord would get no voicing at
            // all.
            if (coversChord(pick, chord) || static_cast<int>(chord.intervals.size()) > voices) {
                const int c = cost(pick, previous, chord, low, high);
                // The strict `<` keeps the first combination found among equal costs, which is the
                // one with the lowest keys in ascending order.
                if (c < bestCost) {
                    bestCost = c;
                    best = pick;
                }
            }
            return;
        }
        for (std::size_t i = from; i < candidates.size(); ++i) {
            pick.push_back(candidates[i]);
            self(self, i + 1);
            pick.pop_back();
        }
    };
    search(search, 0);
    // This returns empty when no combination qualifies, for example when there are fewer candidate
    // keys than parts.
    return best;
}

// Adding 12 and taking `% 12` again turns the possibly negative remainder into 0 to 11. For root 0
// and low 52: -52 % 12 = -4, then 8, giving key 60.
int rootIn(const Chord& chord, int low) { return low + ((chord.root - low) % 12 + 12) % 12; }

} // namespace assetgen::music
