/*
 * Tests the gamepad path from raw SDL int16 axes to the slot-based queries of engine::Input. First
 * the pure steps are checked on their own: axis scaling to -1..1, the dead-zone rescale, the
 * hysteresis latches that turn an axis into navigation flags, and the folding of one GamepadSample
 * into a GamepadReading. The GamepadHotPlug fixture then attaches virtual pads and checks the
 * bookkeeping of openGamepad and closeGamepad. Each pad keeps one entry under a slot that is not
 * handed out again, and updates carry button and stick state through to the queries and pulses.
 */
#include "engine/gamepad.h"
#include "engine/input.h"
#include "engine/virtual_gamepad.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

namespace {

using engine::GamepadReading;
using engine::GamepadSample;

// Same inverse scaling the normalizeAxis cases expect: -32768 for -1 and 32767 for 1.
int16_t raw(float normalized) {
    return static_cast<int16_t>(normalized < 0.0f ? normalized * 32768.0f : normalized * 32767.0f);
}

// The int16 range is lopsided, so each half needs its own divisor for both extremes to land on
// exactly ±1.
TEST(GamepadAxis, NormalizesBothHalvesToFullRange) {
    EXPECT_EQ(engine::normalizeAxis(-32768), -1.0f);
    EXPECT_EQ(engine::normalizeAxis(32767), 1.0f);
    EXPECT_EQ(engine::normalizeAxis(0), 0.0f);
}

TEST(GamepadAxis, DeadZoneRescalesTheRest) {
    const struct {
        float in;
        float out;
    } cases[] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {-0.2f, 0.0f}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(engine::applyDeadZone(c.in), c.out, 1e-6f) << c.in;
    }
}

TEST(GamepadLatch, EngagesAtHighThresholdAndReleasesAtLowOne) {
    const struct {
        float value;
        bool positive;
    } sequence[] = {{0.5f, false}, {0.6f, true}, {0.4f, true}, {0.36f, true}, {0.34f, false}, {0.5f, false},
                    {0.55f, true}};
    bool negative = false;
    bool positive = false;
    for (const auto& step : sequence) {
        engine::updateDirectionLatches(step.value, negative, positive);
        EXPECT_EQ(positive, step.positive) << step.value;
        EXPECT_FALSE(negative);
    }
}

TEST(GamepadLatch, NegativeSideMirrorsAndFlipsDirectlyAcrossCentre) {
    bool negative = false;
    bool positive = false;
    engine::updateDirectionLatches(-0.55f, negative, positive);
    EXPECT_TRUE(negative);
    engine::updateDirectionLatches(-0.36f, negative, positive);
    EXPECT_TRUE(negative);
    // A held negative jumps straight to 0.9: one call clears negative and sets positive without
    // passing through rest.
    engine::updateDirectionLatches(0.9f, negative, positive);
    EXPECT_FALSE(negative);
    EXPECT_TRUE(positive);
}

TEST(GamepadReading, DpadOverridesSmallerStickDeflection) {
    GamepadReading reading;
    GamepadSample sample;
    // A deflection of 0.3 leaves 0.125 after the dead zone, less than the D-pad's full 1, so moveX
    // reads -1.
    sample.leftX = raw(0.3f);
    sample.dpadLeft = true;
    engine::applyGamepadSample(reading, sample);
    EXPECT_EQ(reading.moveX, -1.0f);
    EXPECT_TRUE(reading.navLeft);
    EXPECT_FALSE(reading.navRight);

    // A stick at rest never hides the D-pad; without the D-pad the stick steers.
    sample.leftX = 0;
    sample.dpadLeft = false;
    sample.dpadDown = true;
    engine::applyGamepadSample(reading, sample);
    EXPECT_EQ(reading.moveY, 1.0f);
    // moveX is back to 0, so nothing from the earlier sample lingers in the reading.
    EXPECT_EQ(reading.moveX, 0.0f);

    sample.dpadDown = false;
    sample.leftY = raw(-0.6f);
    engine::applyGamepadSample(reading, sample);
    // moveY reads the dead-zoned -0.5, while navUp is already set on this same deflection.
    EXPECT_NEAR(reading.moveY, -0.5f, 1e-4f);
    EXPECT_TRUE(reading.navUp);
}

TEST(GamepadReading, ButtonsKeepTheirPreviousFrame) {
    GamepadReading reading;
    GamepadSample sample;
    sample.south = true;
    engine::applyGamepadSample(reading, sample);
    EXPECT_TRUE(reading.south);
    // southPrevious trails south by one applyGamepadSample call, so the pair tells a new press
    // from a hold.
    EXPECT_FALSE(reading.southPrevious);
    engine::applyGamepadSample(reading, sample);
    EXPECT_TRUE(reading.southPrevious);
}

class GamepadHotPlug : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Buttons are reported by their position on the pad rather than by their printed label.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        input.shutdown();
        SDL_Quit();
    }

    engine::Input input{[] { return uint64_t{0}; }};
};

TEST_F(GamepadHotPlug, SlotsAreNeverReusedAndUnplugKeepsTheEntry) {
    ASSERT_TRUE(input.startUp());
    auto first = std::make_unique<engine::VirtualGamepad>();
    ASSERT_TRUE(first->attach("Test Pad")) << SDL_GetError();
    input.openGamepad(first->deviceIndex());
    input.openGamepad(first->deviceIndex());  // the added event of a pad already open
    ASSERT_EQ(input.gamepads().size(), 1u);
    // Slots count from 1; the duplicate open added no entry and counted only one change.
    EXPECT_EQ(input.gamepads()[0].slot, 1);
    EXPECT_EQ(input.gamepads()[0].name, "Test Pad");
    EXPECT_EQ(input.gamepadChanges(), 1u);

    first->setAxis(engine::VirtualAxis::LeftX, raw(1.0f));
    input.update(engine::KeyboardSample{});
    // Queries take the slot number, not the SDL device index.
    EXPECT_EQ(input.moveX(1), 1.0f);

    const SDL_JoystickID instance = first->instance();
    first->detach();
    input.closeGamepad(instance);
    input.closeGamepad(instance);  // a second removal is ignored
    // The entry survives the unplug with connected false and its move reset to 0, and only the
    // first close counted as a change.
    ASSERT_EQ(input.gamepads().size(), 1u);
    EXPECT_FALSE(input.gamepads()[0].connected);
    EXPECT_FALSE(input.gamepadConnected(1));
    EXPECT_EQ(input.moveX(1), 0.0f);
    EXPECT_EQ(input.gamepadChanges(), 2u);

    // anyDisconnected is true when a listed slot has no connected pad, including a slot whose pad
    // was unplugged.
    EXPECT_TRUE(input.anyDisconnected({1}));
    EXPECT_TRUE(input.connectedGamepadSlots().empty());

    engine::VirtualGamepad second;
    ASSERT_TRUE(second.attach("Test Pad"));
    input.openGamepad(second.deviceIndex());
    // The new pad takes slot 2 rather than the freed slot 1, and its entry is appended after the
    // old one.
    EXPECT_EQ(input.connectedGamepadSlots(), std::vector<int32_t>{2});
    EXPECT_FALSE(input.anyDisconnected({2}));
    EXPECT_TRUE(input.anyDisconnected({1, 2}));
    ASSERT_EQ(input.gamepads().size(), 2u);
    EXPECT_EQ(input.gamepads()[1].slot, 2);
    EXPECT_TRUE(input.gamepadConnected(2));
    EXPECT_FALSE(input.gamepadConnected(1));
}

TEST_F(GamepadHotPlug, StartUpOpensPadsAlreadyConnected) {
    engine::VirtualGamepad pad;
    ASSERT_TRUE(pad.attach("Test Pad"));
    // startUp opens a pad attached before it ran, with no openGamepad call from the test.
    ASSERT_TRUE(input.startUp());
    ASSERT_EQ(input.gamepads().size(), 1u);
    EXPECT_TRUE(input.gamepads()[0].connected);
}

TEST_F(GamepadHotPlug, ButtonsAndStickReachTheQueries) {
    engine::VirtualGamepad pad;
    ASSERT_TRUE(pad.attach("Test Pad"));
    ASSERT_TRUE(input.startUp());

    pad.setButton(engine::VirtualButton::South, true);
    pad.setButton(engine::VirtualButton::Start, true);
    pad.setAxis(engine::VirtualAxis::LeftY, raw(-0.6f));
    input.update(engine::KeyboardSample{});
    // On the first update after the buttons go down, South counts as both pressed and held, Start
    // counts with and without a slot, and the stick at -0.6 raises the up pulse.
    EXPECT_TRUE(input.southPressed(1));
    EXPECT_TRUE(input.southHeld(1));
    EXPECT_TRUE(input.startPressed(1));
    EXPECT_TRUE(input.startPressed());
    EXPECT_TRUE(input.confirmHeld());
    EXPECT_TRUE(input.pulses().confirm);
    EXPECT_TRUE(input.pulses().up);
    EXPECT_NEAR(input.moveY(1), -0.5f, 1e-4f);

    // An unchanged second update turns presses into holds and clears the one-update pulses.
    input.update(engine::KeyboardSample{});
    EXPECT_FALSE(input.southPressed(1));
    EXPECT_TRUE(input.southHeld(1));
    EXPECT_FALSE(input.startPressed());
    EXPECT_FALSE(input.pulses().confirm);

    pad.setButton(engine::VirtualButton::East, true);
    input.update(engine::KeyboardSample{});
    // East raises the back pulse but not escape.
    EXPECT_TRUE(input.pulses().back);
    EXPECT_FALSE(input.pulses().escape);
}

}  // namespace
