/*
 * Maps each frame's touch points onto the battle's stick, dash and pause controls. Each control
 * keeps the id of the touch holding it. update first drops ids whose touch is gone. It then lets
 * newly landed touches claim free controls by where they started, turns the stick touch into a
 * knob offset and a move vector, and frees controls whose touch ended.
 */
#include "engine/touch_controls.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool holdsControl(const TouchPoint& touch) {
    return touch.active && !touch.cancelled && !touch.menuTouch;
}

// A held id survives only while its touch point is still down as a gameplay touch.
void keepIfHeld(uint64_t& id, const std::vector<TouchPoint>& touches) {
    if (id == 0) {
        return;
    }
    const bool held = std::any_of(touches.begin(), touches.end(),
                                  [id](const TouchPoint& touch) { return touch.id == id && holdsControl(touch); });
    if (!held) {
        id = 0;
    }
}

bool insidePauseButton(float x, float y) {
    return x >= kPauseLeft && x < kPauseRight && y >= kPauseTop && y < kPauseBottom;
}

bool within(float x, float y, float centerX, float centerY, float radius) {
    return std::hypot(x - centerX, y - centerY) <= radius;
}

}  // namespace

TouchCommand TouchControls::update(const std::vector<TouchPoint>& touches, bool dashReady) {
    // The knob returns to the centre unless the stick touch moves it below.
    knobX = 0.0f;
    knobY = 0.0f;
    TouchCommand command;

    keepIfHeld(stickTouch, touches);
    keepIfHeld(dashTouch, touches);
    keepIfHeld(pauseTouch, touches);

    for (const TouchPoint& touch : touches) {
        // Menu and cancelled touches never claim or drive a control, and id 0 stands for "none".
        if (touch.id == 0 || touch.cancelled || touch.menuTouch) {
            continue;
        }
        if (touch.began) {
            // The else-if chain lets one landing touch claim at most one control, tried as pause,
            // dash, then stick; a control already held is not taken by a second finger.
            if (pauseTouch == 0 && insidePauseButton(touch.startX, touch.startY)) {
                pauseTouch = touch.id;
                command.pause = true;
            } else if (dashTouch == 0 && within(touch.startX, touch.startY, kDashCenterX, kDashCenterY, kDashRadius)) {
                dashTouch = touch.id;
                // The button is claimed even when the dash is not ready, so the finger holds it
                // without firing.
                command.dash = dashReady;
            } else if (stickTouch == 0 &&
                       within(touch.startX, touch.startY, kStickCenterX, kStickCenterY, kStickCaptureRadius)) {
                stickTouch = touch.id;
            }
        }
        if (touch.id == stickTouch && touch.active && !touch.ended) {
            const float dx = touch.x - kStickCenterX;
            const float dy = touch.y - kStickCenterY;
            const float length = std::hypot(dx, dy);
            if (length > 0.0f) {
                const float travel = std::min(length, kKnobTravel);
                knobX = travel * dx / length;
                knobY = travel * dy / length;
                // Strength runs from 0 at the dead zone to 1 at full travel: a knob at 43 of 86
                // pixels gives (0.5 - 0.16) / 0.84 ≈ 0.40.
                const float strength =
                    std::clamp((length / kKnobTravel - kStickDeadZoneFraction) / (1.0f - kStickDeadZoneFraction),
                               0.0f, 1.0f);
                command.moveX = strength * dx / length;
                command.moveY = strength * dy / length;
            }
        }
        // Released after the touch's own handling, so a touch that begins and ends in one frame
        // still fires pause or dash once.
        if (touch.ended || !touch.active) {
            for (uint64_t* id : {&stickTouch, &dashTouch, &pauseTouch}) {
                if (*id == touch.id) {
                    *id = 0;
                }
            }
        }
    }
    return command;
}

void TouchControls::reset() {
    stickTouch = 0;
    dashTouch = 0;
    pauseTouch = 0;
    knobX = 0.0f;
    knobY = 0.0f;
}

}  // namespace engine
