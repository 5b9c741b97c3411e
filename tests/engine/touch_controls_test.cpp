/*
 * Tests TouchControls::update, which takes the frame's touch points and a flag saying whether a
 * dash is ready. It claims each landing finger for the pause button, the dash button or the stick
 * by where the finger lands, and keeps that claim by id until the finger lifts or disappears. It
 * returns a TouchCommand with a movement vector and dash or pause requests that fire only in the
 * landing frame. From the cases, the stick is centred at (120, 410) and captures within 100, the
 * knob travels at most 86, the dash button is a circle of radius 72 at (840, 410), and the pause
 * button's left edge is at x 844 and its right edge, at 944, lies outside.
 */
#include "engine/touch_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/touch_points.h"

namespace {

using engine::TouchCommand;
using engine::TouchControls;
using engine::TouchPoint;

// A finger in its first frame; startX and startY equal its position.
TouchPoint landing(uint64_t id, float x, float y) { return brimvale::testing::fingerAt(id, x, y, true); }

// The same finger, identified by id and keeping its start point, moved to (x, y) in a later frame.
TouchPoint held(TouchPoint touch, float x, float y) {
    touch.began = false;
    touch.x = x;
    touch.y = y;
    return touch;
}

// Strength is (distance / 86 - 0.16) / 0.84, clamped to 0..1, and the knob offset is the distance
// capped at 86, measured from the stick centre rather than from where the finger landed. For
// example, 10 / 86 = 0.116 is below 0.16, giving 0.
TEST(TouchStick, StrengthRisesFromTheDeadZone) {
    const struct {
        float offset;
        float knob;
        float move;
    } cases[] = {
        {10.0f, 10.0f, 0.0f},                                       // inside the dead zone: the knob still moves
        {50.0f, 50.0f, 0.5017f},                                    // (50 / 86 - 0.16) / 0.84
        {86.0f, 86.0f, 1.0f},
        {200.0f, 86.0f, 1.0f},                                      // dragged far away: clamped
    };
    for (const auto& c : cases) {
        TouchControls controls;
        // The landing is kept within the 100-pixel capture radius (220 for the 200 case) so the
        // finger is claimed; the drag then goes out to the full offset.
        const TouchPoint touch = landing(1, 120.0f + std::min(c.offset, 100.0f), 410.0f);
        controls.update({touch}, false);
        const TouchCommand command = controls.update({held(touch, 120.0f + c.offset, 410.0f)}, false);
        EXPECT_NEAR(controls.knobX, c.knob, 1e-4f) << c.offset;
        EXPECT_EQ(controls.knobY, 0.0f);
        EXPECT_NEAR(command.moveX, c.move, 1e-3f) << c.offset;
        EXPECT_EQ(command.moveY, 0.0f);
    }
}

TEST(TouchStick, DiagonalVectorIsAtMostOneLong) {
    TouchControls controls;
    const TouchPoint touch = landing(1, 130.0f, 420.0f);
    controls.update({touch}, false);
    // An offset of (270, 180) is longer than 86, so the command is normalised to length 1 and the
    // knob is clamped to 86 along the same direction.
    const TouchCommand command = controls.update({held(touch, 400.0f, 600.0f)}, false);
    EXPECT_NEAR(std::hypot(command.moveX, command.moveY), 1.0f, 1e-5f);
    EXPECT_NEAR(std::hypot(controls.knobX, controls.knobY), 86.0f, 1e-3f);
}

TEST(TouchButtons, LandingPositionDecidesTheControl) {
    const struct {
        float x;
        float y;
        bool pause;
        bool dash;
        bool stick;
    } cases[] = {
        {900.0f, 50.0f, true, false, false},   // pause button
        {944.0f, 50.0f, false, false, false},  // right edge of the pause button is outside
        {844.0f, 12.0f, true, false, false},   // top-left corner is inside
        {840.0f, 470.0f, false, true, false},  // dash, distance 60
        {840.0f, 482.0f, false, true, false},  // dash, distance exactly 72
        {840.0f, 483.0f, false, false, false},
        {120.0f, 510.0f, false, false, true},  // stick, distance exactly 100
        {300.0f, 410.0f, false, false, false}, // far from the stick
    };
    for (const auto& c : cases) {
        TouchControls controls;
        const TouchCommand command = controls.update({landing(3, c.x, c.y)}, true);
        EXPECT_EQ(command.pause, c.pause) << c.x << "," << c.y;
        EXPECT_EQ(command.dash, c.dash) << c.x << "," << c.y;
        EXPECT_EQ(controls.pauseTouch != 0, c.pause) << c.x << "," << c.y;
        EXPECT_EQ(controls.dashTouch != 0, c.dash) << c.x << "," << c.y;
        EXPECT_EQ(controls.stickTouch != 0, c.stick) << c.x << "," << c.y;
    }
}

TEST(TouchButtons, DashAndPauseFireOnlyInTheLandingFrame) {
    TouchControls controls;
    const TouchPoint dash = landing(1, 840.0f, 410.0f);
    const TouchPoint pause = landing(2, 900.0f, 50.0f);
    TouchCommand command = controls.update({dash, pause}, true);
    EXPECT_TRUE(command.dash);
    EXPECT_TRUE(command.pause);
    // Held fingers keep their claims, so the ids stay recorded even though no new request fires.
    command = controls.update({held(dash, 840.0f, 410.0f), held(pause, 900.0f, 50.0f)}, true);
    EXPECT_FALSE(command.dash);
    EXPECT_FALSE(command.pause);
    EXPECT_EQ(controls.dashTouch, 1u);
    EXPECT_EQ(controls.pauseTouch, 2u);
}

TEST(TouchButtons, DashNotReadyHoldsTheButtonButRequestsNothing) {
    TouchControls controls;
    // Without a ready dash the finger still claims the button, so no other finger can take it.
    const TouchCommand command = controls.update({landing(1, 840.0f, 410.0f)}, false);
    EXPECT_FALSE(command.dash);
    EXPECT_EQ(controls.dashTouch, 1u);
    // A second finger on the held button is ignored even once the dash is ready.
    const TouchCommand second = controls.update({held(landing(1, 840.0f, 410.0f), 840.0f, 410.0f),
                                                 landing(2, 845.0f, 415.0f)},
                                                true);
    EXPECT_FALSE(second.dash);
    EXPECT_EQ(controls.dashTouch, 1u);
}

TEST(TouchStick, FingerKeepsSteeringWhereverItMovesAndReleasesOnLift) {
    TouchControls controls;
    const TouchPoint touch = landing(4, 120.0f, 410.0f);
    controls.update({touch}, false);
    // Over the dash button now, but still the stick.
    TouchCommand command = controls.update({held(touch, 840.0f, 410.0f)}, false);
    EXPECT_EQ(command.moveX, 1.0f);
    EXPECT_EQ(controls.dashTouch, 0u);

    TouchPoint lifted = held(touch, 840.0f, 410.0f);
    lifted.active = false;
    lifted.ended = true;
    // A lifted finger releases the stick: the movement and the knob return to 0.
    command = controls.update({lifted}, false);
    EXPECT_EQ(command.moveX, 0.0f);
    EXPECT_EQ(controls.stickTouch, 0u);
    EXPECT_EQ(controls.knobX, 0.0f);
}

TEST(TouchControls, MenuAndCancelledTouchesControlNothing) {
    TouchControls controls;
    TouchPoint menu = landing(1, 900.0f, 50.0f);
    menu.menuTouch = true;
    TouchPoint cancelled = landing(2, 120.0f, 410.0f);
    cancelled.cancelled = true;
    // Touches marked as menu touches and cancelled touches are skipped before any claim, even on a
    // button.
    const TouchCommand command = controls.update({menu, cancelled}, true);
    EXPECT_FALSE(command.pause);
    EXPECT_EQ(controls.pauseTouch, 0u);
    EXPECT_EQ(controls.stickTouch, 0u);
}

TEST(TouchControls, HeldIdsDropWhenTheirTouchDisappears) {
    TouchControls controls;
    controls.update({landing(1, 120.0f, 410.0f), landing(2, 840.0f, 410.0f)}, true);
    ASSERT_EQ(controls.stickTouch, 1u);
    ASSERT_EQ(controls.dashTouch, 2u);
    // A claimed id that is absent from the frame's list is released, just as a lifted finger is.
    controls.update({}, true);
    EXPECT_EQ(controls.stickTouch, 0u);
    EXPECT_EQ(controls.dashTouch, 0u);

    controls.update({landing(3, 120.0f, 410.0f)}, true);
    // reset() clears claims without waiting for the finger to leave.
    controls.reset();
    EXPECT_EQ(controls.stickTouch, 0u);
}

}  // namespace
