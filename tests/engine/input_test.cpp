/*
 * Checks the engine's Input class through its public calls only. Each test builds an Input over a
 * controllable millisecond clock and feeds it one keyboard sample per pump through update,
 * sometimes recording discrete key, pad-button or touch events first. It then reads the resulting
 * navigation pulses, held and pressed states, and touch points. Key levels in a sample drive held
 * state and press edges, while recorded presses add edges that a level sample alone would miss.
 * Touches follow their own frame cycle: beginFrame clears per-frame flags and drops ended touches,
 * and recordTouch adds, moves or ends points under the current menu or gameplay touch mode.
 */
#include "engine/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Input;
using engine::KeyboardSample;
using engine::TouchPhase;
using engine::TrackedKey;

// Test clock whose time is set by hand; the lambda from source captures this, so the FakeClock
// must outlive every Input built from it.
struct FakeClock {
    uint64_t now = 0;
    engine::MillisecondClock source() {
        return [this] { return now; };
    }
};

// Builds a one-pump keyboard sample in which exactly the listed keys are down, with Alt as given;
// an empty list gives a sample with nothing held.
KeyboardSample holding(std::initializer_list<TrackedKey> keys, bool alt = false) {
    KeyboardSample sample;
    for (TrackedKey key : keys) {
        sample[key] = true;
    }
    sample.altHeld = alt;
    return sample;
}

// Steps the clock by 10 ms from 0 to 1000 with Down held throughout, which is 101 updates. The
// expected times show a pulse on the press, the first repeat 350 ms later, then one every 100 ms;
// the next repeat would fall at 1050, outside the loop.
TEST(NavigationPulses, HeldDirectionRepeatsAfterDelayThenEveryInterval) {
    FakeClock clock;
    Input input(clock.source());
    std::vector<uint64_t> pulses;
    for (clock.now = 0; clock.now <= 1000; clock.now += 10) {
        input.update(holding({TrackedKey::Down}));
        if (input.pulses().down) {
            pulses.push_back(clock.now);
        }
        EXPECT_FALSE(input.pulses().up);
    }
    // Only these eight of the 101 updates may report a down pulse.
    const std::vector<uint64_t> expected = {0, 350, 450, 550, 650, 750, 850, 950};
    EXPECT_EQ(pulses, expected);
}

// S and Down both feed the down direction. The press at 120 pulses although only 20 ms have passed
// since the last pulse-free update, so releasing at 110 must reset the repeat timer rather than
// carry it over.
TEST(NavigationPulses, ReleasingAndPressingAgainPulsesAtOnce) {
    FakeClock clock;
    Input input(clock.source());
    input.update(holding({TrackedKey::S}));
    EXPECT_TRUE(input.pulses().down);
    clock.now = 100;
    input.update(holding({TrackedKey::S}));
    // At 100 ms the key is held but the 350 ms repeat delay has not passed yet.
    EXPECT_FALSE(input.pulses().down);
    clock.now = 110;
    input.update(holding({}));
    EXPECT_FALSE(input.pulses().down);
    clock.now = 120;
    input.update(holding({TrackedKey::Down}));
    EXPECT_TRUE(input.pulses().down);
}

TEST(NavigationPulses, EachDirectionHasItsOwnKeys) {
    // Pairs each key with a pointer to the pulse field it should set, so one loop can check all
    // eight keys.
    const std::pair<TrackedKey, bool engine::NavigationPulses::*> cases[] = {
        {TrackedKey::W, &engine::NavigationPulses::up},       {TrackedKey::Up, &engine::NavigationPulses::up},
        {TrackedKey::S, &engine::NavigationPulses::down},     {TrackedKey::Down, &engine::NavigationPulses::down},
        {TrackedKey::A, &engine::NavigationPulses::left},     {TrackedKey::Left, &engine::NavigationPulses::left},
        {TrackedKey::D, &engine::NavigationPulses::right},    {TrackedKey::Right, &engine::NavigationPulses::right},
    };
    // A fresh Input and clock per case keeps one key's press edge from leaking into the next case.
    for (const auto& [key, member] : cases) {
        FakeClock clock;
        Input input(clock.source());
        input.update(holding({key}));
        const engine::NavigationPulses& pulses = input.pulses();
        // Summing the four bools counts how many directions fired; exactly one may fire for a
        // single key.
        const int count = pulses.up + pulses.down + pulses.left + pulses.right;
        EXPECT_TRUE(pulses.*member) << static_cast<int>(key);
        EXPECT_EQ(count, 1) << static_cast<int>(key);
    }
}

// Confirm and back are edge pulses, while confirmHeld reports the level.
TEST(NavigationPulses, ConfirmBackAndEscapeFireOnPressOnly) {
    FakeClock clock;
    Input input(clock.source());
    input.update(holding({TrackedKey::Return}));
    EXPECT_TRUE(input.pulses().confirm);
    input.update(holding({TrackedKey::Return}));
    EXPECT_FALSE(input.pulses().confirm);
    EXPECT_TRUE(input.confirmHeld());

    // Space goes down in the same update that Return goes up, and that still counts as a fresh
    // confirm.
    input.update(holding({TrackedKey::Space}));
    EXPECT_TRUE(input.pulses().confirm);

    // Escape raises both back and escape on its press and neither while it stays held.
    input.update(holding({TrackedKey::Escape}));
    EXPECT_TRUE(input.pulses().back);
    EXPECT_TRUE(input.pulses().escape);
    input.update(holding({TrackedKey::Escape}));
    EXPECT_FALSE(input.pulses().back);
    EXPECT_FALSE(input.pulses().escape);
}

TEST(NavigationPulses, AltReturnIsNotAConfirm) {
    FakeClock clock;
    Input input(clock.source());
    // Return held together with Alt must not confirm, and it is not remembered as a pending
    // confirm either: a release update is needed before a plain Return confirms.
    input.update(holding({TrackedKey::Return}, true));
    EXPECT_FALSE(input.pulses().confirm);
    input.update(holding({}));
    input.update(holding({TrackedKey::Return}));
    EXPECT_TRUE(input.pulses().confirm);
}

// Keys are read as levels once per pump: a press and release between two pumps leaves only its press event.
TEST(KeyPressEvents, ATapBetweenTwoPumpsStillCountsAsPressedForThatPump) {
    // Each row gives a scancode with its Alt state and the pulses expected from a tap on it; Q is
    // mapped to no action, so it expects none.
    struct Case {
        SDL_Scancode scancode;
        bool alt;
        bool confirm;
        bool back;
        bool down;
    };
    const Case cases[] = {
        {SDL_SCANCODE_SPACE, false, true, false, false},  {SDL_SCANCODE_RETURN, false, true, false, false},
        {SDL_SCANCODE_RETURN, true, false, false, false}, {SDL_SCANCODE_ESCAPE, false, false, true, false},
        {SDL_SCANCODE_S, false, false, false, true},      {SDL_SCANCODE_DOWN, false, false, false, true},
        {SDL_SCANCODE_Q, false, false, false, false},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        Input input(clock.source());
        // An empty update first, so the tap is the only thing that changes between the two pumps.
        input.update(holding({}));
        input.recordKeyPress(c.scancode, c.alt);
        input.update(holding({}));
        EXPECT_EQ(input.pulses().confirm, c.confirm) << c.scancode;
        EXPECT_EQ(input.pulses().back, c.back) << c.scancode;
        // escape is expected to follow back in every row, since only Escape produces either.
        EXPECT_EQ(input.pulses().escape, c.back) << c.scancode;
        EXPECT_EQ(input.pulses().down, c.down) << c.scancode;
        // The key is never down in any sample, so held state must stay off even while its press
        // pulses.
        EXPECT_FALSE(input.confirmHeld()) << c.scancode;
        // The press belongs to its own pump only.
        clock.now += 16;
        input.update(holding({}));
        EXPECT_FALSE(input.pulses().confirm || input.pulses().back || input.pulses().down) << c.scancode;
    }
}

// A recorded press shows up in keyPressed for the next update even though the sample never holds
// the key, and only for that update.
TEST(KeyPressEvents, ATappedSpaceIsADashPress) {
    Input input([] { return uint64_t{0}; });
    input.recordKeyPress(SDL_SCANCODE_SPACE, false);
    input.update(holding({}));
    EXPECT_TRUE(input.keyPressed(TrackedKey::Space));
    EXPECT_FALSE(input.keyHeld(TrackedKey::Space));
    input.update(holding({}));
    EXPECT_FALSE(input.keyPressed(TrackedKey::Space));
}

// The recorded press and the held level describe the same press, so confirm fires on the first
// update and not again while the key stays down.
TEST(KeyPressEvents, APressSeenWithItsKeyStillDownIsCountedOnce) {
    FakeClock clock;
    Input input(clock.source());
    input.recordKeyPress(SDL_SCANCODE_RETURN, false);
    input.update(holding({TrackedKey::Return}));
    EXPECT_TRUE(input.pulses().confirm);
    clock.now = 16;
    input.update(holding({TrackedKey::Return}));
    EXPECT_FALSE(input.pulses().confirm);
    EXPECT_TRUE(input.confirmHeld());
}

// Down is held from 0 with no release in any sample, yet a press recorded at 150 means it was
// released and pressed again between pumps. It pulses at once and restarts the delay: no pulse at
// 400 (250 ms after the new press, though the old timer would have repeated by then) and one at
// 500 (350 ms after it).
TEST(KeyPressEvents, ReleaseAndPressWithinOnePumpRestartsTheRepeat) {
    FakeClock clock;
    Input input(clock.source());
    input.update(holding({TrackedKey::Down}));
    EXPECT_TRUE(input.pulses().down);
    clock.now = 100;
    input.update(holding({TrackedKey::Down}));
    EXPECT_FALSE(input.pulses().down);
    clock.now = 150;
    input.recordKeyPress(SDL_SCANCODE_DOWN, false);
    input.update(holding({TrackedKey::Down}));
    EXPECT_TRUE(input.pulses().down);
    // The new press has its own delay before repeating.
    clock.now = 400;
    input.update(holding({TrackedKey::Down}));
    EXPECT_FALSE(input.pulses().down);
    clock.now = 500;
    input.update(holding({TrackedKey::Down}));
    EXPECT_TRUE(input.pulses().down);
}

// Pad id 42 was never connected, so its button press must produce neither a confirm nor a start
// press.
TEST(KeyPressEvents, ButtonPressesOfUnknownPadsAreIgnored) {
    Input input([] { return uint64_t{0}; });
    input.recordGamepadButtonPress(42, SDL_CONTROLLER_BUTTON_A);
    input.update(holding({}));
    EXPECT_FALSE(input.pulses().confirm);
    EXPECT_FALSE(input.startPressed());
}

// The left mouse button held counts as confirm held; a default sample releases it.
TEST(Input, ConfirmHeldCountsTheMouseButton) {
    Input input([] { return uint64_t{0}; });
    KeyboardSample sample;
    sample.mouseLeftHeld = true;
    input.update(sample);
    EXPECT_TRUE(input.confirmHeld());
    input.update(KeyboardSample{});
    EXPECT_FALSE(input.confirmHeld());
}

// With no pads connected, per-slot queries, including the negative slot -1 and slot 7, answer
// false or 0 instead of failing.
TEST(Input, QueriesOnUnknownSlotsAnswerNothing) {
    Input input([] { return uint64_t{0}; });
    EXPECT_FALSE(input.gamepadConnected(1));
    EXPECT_FALSE(input.southHeld(1));
    EXPECT_FALSE(input.southPressed(7));
    EXPECT_FALSE(input.startPressed(0));
    EXPECT_EQ(input.moveX(1), 0.0f);
    EXPECT_EQ(input.moveY(-1), 0.0f);
    EXPECT_TRUE(input.gamepads().empty());
}

// Follows one finger from down through motion to up and then one more frame. began holds only on
// the frame of the down, startX keeps the down position while x follows the finger, and an ended
// touch stays listed, inactive, until the next beginFrame removes it. touchSeen stays true after
// the list is empty.
TEST(TouchPoints, LiveFromDownUntilOneFrameAfterTheyEnd) {
    Input input([] { return uint64_t{0}; });
    EXPECT_FALSE(input.touchSeen());

    input.beginFrame();
    auto down = input.recordTouch(1, 10, TouchPhase::Down, 100.0f, 200.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->id, 1u);
    EXPECT_TRUE(input.touchSeen());
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_TRUE(input.touches()[0].active);
    EXPECT_TRUE(input.touches()[0].began);

    input.beginFrame();
    auto moved = input.recordTouch(1, 10, TouchPhase::Motion, 150.0f, 210.0f);
    ASSERT_TRUE(moved);
    const engine::TouchPoint& held = input.touches()[0];
    EXPECT_FALSE(held.began);
    EXPECT_EQ(held.x, 150.0f);
    EXPECT_EQ(held.startX, 100.0f);

    input.beginFrame();
    input.recordTouch(1, 10, TouchPhase::Up, 160.0f, 220.0f);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_FALSE(input.touches()[0].active);
    EXPECT_TRUE(input.touches()[0].ended);
    EXPECT_FALSE(input.touches()[0].cancelled);
    EXPECT_EQ(input.touches()[0].x, 160.0f);

    input.beginFrame();
    EXPECT_TRUE(input.touches().empty());
    EXPECT_TRUE(input.touchSeen());
}

// A touch is keyed by device and finger: a second down on a live key, a down at a non-finite
// position, a motion for an unknown finger and an up from another device with the same finger
// number are all refused, leaving one touch.
TEST(TouchPoints, IgnoresDuplicateDownsNonFiniteDownsAndUnknownFingers) {
    Input input([] { return uint64_t{0}; });
    EXPECT_TRUE(input.recordTouch(1, 1, TouchPhase::Down, 1.0f, 1.0f));
    EXPECT_FALSE(input.recordTouch(1, 1, TouchPhase::Down, 5.0f, 5.0f));
    EXPECT_FALSE(input.recordTouch(1, 2, TouchPhase::Down, NAN, 5.0f));
    EXPECT_FALSE(input.recordTouch(1, 3, TouchPhase::Motion, 5.0f, 5.0f));
    EXPECT_FALSE(input.recordTouch(2, 1, TouchPhase::Up, 5.0f, 5.0f));
    EXPECT_EQ(input.touches().size(), 1u);

    // A non-finite motion keeps the last good position.
    auto touch = input.recordTouch(1, 1, TouchPhase::Motion, INFINITY, 9.0f);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->x, 1.0f);
    EXPECT_EQ(touch->y, 1.0f);
}

// Finger 5 on devices 1 and 2 gives two touches with distinct ids.
TEST(TouchPoints, SameFingerOnTwoDevicesIsTwoTouches) {
    Input input([] { return uint64_t{0}; });
    auto first = input.recordTouch(1, 5, TouchPhase::Down, 1.0f, 1.0f);
    auto second = input.recordTouch(2, 5, TouchPhase::Down, 2.0f, 2.0f);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id, second->id);
}

// The beginFrame between down and cancel clears began, so the cancel is checked on a touch that is
// already held.
TEST(TouchPoints, CancelledTouchEndsAsCancelled) {
    Input input([] { return uint64_t{0}; });
    input.recordTouch(1, 1, TouchPhase::Down, 1.0f, 1.0f);
    input.beginFrame();
    auto touch = input.recordTouch(1, 1, TouchPhase::Cancelled, 2.0f, 2.0f);
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->ended);
    EXPECT_TRUE(touch->cancelled);
    EXPECT_FALSE(touch->active);
    // The finger is forgotten: its id is free for a new touch.
    EXPECT_TRUE(input.recordTouch(1, 1, TouchPhase::Down, 1.0f, 1.0f));
}

// Touch mode starts in menu mode, and touches that begin in it carry menuTouch. Switching to
// gameplay mode ends each held menu touch as cancelled and drops its finger from the table, while
// the listed point keeps its flag.
TEST(TouchPoints, ModeSwitchCancelsHeldMenuTouchesAndKeepsTheirFlag) {
    Input input([] { return uint64_t{0}; });
    EXPECT_FALSE(input.gameplayTouchMode());
    input.recordTouch(1, 1, TouchPhase::Down, 1.0f, 1.0f);
    ASSERT_TRUE(input.touches()[0].menuTouch);

    input.setGameplayTouchMode(true);
    EXPECT_TRUE(input.gameplayTouchMode());
    const engine::TouchPoint& cancelled = input.touches()[0];
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.ended);
    EXPECT_TRUE(cancelled.menuTouch);
    // Its finger is gone from the table: a later lift is ignored.
    EXPECT_FALSE(input.recordTouch(1, 1, TouchPhase::Up, 1.0f, 1.0f));

    // The same device with a new finger number starts a touch under the new mode, so it is not a
    // menu touch.
    auto gameplay = input.recordTouch(1, 2, TouchPhase::Down, 3.0f, 3.0f);
    ASSERT_TRUE(gameplay);
    EXPECT_FALSE(gameplay->menuTouch);

    // Setting the same mode again changes nothing.
    input.setGameplayTouchMode(true);
    // Because the mode did not change, the new gameplay touch at the back of the list stays
    // active.
    EXPECT_TRUE(input.touches().back().active);
}

// Three down/up cycles on the same device and finger yield ids 1, 2 and 3. The beginFrame at the
// top of each pass first drops the touch that ended in the previous pass.
TEST(TouchPoints, IdsAreNeverReused) {
    Input input([] { return uint64_t{0}; });
    std::vector<uint64_t> ids;
    for (int i = 0; i < 3; ++i) {
        input.beginFrame();
        ids.push_back(input.recordTouch(1, 1, TouchPhase::Down, 1.0f, 1.0f)->id);
        input.recordTouch(1, 1, TouchPhase::Up, 1.0f, 1.0f);
    }
    EXPECT_EQ(ids, (std::vector<uint64_t>{1, 2, 3}));
}

}  // namespace
