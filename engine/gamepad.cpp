/*
 * Turns one frame of raw controller state into what the game reads. Stick axes are normalised and
 * cleared of the dead zone for movement, hysteresis latches give menu steps, the D-pad takes over
 * from a weaker stick, and buttons are copied after last frame's values are kept for press edges.
 * applyGamepadSample must run once per frame on the same reading, because its latches and
 * previous-button fields carry over.
 */
#include "engine/gamepad.h"

#include <cmath>

namespace engine {

float normalizeAxis(int16_t raw) {
    if (raw < 0) {
        // -32768 gives exactly -1 and 32767 exactly 1.
        return static_cast<float>(raw) / 32768.0f;
    }
    return static_cast<float>(raw) / 32767.0f;
}

float applyDeadZone(float value) {
    const float magnitude = std::fabs(value);
    if (magnitude <= kStickDeadZone) {
        return 0.0f;
    }
    // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5; -1 stays -1.
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

void updateDirectionLatches(float value, bool& negative, bool& positive) {
    // Releases come before engaging, and a direction engages only while neither is held. A held
    // right stays until the axis drops below 0.35, so 0.4 keeps it and 0.3 clears it.
    if (negative && value > -kStickLatchRelease) {
        negative = false;
    }
    if (positive && value < kStickLatchRelease) {
        positive = false;
    }
    if (!negative && !positive) {
        negative = value <= -kStickLatchEngage;
        positive = value >= kStickLatchEngage;
    }
}

namespace {

int buttonAxis(bool negative, bool positive) {
    return (positive ? 1 : 0) - (negative ? 1 : 0);
}

// A pressed D-pad wins over a smaller stick deflection; a stick at rest never hides the D-pad.
float dpadOrStick(int dpad, float stick) {
    // A tie goes to the D-pad: both at rest give 0, and a pressed D-pad (1) beats any stick short
    // of full tilt.
    if (static_cast<float>(std::abs(dpad)) >= std::fabs(stick)) {
        return static_cast<float>(dpad);
    }
    return stick;
}

}  // namespace

void applyGamepadSample(GamepadReading& reading, const GamepadSample& sample) {
    // Saved before the new sample overwrites them, for press edges.
    reading.southPrevious = reading.south;
    reading.startPrevious = reading.start;
    reading.eastPrevious = reading.east;

    const float x = normalizeAxis(sample.leftX);
    const float y = normalizeAxis(sample.leftY);
    reading.stickX = applyDeadZone(x);
    reading.stickY = applyDeadZone(y);
    // Latches read the axes before the dead zone, so their thresholds apply to the raw [-1, 1]
    // tilt.
    updateDirectionLatches(x, reading.stickLeft, reading.stickRight);
    updateDirectionLatches(y, reading.stickUp, reading.stickDown);

    reading.moveX = dpadOrStick(buttonAxis(sample.dpadLeft, sample.dpadRight), reading.stickX);
    reading.moveY = dpadOrStick(buttonAxis(sample.dpadUp, sample.dpadDown), reading.stickY);

    reading.navUp = sample.dpadUp || reading.stickUp;
    reading.navDown = sample.dpadDown || reading.stickDown;
    reading.navLeft = sample.dpadLeft || reading.stickLeft;
    reading.navRight = sample.dpadRight || reading.stickRight;

    reading.south = sample.south;
    reading.east = sample.east;
    reading.start = sample.start;
    reading.rightShoulder = sample.rightShoulder;
}

}  // namespace engine
