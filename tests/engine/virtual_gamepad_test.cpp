/*
 * Tests that a virtual gamepad attached through SDL reaches engine::Input: it is listed under its
 * name as connected, its buttons raise the navigation pulses and Start, its left-stick axes drive
 * moveX and moveY, and detaching removes the joystick. Every test that starts the input attaches
 * the pad first. TearDown shuts the input down, then detaches the pad, then quits SDL.
 */
#include "engine/virtual_gamepad.h"
#include "engine/input.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace {

using engine::VirtualAxis;
using engine::VirtualButton;
using engine::VirtualGamepad;

class VirtualGamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With button labels off, SDL reports buttons by position, so South and East keep their
        // place whatever layout the pad claims.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        // SDL must be up before a pad can be attached; a failure stops the test and prints SDL's
        // reason.
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        input.shutdown();
        pad.detach();
        SDL_Quit();
    }

    VirtualGamepad pad;
    // The function handed to Input always returns zero, so every update sees the same value from
    // it.
    engine::Input input{[] { return uint64_t{0}; }};
};

TEST_F(VirtualGamepadTest, ArrivesAsAGamepadUnderItsName) {
    ASSERT_TRUE(pad.attach("Brimvale input smoke"));
    EXPECT_TRUE(pad.attached());
    // Attaching is expected to let joystick events through even when the program has no focus.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS), "1");
    ASSERT_TRUE(input.startUp());
    ASSERT_EQ(input.gamepads().size(), 1u);
    EXPECT_EQ(input.gamepads()[0].name, "Brimvale input smoke");
    EXPECT_TRUE(input.gamepads()[0].connected);
}

TEST_F(VirtualGamepadTest, EachButtonReachesWhatTheGameReads) {
    ASSERT_TRUE(pad.attach("Pad"));
    ASSERT_TRUE(input.startUp());
    const struct {
        VirtualButton button;
        // A pointer to one bool of NavigationPulses lets one loop check a different pulse for each
        // button.
        bool engine::NavigationPulses::*pulse;
    } cases[] = {
        {VirtualButton::South, &engine::NavigationPulses::confirm},
        {VirtualButton::East, &engine::NavigationPulses::back},
        {VirtualButton::DPadUp, &engine::NavigationPulses::up},
        {VirtualButton::DPadDown, &engine::NavigationPulses::down},
        {VirtualButton::DPadLeft, &engine::NavigationPulses::left},
        {VirtualButton::DPadRight, &engine::NavigationPulses::right},
    };
    for (const auto& c : cases) {
        pad.setButton(c.button, true);
        // One update after the press must raise the pulse, and one update after the release must
        // lower it again.
        input.update(engine::KeyboardSample{});
        EXPECT_TRUE(input.pulses().*c.pulse) << static_cast<int>(c.button);
        pad.setButton(c.button, false);
        input.update(engine::KeyboardSample{});
        EXPECT_FALSE(input.pulses().*c.pulse) << static_cast<int>(c.button);
    }
    pad.setButton(VirtualButton::Start, true);
    input.update(engine::KeyboardSample{});
    EXPECT_TRUE(input.startPressed());
}

TEST_F(VirtualGamepadTest, AxesMoveTheLeftStick) {
    ASSERT_TRUE(pad.attach("Pad"));
    ASSERT_TRUE(input.startUp());
    // The two ends of the signed 16-bit range are expected to map to exactly 1 and -1.
    pad.setAxis(VirtualAxis::LeftX, 32767);
    pad.setAxis(VirtualAxis::LeftY, -32768);
    input.update(engine::KeyboardSample{});
    EXPECT_FLOAT_EQ(input.moveX(1), 1.0f);
    EXPECT_FLOAT_EQ(input.moveY(1), -1.0f);
}

TEST_F(VirtualGamepadTest, DetachTakesTheJoystickAway) {
    // Counted first, because joysticks already plugged in also count.
    const int before = SDL_NumJoysticks();
    ASSERT_TRUE(pad.attach("Pad"));
    EXPECT_EQ(SDL_NumJoysticks(), before + 1);
    pad.detach();
    EXPECT_FALSE(pad.attached());
    EXPECT_EQ(SDL_NumJoysticks(), before);
    pad.detach();  // a second detach does nothing
    EXPECT_EQ(SDL_NumJoysticks(), before);
}

}  // namespace
