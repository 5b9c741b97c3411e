#pragma once

#include <cstdint>

#include "engine/graphics_types.h"

namespace engine {

// The window as it really is, read back from SDL.
struct DisplayState {
    bool fullscreen = false;
    bool vsync = false;  // false when it cannot be read back
    int32_t width = 0;   // window coordinates; 0 without a window
    int32_t height = 0;
};

// Where the 960 x 540 logical screen lands in an output of the given pixel size: the largest uniform scale
// that fits, centred, with bars on the two remaining sides. Empty for an empty output.
Rect letterboxRect(int outputWidth, int outputHeight);

// Seconds between two nanosecond time stamps, at most 0.1, so one long stall never becomes one huge frame.
float frameDeltaSeconds(uint64_t previousNs, uint64_t nowNs);

inline constexpr float kMaxFrameDelta = 0.1f;
inline constexpr float kMaxStepDelta = 0.05f;

// The battle step of a frame: never longer than 0.05 s, so a slow frame slows the game instead of
// enlarging one step.
float stepDelta(float frameDelta);

}  // namespace engine
