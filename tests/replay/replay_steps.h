#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/replay/replay_format.h"

namespace brimvale::testing {

// Steps as a player makes them: a measured frame time that jitters around `rate` frames a second, and either
// keyboard movement (eight directions, changing every half second or so) or an analog stick that never rests.
inline std::vector<ReplayStep> playerSteps(double seconds, double rate, bool analog, std::uint32_t seed = 7) {
    // Far beyond any test's length, so a slip in the arguments cannot ask for billions of steps.
    seconds = std::min(seconds, 3600.0);
    std::vector<ReplayStep> steps;
    std::uint32_t state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    float angle = 0.0f;
    float reach = 1.0f;
    int held = 0;
    Vec2 key{1.0f, 0.0f};
    for (double t = 0.0; t < seconds;) {
        ReplayStep step;
        step.dt = static_cast<float>(1.0 / rate) * (0.97f + 0.06f * next());
        if (analog) {
            // The thumb sweeps the stick round and leans on it harder and softer, never resting.
            angle += (next() - 0.5f) * 0.1f;
            reach = std::clamp(reach + (next() - 0.5f) * 0.02f, 0.5f, 1.0f);
            step.move = Vec2{std::cos(angle), std::sin(angle)} * reach;
        } else {
            if (--held <= 0) {
                held = static_cast<int>(rate * (0.2 + 0.6 * next()));
                const int dir = static_cast<int>(next() * 9.0f);
                key = dir == 8 ? Vec2{} : Vec2{std::cos(dir * 0.785398f), std::sin(dir * 0.785398f)};
            }
            step.move = key;
        }
        step.dashHeld = next() < 0.02f;
        t += step.dt;
        steps.push_back(step);
    }
    return steps;
}

}  // namespace brimvale::testing
