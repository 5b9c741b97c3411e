#pragma once

#include <cstdint>

namespace engine {

// One frame of raw controller state, as read from SDL.
struct GamepadSample {
    int16_t leftX = 0;
    int16_t leftY = 0;
    bool dpadUp = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool dpadRight = false;
    bool south = false;
    bool east = false;
    bool start = false;
    bool rightShoulder = false;
};

// What the game reads from one gamepad, carried from frame to frame for press edges and latches.
struct GamepadReading {
    float moveX = 0.0f;
    float moveY = 0.0f;
    float stickX = 0.0f;
    float stickY = 0.0f;
    bool south = false;
    bool southPrevious = false;
    bool start = false;
    bool startPrevious = false;
    bool east = false;
    bool eastPrevious = false;
    bool navUp = false;
    bool navDown = false;
    bool navLeft = false;
    bool navRight = false;
    bool stickUp = false;
    bool stickDown = false;
    bool stickLeft = false;
    bool stickRight = false;
    bool rightShoulder = false;
};

inline constexpr float kStickDeadZone = 0.2f;
inline constexpr float kStickLatchEngage = 0.55f;
inline constexpr float kStickLatchRelease = 0.35f;

// Raw axis to [-1, 1]: the negative half has one step more than the positive half.
float normalizeAxis(int16_t raw);

// Values inside the dead zone give 0; the rest is rescaled so the edge of the zone is 0 and full tilt is 1.
float applyDeadZone(float value);

// A direction engages at 0.55 and holds until the axis falls back inside 0.35, so a stick hovering
// around one threshold does not flicker the menu selection.
void updateDirectionLatches(float value, bool& negative, bool& positive);

// Advances a reading by one frame of samples: press edges, stick, latches, D-pad override, buttons.
void applyGamepadSample(GamepadReading& reading, const GamepadSample& sample);

}  // namespace engine
