#pragma once

#include <cstdint>
#include <vector>

#include "engine/input.h"

namespace engine {

// One frame of battle input from the on-screen controls.
struct TouchCommand {
    float moveX = 0.0f;  // the vector is at most 1 long
    float moveY = 0.0f;
    bool dash = false;
    bool pause = false;
};

// Layout in logical pixels, y downwards.
inline constexpr float kStickCenterX = 120.0f;
inline constexpr float kStickCenterY = 410.0f;
inline constexpr float kStickCaptureRadius = 100.0f;
inline constexpr float kKnobTravel = 86.0f;
inline constexpr float kStickDeadZoneFraction = 0.16f;
inline constexpr float kDashCenterX = 840.0f;
inline constexpr float kDashCenterY = 410.0f;
inline constexpr float kDashRadius = 72.0f;
inline constexpr float kPauseLeft = 844.0f;
inline constexpr float kPauseRight = 944.0f;  // exclusive
inline constexpr float kPauseTop = 12.0f;
inline constexpr float kPauseBottom = 100.0f;  // exclusive

// The virtual stick, dash button and pause button of the battle, driven by gameplay touches.
struct TouchControls {
    uint64_t stickTouch = 0;  // ids of the touch points holding each control; 0 = none
    uint64_t dashTouch = 0;
    uint64_t pauseTouch = 0;
    float knobX = 0.0f;  // knob offset from the stick centre
    float knobY = 0.0f;

    // dashReady: the hero's dash is unlocked and off cooldown. Dash and pause fire only in the frame
    // the finger lands.
    TouchCommand update(const std::vector<TouchPoint>& touches, bool dashReady);
    void reset();
};

}  // namespace engine
