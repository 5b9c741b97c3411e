/*
 * Tests the frame-timing, letterbox and asset-path helpers directly, then drives a real
 * engine::Platform under SDL's dummy video and audio drivers. Each fixture test starts the
 * platform, pushes synthetic SDL events into the queue and calls pumpEvents, then reads back
 * input, display state or one-pump flags. Log output reaches the fixture's own vector through a
 * file-scope pointer, so tests can check messages. Gamepad tests start SDL's controller subsystem
 * and attach virtual pads before starting the platform, and shut it all down at the end.
 */
#include "engine/platform.h"
#include "engine/virtual_gamepad.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Rect;

// The box keeps the 960x540 aspect at a fractional scale. For 1000x600 the scale is min(1000/960,
// 600/540) = 1.0417, so the box is 1000 x 562.5, placed (600 - 562.5) / 2 = 18.75 down. For
// 1921x1080 the height limits the scale to 2, and the spare pixel splits into 0.5 on each side. A
// 0x0 window gives an all-zero box.
TEST(Letterbox, FitsTheLogicalScreenCentredWithBars) {
    const struct {
        int width;
        int height;
        Rect expected;
    } cases[] = {
        {960, 540, {0.0f, 0.0f, 960.0f, 540.0f}},
        {1920, 1080, {0.0f, 0.0f, 1920.0f, 1080.0f}},
        {1200, 540, {120.0f, 0.0f, 960.0f, 540.0f}},
        {960, 800, {0.0f, 130.0f, 960.0f, 540.0f}},
        {1000, 600, {0.0f, 18.75f, 1000.0f, 562.5f}},
        {1921, 1080, {0.5f, 0.0f, 1920.0f, 1080.0f}},
        {640, 360, {0.0f, 0.0f, 640.0f, 360.0f}},
        {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Rect rect = engine::letterboxRect(c.width, c.height);
        EXPECT_FLOAT_EQ(rect.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rect.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rect.w, c.expected.w) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rect.h, c.expected.h) << c.width << "x" << c.height;
    }
}

// The arguments are two timestamps in nanoseconds, earlier first: 16'000'000 apart gives 0.016 s,
// equal ones give 0, and a 2-second gap is cut to 0.1.
TEST(FrameTiming, DeltaIsCappedAtOneTenthOfASecond) {
    EXPECT_FLOAT_EQ(engine::frameDeltaSeconds(1'000'000'000, 3'000'000'000), 0.1f);
    EXPECT_FLOAT_EQ(engine::frameDeltaSeconds(0, 16'000'000), 0.016f);
    EXPECT_FLOAT_EQ(engine::frameDeltaSeconds(5, 5), 0.0f);
}

// stepDelta passes frame times up to 0.05 s through unchanged and cuts longer ones to 0.05.
TEST(FrameTiming, BattleStepIsCappedAtOneTwentiethOfASecond) {
    const struct {
        float frame;
        float step;
    } cases[] = {{0.3f, 0.05f}, {0.1f, 0.05f}, {0.05f, 0.05f}, {0.03f, 0.03f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(engine::stepDelta(c.frame), c.step) << c.frame;
    }
    // A two-second stall reaches the battle as one capped step.
    EXPECT_FLOAT_EQ(engine::stepDelta(engine::frameDeltaSeconds(0, 2'000'000'000)), 0.05f);
}

// The base keeps its own trailing separator, backslash included; only the join between the asset
// folder and the relative path is a forward slash.
TEST(AssetPath, JoinsWithAForwardSlashAfterTheAssetFolderOnly) {
    EXPECT_EQ(engine::joinAssetPath("/opt/brimvale/", "assets", "ui/game.rml"), "/opt/brimvale/assets/ui/game.rml");
    EXPECT_EQ(engine::joinAssetPath("C:\\Games\\Brimvale\\", "assets", "ui/game.rml"),
              "C:\\Games\\Brimvale\\assets/ui/game.rml");
}

// SetUp points this at the fixture's log and TearDown clears it; while it is null, captureLog
// drops messages, so output after a test never reaches a destroyed vector.
std::vector<std::string>* capturedLog = nullptr;

void captureLog(void*, int, SDL_LogPriority, const char* message) {
    if (capturedLog != nullptr) {
        capturedLog->push_back(message);
    }
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dummy drivers let the platform create a window and renderer with no display or sound
        // device; they must be set before SDL is initialised, because SDL reads them then.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        capturedLog = &log;
        // Installed for every fixture test, so platform messages, including any initialize failure
        // reported by start, land in log.
        SDL_LogSetOutputFunction(captureLog, nullptr);
    }
    void TearDown() override {
        // Shutdown runs before the pointer is cleared, so anything it logs is still captured.
        platform.shutdown();
        capturedLog = nullptr;
    }

    // Each test's title is overwritten, so callers set only other config fields. On failure the
    // last captured log line gives the reason, and one pump runs before the test pushes its own
    // events.
    void start(engine::PlatformConfig config = {}) {
        config.title = "Brimvale test";
        ASSERT_TRUE(platform.initialize(config)) << (log.empty() ? "" : log.back());
        drain();
    }
    void drain() { platform.pumpEvents(); }
    // SDL_PushEvent returns 1 only when the event was queued, so a filtered or failed push fails
    // the test.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // x and y are SDL's normalised 0..1 window fractions; the window ID ties the event to the
    // platform's window.
    void pushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = SDL_GetWindowID(platform.window());
        push(event);
    }
    // repeat sets SDL's key-repeat flag, so tests can check that a held key does not act twice.
    void pushKey(SDL_Scancode scancode, Uint16 mod, bool repeat) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(platform.window());
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        push(event);
    }
    // For events that need nothing but a type, such as quit, locale and background notices.
    static void pushType(Uint32 type) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        push(event);
    }

    std::vector<std::string> log;
    engine::Platform platform;
};

// The default config gives a 960x540 window with vsync on and a renderer logical size of 960x540,
// and asset paths resolve under an assets folder.
TEST_F(PlatformTest, StartsWindowedWithVSyncAndTheLogicalPresentation) {
    start();
    const engine::DisplayState state = platform.displayState();
    EXPECT_FALSE(state.fullscreen);
    EXPECT_TRUE(state.vsync);
    EXPECT_EQ(state.width, 960);
    EXPECT_EQ(state.height, 540);
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(platform.renderer(), &logicalWidth, &logicalHeight);
    EXPECT_EQ(logicalWidth, 960);
    EXPECT_EQ(logicalHeight, 540);
    EXPECT_NE(platform.assetPath("ui/game.rml").find("assets/ui/game.rml"), std::string::npos);
}

// For 1200x540 the box is {120, 0, 960, 540}. At f = 0.3 the logical point (288, 378) lands at
// window pixel (408, 378) and is sent raw as (0.34, 0.7). It must come back as (288, 378) within
// one logical pixel.
TEST_F(PlatformTest, FingersArriveInLogicalCoordinatesAtEveryWindowSize) {
    start();
    const struct {
        int width;
        int height;
    } sizes[] = {{960, 540}, {1200, 540}, {960, 800}, {1920, 1080}, {1000, 600}};
    const float fractions[] = {0.3f, 0.55f, 0.8f};
    // IDs rise across all sizes, so each press is a new touch; its matching up is drained with the
    // next press or at the end of the size.
    SDL_FingerID finger = 1;
    for (const auto& size : sizes) {
        SDL_SetWindowSize(platform.window(), size.width, size.height);
        // The pump handles the resize before the letterbox box is read for the conversions.
        drain();
        const Rect box = platform.presentationRect();
        for (float f : fractions) {
            // Where the logical point lands in the window, normalised as SDL reports raw fingers.
            const float logicalX = 960.0f * f;
            const float logicalY = 540.0f * (1.0f - f);
            const float rawX = (box.x + logicalX * box.w / 960.0f) / static_cast<float>(size.width);
            const float rawY = (box.y + logicalY * box.h / 540.0f) / static_cast<float>(size.height);
            pushFinger(SDL_FINGERDOWN, 7, finger, rawX, rawY);
            drain();
            // back() is the newest touch, which is this press.
            ASSERT_FALSE(platform.input().touches().empty());
            const engine::TouchPoint& touch = platform.input().touches().back();
            EXPECT_NEAR(touch.x, logicalX, 1.0f) << size.width << "x" << size.height << " at " << f;
            EXPECT_NEAR(touch.y, logicalY, 1.0f) << size.width << "x" << size.height << " at " << f;
            pushFinger(SDL_FINGERUP, 7, finger, rawX, rawY);
            ++finger;
        }
        drain();
    }
}

// At 1200x540 the bars are 120 pixels wide. Raw x 0.02 is window pixel 24, inside the left bar, so
// x clamps to 0, while y 0.5 maps to 270 of 540.
TEST_F(PlatformTest, TouchesOnTheBarsClampToTheEdge) {
    start();
    SDL_SetWindowSize(platform.window(), 1200, 540);
    drain();
    pushFinger(SDL_FINGERDOWN, 7, 1, 0.02f, 0.5f);
    drain();
    ASSERT_EQ(platform.input().touches().size(), 1u);
    EXPECT_FLOAT_EQ(platform.input().touches()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(platform.input().touches()[0].y, 270.0f);
}

// SDL_MOUSE_TOUCHID marks touch events that SDL makes from the mouse; they add no touch and leave
// touchSeen false.
TEST_F(PlatformTest, TouchesMadeByTheMouseAreIgnored) {
    start();
    pushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f);
    drain();
    EXPECT_TRUE(platform.input().touches().empty());
    EXPECT_FALSE(platform.input().touchSeen());
}

// Quit makes this pump return false, yet the finger queued after it is still processed. The next
// pump returns true, so quit is reported once and does not stick.
TEST_F(PlatformTest, QuitStillLetsTheRestOfTheQueueThrough) {
    start();
    pushType(SDL_QUIT);
    pushFinger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f);
    EXPECT_FALSE(platform.pumpEvents());
    EXPECT_EQ(platform.input().touches().size(), 1u);
    EXPECT_TRUE(platform.pumpEvents());
}

// Focus loss, hiding and resizing each mark the held touch as cancelled; finger ID 1 is reused in
// every round.
TEST_F(PlatformTest, FocusLossAndResizeCancelTouches) {
    start();
    for (Uint8 windowEvent : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESIZED}) {
        pushFinger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f);
        drain();
        ASSERT_TRUE(platform.input().touches().back().active);
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        event.window.windowID = SDL_GetWindowID(platform.window());
        push(event);
        drain();
        EXPECT_TRUE(platform.input().touches().back().cancelled) << int(windowEvent);
        drain();
    }
}

// Only a fresh Return press with either Alt key toggles. The repeat and the plain Return leave
// fullscreen on, right Alt turns it off, and the window comes back at 960x540.
TEST_F(PlatformTest, AltReturnTogglesFullscreenOncePerPress) {
    start();
    pushKey(SDL_SCANCODE_RETURN, KMOD_LALT, false);
    drain();
    EXPECT_TRUE(platform.displayState().fullscreen);
    pushKey(SDL_SCANCODE_RETURN, KMOD_LALT, true);
    drain();
    EXPECT_TRUE(platform.displayState().fullscreen);
    pushKey(SDL_SCANCODE_RETURN, KMOD_NONE, false);
    drain();
    EXPECT_TRUE(platform.displayState().fullscreen);
    pushKey(SDL_SCANCODE_RETURN, KMOD_RALT, false);
    drain();
    const engine::DisplayState state = platform.displayState();
    EXPECT_FALSE(state.fullscreen);
    EXPECT_EQ(state.width, 960);
    EXPECT_EQ(state.height, 540);
}

// The windowed size set before going fullscreen, 1100x700, is what displayState reports after
// coming back; vsync reads back whatever was last set.
TEST_F(PlatformTest, WindowModeAndVSyncReadBack) {
    start();
    SDL_SetWindowSize(platform.window(), 1100, 700);
    drain();
    EXPECT_TRUE(platform.setFullscreen(true));
    EXPECT_TRUE(platform.displayState().fullscreen);
    EXPECT_TRUE(platform.setFullscreen(false));
    const engine::DisplayState windowed = platform.displayState();
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_EQ(windowed.width, 1100);
    EXPECT_EQ(windowed.height, 700);

    EXPECT_TRUE(platform.setVSync(false));
    EXPECT_FALSE(platform.displayState().vsync);
    EXPECT_TRUE(platform.setVSync(true));
    EXPECT_TRUE(platform.displayState().vsync);
}

// Two locale events in one pump raise the flag once, and the next pump clears it, so the flag
// means a change arrived during the last pump.
TEST_F(PlatformTest, LocaleChangesCollapseIntoOneFrame) {
    start();
    pushType(SDL_LOCALECHANGED);
    pushType(SDL_LOCALECHANGED);
    drain();
    EXPECT_TRUE(platform.localeChanged());
    drain();
    EXPECT_FALSE(platform.localeChanged());
}

// The callback throws, and the platform logs a message instead of letting the exception escape the
// pump. The background flag still rises, for that pump only. The did-enter event raises the flag
// again without calling the callback.
TEST_F(PlatformTest, BackgroundEventsSetTheFlagAndRunTheCallback) {
    int calls = 0;
    engine::PlatformConfig config;
    config.onEnteringBackground = [&calls] {
        ++calls;
        throw std::runtime_error("refused");
    };
    start(config);
    pushType(SDL_APP_WILLENTERBACKGROUND);
    drain();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(platform.enteredBackground());
    EXPECT_NE(std::find(log.begin(), log.end(), "Unhandled exception in the entering-background callback"),
              log.end());
    drain();
    EXPECT_FALSE(platform.enteredBackground());
    pushType(SDL_APP_DIDENTERBACKGROUND);
    drain();
    EXPECT_TRUE(platform.enteredBackground());
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformTest, GamepadPresentAtStartIsOpenedOnce) {
    // The test starts the controller subsystem itself so the virtual pad can be attached before
    // the platform starts; SDL_Quit at the end undoes it.
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0);
    {
        // Scoped so that both virtual pads are gone before shutdown and SDL_Quit.
        engine::VirtualGamepad pad;
        ASSERT_TRUE(pad.attach("Test Pad"));
        start();
        drain();
        // Pad slots count from 1, and the pad present at start is listed once.
        ASSERT_EQ(platform.input().gamepads().size(), 1u);
        EXPECT_TRUE(platform.input().gamepadConnected(1));
        pad.detach();
        drain();
        drain();
        // After the unplug the slot stays in the list, marked as disconnected.
        ASSERT_EQ(platform.input().gamepads().size(), 1u);
        EXPECT_FALSE(platform.input().gamepadConnected(1));

        engine::VirtualGamepad again;
        ASSERT_TRUE(again.attach("Test Pad"));
        drain();
        // Plugging a pad in again adds slot 2 instead of reusing slot 1.
        ASSERT_EQ(platform.input().gamepads().size(), 2u);
        EXPECT_TRUE(platform.input().gamepadConnected(2));
    }
    platform.shutdown();
    SDL_Quit();
}

TEST_F(PlatformTest, AKeyTappedBetweenTwoPumpsConfirms) {
    start();
    // A pushed key event never reaches SDL's keyboard state: exactly what a press and release between two
    // pumps leaves behind.
    pushKey(SDL_SCANCODE_SPACE, KMOD_NONE, false);
    drain();
    // Space sets both the confirm pulse and the tracked-key press, each for one pump only.
    EXPECT_TRUE(platform.input().pulses().confirm);
    EXPECT_TRUE(platform.input().keyPressed(engine::TrackedKey::Space));
    drain();
    EXPECT_FALSE(platform.input().pulses().confirm);
    pushKey(SDL_SCANCODE_SPACE, KMOD_NONE, true);  // a key repeat is no new press
    drain();
    EXPECT_FALSE(platform.input().pulses().confirm);
}

// Pushed controller events change no SDL button state, so each button counts as pressed with
// nothing held, as with a quick tap between pumps.
TEST_F(PlatformTest, AGamepadButtonTappedBetweenTwoPumpsCounts) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0);
    {
        engine::VirtualGamepad pad;
        ASSERT_TRUE(pad.attach("Test Pad"));
        start();
        drain();
        ASSERT_TRUE(platform.input().gamepadConnected(1));
        // which must be the pad's instance ID for the platform to match the event to slot 1.
        const auto pushButton = [&pad](SDL_GameControllerButton button) {
            SDL_Event event;
            SDL_zero(event);
            event.type = SDL_CONTROLLERBUTTONDOWN;
            event.cbutton.which = pad.instance();
            event.cbutton.button = static_cast<Uint8>(button);
            event.cbutton.state = SDL_PRESSED;
            push(event);
        };
        pushButton(SDL_CONTROLLER_BUTTON_A);
        pushButton(SDL_CONTROLLER_BUTTON_START);
        // A gives confirm and a south press on slot 1, and Start gives startPressed; in the next
        // pump B and D-pad up give back and up while the earlier pulses have cleared.
        drain();
        EXPECT_TRUE(platform.input().pulses().confirm);
        EXPECT_TRUE(platform.input().southPressed(1));
        EXPECT_TRUE(platform.input().startPressed());
        EXPECT_FALSE(platform.input().southHeld(1));
        pushButton(SDL_CONTROLLER_BUTTON_B);
        pushButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
        drain();
        EXPECT_FALSE(platform.input().pulses().confirm);
        EXPECT_FALSE(platform.input().startPressed());
        EXPECT_TRUE(platform.input().pulses().back);
        EXPECT_TRUE(platform.input().pulses().up);
        drain();
        EXPECT_FALSE(platform.input().pulses().back || platform.input().pulses().up);
    }
    platform.shutdown();
    SDL_Quit();
}

// A second shutdown does nothing. Afterwards the handles are null, setVSync fails and the display
// width reads 0.
TEST_F(PlatformTest, ShutdownTwiceIsHarmless) {
    start();
    platform.shutdown();
    platform.shutdown();
    EXPECT_EQ(platform.window(), nullptr);
    EXPECT_EQ(platform.renderer(), nullptr);
    EXPECT_FALSE(platform.setVSync(true));
    EXPECT_EQ(platform.displayState().width, 0);
}

}  // namespace
