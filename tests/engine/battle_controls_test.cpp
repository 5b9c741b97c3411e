/*
 * Tests how engine::readBattleInput merges keyboard keys, a TouchCommand and any connected
 * gamepads into one move vector and a dash flag. Each check feeds Input a KeyboardSample through
 * update and then reads the battle input, so press and hold follow from consecutive updates. The
 * expectations pin down four rules. Keys give -1, 0 or 1 per axis without normalising. The longest
 * vector among the sources wins, and a tie keeps the keyboard. Dash comes only from a fresh press
 * or a touch dash.
 */
#include "engine/battle_controls.h"
#include "engine/virtual_gamepad.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

namespace {

using engine::BattleInput;
using engine::Input;
using engine::KeyboardSample;
using engine::TouchCommand;
using engine::TrackedKey;

// Sets only the listed keys to true on a default sample; an empty list stands for no key held.
KeyboardSample holding(std::initializer_list<TrackedKey> keys) {
    KeyboardSample sample;
    for (TrackedKey key : keys) {
        sample[key] = true;
    }
    return sample;
}

// Inverse of the axis scaling: negatives scale by 32768 and positives by 32767, so -1 gives
// -32768, 1 gives 32767 and 0.6 gives 19660.
int16_t raw(float normalized) {
    return static_cast<int16_t>(normalized < 0.0f ? normalized * 32768.0f : normalized * 32767.0f);
}

TEST(BattleInput, KeyboardVectorIsNotNormalized) {
    // Up is negative y, so W gives -1. Two keys on the same side (S and Down) still give 1,
    // opposite keys (A and D) cancel, and W with Right keeps length √2.
    const struct {
        std::initializer_list<TrackedKey> keys;
        float x;
        float y;
    } cases[] = {
        {{}, 0.0f, 0.0f},
        {{TrackedKey::D}, 1.0f, 0.0f},
        {{TrackedKey::Left}, -1.0f, 0.0f},
        {{TrackedKey::W, TrackedKey::Right}, 1.0f, -1.0f},
        {{TrackedKey::S, TrackedKey::Down}, 0.0f, 1.0f},
        {{TrackedKey::A, TrackedKey::D}, 0.0f, 0.0f},
    };
    // A fresh Input per case keeps one case's keys from counting as held in the next.
    for (const auto& c : cases) {
        Input input([] { return uint64_t{0}; });
        input.update(holding(c.keys));
        const BattleInput result = engine::readBattleInput(input, TouchCommand{});
        EXPECT_EQ(result.moveX, c.x);
        EXPECT_EQ(result.moveY, c.y);
        EXPECT_FALSE(result.dash);
    }
}

TEST(BattleInput, DashOnSpacePressOrTouchOnly) {
    Input input([] { return uint64_t{0}; });
    input.update(holding({TrackedKey::Space}));
    EXPECT_TRUE(engine::readBattleInput(input, TouchCommand{}).dash);
    // A second update with Space still down is a hold, not a press, so dash is false; a touch dash
    // then sets it without any key press.
    input.update(holding({TrackedKey::Space}));
    EXPECT_FALSE(engine::readBattleInput(input, TouchCommand{}).dash);
    TouchCommand touch;
    touch.dash = true;
    EXPECT_TRUE(engine::readBattleInput(input, touch).dash);
}

TEST(BattleInput, TouchStickNeverReplacesAHeldKey) {
    Input input([] { return uint64_t{0}; });
    input.update(holding({TrackedKey::D}));
    TouchCommand touch;
    touch.moveX = 0.0f;
    touch.moveY = 1.0f;  // as long as the keyboard vector, not longer
    // The keyboard's length 1 ties the touch stick's length 1, and the tie keeps the keyboard.
    BattleInput result = engine::readBattleInput(input, touch);
    EXPECT_EQ(result.moveX, 1.0f);
    EXPECT_EQ(result.moveY, 0.0f);

    // With no key held, even a touch vector of length 0.5 steers.
    input.update(KeyboardSample{});
    touch.moveY = 0.5f;
    result = engine::readBattleInput(input, touch);
    EXPECT_EQ(result.moveY, 0.5f);
}

class BattleInputWithPads : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets SDL deliver joystick input although the test process has no focused window.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Input closes its pads before SDL_Quit takes the subsystem down.
        input.shutdown();
        SDL_Quit();
    }
    Input input{[] { return uint64_t{0}; }};
};

TEST_F(BattleInputWithPads, LongerVectorWinsAndAnyPadDashes) {
    engine::VirtualGamepad first;
    engine::VirtualGamepad second;
    ASSERT_TRUE(first.attach("Test Pad") && second.attach("Test Pad"));
    ASSERT_TRUE(input.startUp());
    ASSERT_EQ(input.gamepads().size(), 2u);

    first.setAxis(engine::VirtualAxis::LeftX, raw(0.6f));   // 0.5 after the dead zone
    second.setAxis(engine::VirtualAxis::LeftY, raw(1.0f));  // 1.0
    second.setButton(engine::VirtualButton::South, true);
    input.update(KeyboardSample{});
    // The second pad's length 1 beats the first pad's 0.5 instead of adding to it, and its South
    // press sets dash.
    BattleInput result = engine::readBattleInput(input, TouchCommand{});
    EXPECT_EQ(result.moveX, 0.0f);
    EXPECT_EQ(result.moveY, 1.0f);
    EXPECT_TRUE(result.dash);

    // A straight keyboard move (length 1) beats a half-deflected stick.
    second.setAxis(engine::VirtualAxis::LeftY, 0);
    input.update(holding({TrackedKey::W}));
    result = engine::readBattleInput(input, TouchCommand{});
    EXPECT_EQ(result.moveX, 0.0f);
    EXPECT_EQ(result.moveY, -1.0f);
    EXPECT_FALSE(result.dash);  // South held, not pressed again

    // A full diagonal stick (length √2) does not replace a keyboard diagonal of the same length.
    first.setAxis(engine::VirtualAxis::LeftX, raw(1.0f));
    first.setAxis(engine::VirtualAxis::LeftY, raw(1.0f));
    input.update(holding({TrackedKey::W, TrackedKey::A}));
    result = engine::readBattleInput(input, TouchCommand{});
    EXPECT_EQ(result.moveX, -1.0f);
    EXPECT_EQ(result.moveY, -1.0f);

    // Without keys the diagonal stick steers.
    input.update(KeyboardSample{});
    result = engine::readBattleInput(input, TouchCommand{});
    EXPECT_EQ(result.moveX, 1.0f);
    EXPECT_EQ(result.moveY, 1.0f);

    // A disconnected pad steers no more.
    const SDL_JoystickID instance = first.instance();
    first.detach();
    input.closeGamepad(instance);
    input.update(KeyboardSample{});
    result = engine::readBattleInput(input, TouchCommand{});
    // The second pad is still attached but at rest since its LeftY went to 0, so nothing steers.
    EXPECT_EQ(result.moveX, 0.0f);
    EXPECT_EQ(result.moveY, 0.0f);
}

}  // namespace
