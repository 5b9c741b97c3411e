// The whole game under a seeded stream of random input: keys, pointer moves and clicks, finger touches, a
// gamepad that comes and goes, window resizes and focus changes, pushed into SDL's queue between the real
// frames of the frame loop, which draw every frame. After every frame the screen flow's rules are checked and
// the settings file must read back as the settings the game holds. BRIMVALE_SOAK_SEED and BRIMVALE_SOAK_FRAMES
// in the environment replay or lengthen a run.
#include "app/frame_loop.h"

#include "app/self_test.h"
#include "app/user_settings.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/virtual_gamepad.h"
#include "kit/frontend_ui.h"
#include "tests/app/game_assets.h"
#include "tests/app/temporary_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#ifndef BRIMVALE_SOAK_FRAMES
// Frame count used unless the build defines one; BRIMVALE_SOAK_FRAMES in the environment still
// overrides it at run time.
#define BRIMVALE_SOAK_FRAMES 10000
#endif

namespace {

using brimvale::Action;
using brimvale::FrameLoop;
using brimvale::Screen;

// Seed used unless BRIMVALE_SOAK_SEED is set. It is printed at the end and in every failure trace
// so that the run can be repeated.
constexpr std::uint32_t kDefaultSeed = 20261213;
// The number of Screen values the checks accept. framesOn keeps one slot per value, and checkFrame
// rejects any value outside 0 to 11.
constexpr std::int32_t kScreenCount = 12;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    // An unset or empty variable gives the fallback. Text that is not a number gives 0 through
    // strtoull, which means seed 0 or a run of zero frames.
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the file as bytes. A missing file gives an empty string, because the failed stream's
    // iterators are equal at once.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every screen change the screen flow and the frame loop can make within one frame.
const std::set<std::pair<Screen, Screen>>& allowedChanges() {
    // Built once on the first call. A frame that stays on the same screen is never looked up here.
    static const std::set<std::pair<Screen, Screen>> changes = {
        {Screen::MainMenu, Screen::MapSelect},     {Screen::MainMenu, Screen::Settings},
        {Screen::MapSelect, Screen::Playing},      {Screen::MapSelect, Screen::MainMenu},
        {Screen::Settings, Screen::MainMenu},      {Screen::Settings, Screen::Pause},
        {Screen::Playing, Screen::Pause},          {Screen::Playing, Screen::Aftermath},
        {Screen::Pause, Screen::Playing},          {Screen::Pause, Screen::Settings},
        {Screen::Pause, Screen::PauseConfirm},     {Screen::PauseConfirm, Screen::Pause},
        {Screen::PauseConfirm, Screen::Playing},   {Screen::PauseConfirm, Screen::MainMenu},
        {Screen::Aftermath, Screen::ResultPrompt}, {Screen::ResultPrompt, Screen::Victory},
        {Screen::ResultPrompt, Screen::Defeat},    {Screen::Victory, Screen::Playing},
        {Screen::Victory, Screen::MainMenu},       {Screen::Defeat, Screen::Playing},
        {Screen::Defeat, Screen::MainMenu},
        // The records, and watching a replay: one left undecided ends in the main menu.
        {Screen::MapSelect, Screen::Records},      {Screen::Records, Screen::MapSelect},
        {Screen::Records, Screen::Playing},        {Screen::Playing, Screen::MainMenu},
    };
    return changes;
}

// The frames in which the battle may move: Playing throughout the frame, or the aftermath and its prompt.
bool battleMayStep(Screen before, Screen after) {
    // For example, a Playing-to-Pause frame must leave the battle where it was, while
    // Playing-to-Aftermath may step, since the deciding step happens in that same frame.
    return (before == Screen::Playing && (after == Screen::Playing || after == Screen::Aftermath)) ||
           (before == Screen::Aftermath && (after == Screen::Aftermath || after == Screen::ResultPrompt)) ||
           (before == Screen::ResultPrompt && after == Screen::ResultPrompt);
}

// The screens where the flow's kept outcome must match the battle's own outcome.
bool showsDecidedBattle(Screen screen) {
    return screen == Screen::Aftermath || screen == Screen::ResultPrompt || screen == Screen::Victory ||
           screen == Screen::Defeat;
}

// What the run saw, for the report at its end.
struct Tally {
    // Indexed by screen value. A frame is counted only when it passed its checks and did not end
    // the game.
    std::array<std::int64_t, kScreenCount> framesOn{};
    // Counts pushed SDL events and also every gamepad turn, including turns that attach nothing.
    std::int64_t events = 0;
    std::int64_t exits = 0;
    std::int64_t settingsWrites = 0;
    std::int64_t padAttaches = 0;
    std::int64_t decided = 0;
};

class RandomInputSoak : public ::testing::Test {
protected:
    // The temporary home whose path becomes XDG_DATA_HOME.
    RandomInputSoak() : home("random-input-soak-home") {}

    // Set before any game starts: the dummy drivers need no display or sound device, and
    // XDG_DATA_HOME puts the settings file inside the temporary home, at the path settingsFile
    // gives.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    }

    // Ends the game even when an assertion stopped the run midway.
    void TearDown() override { endGame(); }

    std::filesystem::path settingsFile() const { return home.path() / "Quillmoor" / "Brimvale" / "settings.ini"; }

    // A fresh game on the main menu, started as a player starts it: the settings come from the file.
    ::testing::AssertionResult startGame() {
        // Default launch options, with the asset folder named relative to the tests folder, as
        // besideTheTests computes it.
        game = std::make_unique<FrameLoop>(brimvale::LaunchOptions{}, besideTheTests(kGameAssets));
        // startUp returns a code only when start-up ends the program. No value means the game is
        // up.
        if (const std::optional<int> code = game->startUp()) {
            return ::testing::AssertionFailure() << "start-up ended with " << *code;
        }
        return ::testing::AssertionSuccess();
    }

    // The pad belongs to SDL's joystick layer, which the game's shut-down takes down.
    void endGame() {
        pad.detach();
        game.reset();
    }

    // Returns a reference into the running game, so it dangles after endGame; the run copies it
    // before restarting.
    const brimvale::UserSettings& heldSettings() { return game->selfTestGame().settings; }

    // ---- the random input ----

    int below(int count) { return static_cast<int>(random() % static_cast<std::uint32_t>(count)); }
    // below(100) gives 0 to 99, so chance(p) is true for p of those 100 values.
    bool chance(int percent) { return below(100) < percent; }

    // Each event carries the game window's id.
    std::uint32_t windowId() { return SDL_GetWindowID(game->gamePlatform().window()); }

    // A point in the window, now and then a little outside it.
    std::pair<int, int> windowPoint() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(game->gamePlatform().window(), &width, &height);
        // below(width + 40) − 20 spans −20 to width + 19, up to 20 pixels outside each edge.
        return {below(width + 40) - 20, below(height + 40) - 20};
    }

    void push(SDL_Event& event) {
        // SDL_PushEvent returns 1 when the event was queued. This ASSERT only returns from push,
        // so the callers check for a fatal failure afterwards.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ++tally.events;
    }

    bool confirmWouldExit() {
        // True when a confirm on the main menu would press the focused exit button and end the
        // game.
        return game->currentScreen() == Screen::MainMenu && game->frontendUi().focusedId() == "exit";
    }

    void pushKey() {
        // Up and Down appear twice each, so they come up twice as often as the other keys.
        static constexpr std::array<SDL_Scancode, 16> keys = {
            SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,
            SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,  SDL_SCANCODE_W,     SDL_SCANCODE_A,
            SDL_SCANCODE_S,      SDL_SCANCODE_D,      SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB,
            SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,   SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_KP_ENTER,
        };
        SDL_Scancode key = keys[static_cast<std::size_t>(below(static_cast<int>(keys.size())))];
        const bool confirm =
            key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_SPACE || key == SDL_SCANCODE_KP_ENTER;
        // The exit button ends the run's game; it is taken now and then, not at every confirm that lands on it.
        if (confirm && confirmWouldExit() && !chance(25)) {
            // Three in four confirms that would exit become Up, which moves the focus away from
            // the button.
            key = SDL_SCANCODE_UP;
        }
        SDL_Event event;
        SDL_zero(event);
        // Seven in ten events are presses. The releases are not paired with earlier presses, so
        // the game gets ups without downs.
        event.type = chance(70) ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = windowId();
        event.key.state = event.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Only a press can be a repeat, one time in ten.
        event.key.repeat = event.type == SDL_KEYDOWN && chance(10) ? 1 : 0;
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        // Alt+Return switches the window mode, which the settings file follows.
        event.key.keysym.mod = key == SDL_SCANCODE_RETURN && chance(8) ? KMOD_LALT : KMOD_NONE;
        push(event);
    }

    void pushPointer() {
        const auto [x, y] = windowPoint();
        SDL_Event event;
        SDL_zero(event);
        if (chance(55)) {
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = windowId();
            event.motion.x = x;
            event.motion.y = y;
            event.motion.xrel = x - pointer.first;
            event.motion.yrel = y - pointer.second;
            // The left-button mask is set while a press is held, so the motion becomes a drag.
            event.motion.state = mouseDown ? SDL_BUTTON_LMASK : 0;
            pointer = {x, y};
        } else {
            // A press and its release, mostly where the pointer rests, so that clicks land on what it shows.
            mouseDown = !mouseDown;
            if (mouseDown && confirmWouldExit()) {
                // No press is sent while exit has focus. mouseDown is set back, so the next click
                // turn is again a press.
                mouseDown = false;
                return;
            }
            event.type = mouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = windowId();
            event.button.button = chance(90) ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
            event.button.state = mouseDown ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            const bool moved = chance(20);
            // One click in five lands on the new point without a motion event first; pointer keeps
            // its old value.
            event.button.x = moved ? x : pointer.first;
            event.button.y = moved ? y : pointer.second;
        }
        push(event);
    }

    void pushFinger() {
        SDL_Event event;
        SDL_zero(event);
        // fingersDown tracks three fingers, so each finger goes down before it moves or lifts.
        const SDL_FingerID finger = below(3);
        const bool down = fingersDown[static_cast<std::size_t>(finger)];
        // A finger that is up always goes down. A finger that is down moves six times in ten and
        // otherwise lifts.
        event.type = !down ? SDL_FINGERDOWN : chance(60) ? SDL_FINGERMOTION : SDL_FINGERUP;
        if (event.type == SDL_FINGERDOWN && confirmWouldExit()) {
            // The touch is dropped before fingersDown changes, so the finger stays up.
            return;
        }
        // A finger that moves stays down. Only FINGERUP clears its slot.
        fingersDown[static_cast<std::size_t>(finger)] = event.type != SDL_FINGERUP;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = finger;
        event.tfinger.windowID = windowId();
        // (below(1040) − 20) / 1000 spans −0.02 to 1.019, just outside the 0-to-1 range at both
        // ends.
        event.tfinger.x = static_cast<float>(below(1040) - 20) / 1000.0f;
        event.tfinger.y = static_cast<float>(below(1040) - 20) / 1000.0f;
        event.tfinger.pressure = 1.0f;
        push(event);
    }

    void useGamepad() {
        // Counted whether or not this turn does anything.
        ++tally.events;
        if (!pad.attached()) {
            // With no pad attached, three turns in ten attach one; the other turns do nothing.
            if (chance(30)) {
                ASSERT_TRUE(pad.attach("Soak Pad"));
                ++tally.padAttaches;
            }
            return;
        }
        const int choice = below(100);
        // With a pad attached, 8% of turns detach it, 22% move a stick axis, and the other 70%
        // press or release a button.
        if (choice < 8) {
            pad.detach();
        } else if (choice < 30) {
            // below(65536) − 32768 covers the whole int16 range, −32768 to 32767.
            const std::int16_t value = static_cast<std::int16_t>(below(65536) - 32768);
            pad.setAxis(chance(50) ? engine::VirtualAxis::LeftX : engine::VirtualAxis::LeftY, value);
        } else {
            static constexpr std::array<engine::VirtualButton, 7> buttons = {
                engine::VirtualButton::South,   engine::VirtualButton::East,     engine::VirtualButton::Start,
                engine::VirtualButton::DPadUp,  engine::VirtualButton::DPadDown, engine::VirtualButton::DPadLeft,
                engine::VirtualButton::DPadRight,
            };
            const engine::VirtualButton button = buttons[static_cast<std::size_t>(below(7))];
            const bool down = chance(50);
            // Only a South press is held back while exit has focus. A South release still goes
            // through.
            if (!(down && button == engine::VirtualButton::South && confirmWouldExit())) {
                pad.setButton(button, down);
            }
        }
    }

    void pushWindowChange() {
        SDL_Event event;
        SDL_zero(event);
        const int choice = below(100);
        if (choice < 10) {
            // One in ten window changes sends a background event, which carries no window id.
            event.type = SDL_APP_DIDENTERBACKGROUND;
            push(event);
            return;
        }
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId();
        if (choice < 50) {
            event.window.event = SDL_WINDOWEVENT_RESIZED;
            // Sizes from 320 to 1919 wide and 200 to 1099 high.
            event.window.data1 = 320 + below(1600);
            event.window.data2 = 200 + below(900);
        } else {
            // Focus is lost or gained at random, in no fixed order.
            event.window.event = chance(50) ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
        }
        push(event);
    }

    void pushFrameInput() {
        // 45% of frames get no input. The others get one to three items.
        const int count = chance(45) ? 0 : 1 + below(3);
        // Stops early after a fatal failure, because an ASSERT inside a helper only returns from
        // that helper.
        for (int i = 0; i < count && !::testing::Test::HasFatalFailure(); ++i) {
            const int kind = below(100);
            // The shares are keys 32%, pointer 30%, fingers 16%, gamepad 17% and window 5%.
            if (kind < 32) {
                pushKey();
            } else if (kind < 62) {
                pushPointer();
            } else if (kind < 78) {
                pushFinger();
            } else if (kind < 95) {
                useGamepad();
            } else {
                pushWindowChange();
            }
        }
    }

    // Now and then a battle in play is decided in its next step, so that the aftermath and the result screens
    // come round: by turns the hero falls or the daemon does.
    void maybeDecideTheBattle() {
        // Only while Playing, in 3% of frames.
        if (game->currentScreen() != Screen::Playing || !chance(3)) {
            return;
        }
        brimvale::Battle& battle = game->battleView().battle();
        // The edit is made before the frame, so the frame's own step finds the battle decided.
        // tally.decided counts these edits, not the result screens reached.
        if (tally.decided % 2 == 0) {
            battle.heroHealth = 0.0f;
        } else {
            battle.daemonSlain = true;
        }
        ++tally.decided;
    }

    // ---- the checks after a frame ----

    ::testing::AssertionResult checkFrame(Screen before, double elapsedBefore) {
        const Screen after = game->currentScreen();
        const auto value = static_cast<std::int32_t>(after);
        // LoadingBattle is a valid value, but it must never be the screen at the end of a frame.
        if (value < 0 || value >= kScreenCount || after == Screen::LoadingBattle) {
            return ::testing::AssertionFailure() << "screen " << value << " is not one the game shows";
        }
        // Staying on the same screen is always allowed.
        if (after != before && !allowedChanges().contains({before, after})) {
            return ::testing::AssertionFailure() << "the screen went from " << static_cast<int>(before) << " to "
                                                 << value << " in one frame";
        }
        const brimvale::Battle& battle = game->battleView().battle();
        const double moved = battle.elapsed - elapsedBefore;
        // A battle started this frame resets elapsed to 0. The change from the old elapsed is then
        // excused instead of counted as movement.
        const bool newBattle = after == Screen::Playing && before != Screen::Playing && battle.elapsed == 0.0;
        if (battleMayStep(before, after)) {
            // Whole steps of 1/60 s, at most six (0.1 s) in a frame.
            const double steps = moved / static_cast<double>(brimvale::kBattleStepSeconds);
            // With kBattleStepSeconds as 1/60, a 0.05 s move is 3.0 steps and passes. A move of
            // 0.025 s gives 1.5 steps and fails. The 1e-3 tolerance absorbs floating-point error.
            if (moved < 0.0 || steps > 6.0 + 1e-3 || std::fabs(steps - std::round(steps)) > 1e-3) {
                return ::testing::AssertionFailure() << "the battle moved " << moved << " s in one frame";
            }
        } else if (moved != 0.0 && !newBattle) {
            return ::testing::AssertionFailure() << "the battle moved " << moved << " s going from screen "
                                                 << static_cast<int>(before) << " to " << value;
        }
        if (const ::testing::AssertionResult flow = checkFlowState(after, battle); !flow) {
            return flow;
        }
        if (const ::testing::AssertionResult shown = checkShownScreen(after); !shown) {
            return shown;
        }
        return checkSettingsFile();
    }

    ::testing::AssertionResult checkFlowState(Screen after, const brimvale::Battle& battle) {
        const brimvale::FrontendState& state = game->screenFlow().state();
        // An action must be handled in the same frame that raised it.
        if (state.pendingAction != Action::None) {
            return ::testing::AssertionFailure() << "action " << static_cast<int>(state.pendingAction)
                                                 << " is still pending after the frame";
        }
        // The outcome must be 1 or 2 on every frame, even before any battle has been decided;
        // further down, 1 goes with Victory and 2 with Defeat.
        if (state.outcome != 1 && state.outcome != 2) {
            return ::testing::AssertionFailure() << "outcome " << state.outcome;
        }
        if (state.settingsOrigin != Screen::MainMenu && state.settingsOrigin != Screen::Pause) {
            return ::testing::AssertionFailure() << "settings open from " << static_cast<int>(state.settingsOrigin);
        }
        // Biomes must lie in 0 to 3, and the selected map card in −1 to 19.
        if (state.biomeShown < 0 || state.biomeShown > 3 || state.biomeRequested < 0 || state.biomeRequested > 3 ||
            state.selectedMapCard < -1 || state.selectedMapCard > 19) {
            return ::testing::AssertionFailure() << "map selection " << state.biomeShown << " "
                                                 << state.biomeRequested << " " << state.selectedMapCard;
        }
        if (after == Screen::PauseConfirm && state.pendingConfirm != Action::PlayOrRestart &&
            state.pendingConfirm != Action::MainMenu) {
            return ::testing::AssertionFailure() << "the confirmation asks about action "
                                                 << static_cast<int>(state.pendingConfirm);
        }
        // On the result screens, the battle's outcome, as a number, must equal the outcome the
        // flow kept.
        if (showsDecidedBattle(after) && static_cast<std::int32_t>(battle.outcome) != state.outcome) {
            return ::testing::AssertionFailure() << "screen " << static_cast<int>(after) << " over a battle of outcome "
                                                 << static_cast<int>(battle.outcome) << ", the flow kept "
                                                 << state.outcome;
        }
        if ((after == Screen::Victory && state.outcome != 1) || (after == Screen::Defeat && state.outcome != 2)) {
            return ::testing::AssertionFailure() << "result screen " << static_cast<int>(after) << " for outcome "
                                                 << state.outcome;
        }
        const std::int32_t map = game->currentMapChoice();
        // Checked on every screen: the map choice lies in 0 to 19 and is the map the battle is
        // actually on.
        if (map < 0 || map > 19 || brimvale::mapIndex(battle) != map) {
            return ::testing::AssertionFailure() << "map choice " << map << ", the battle is on map "
                                                 << brimvale::mapIndex(battle);
        }
        return ::testing::AssertionSuccess();
    }

    // Exactly the current screen's element is shown; Playing and Aftermath show none.
    ::testing::AssertionResult checkShownScreen(Screen after) {
        for (const Screen menu : brimvale::kMenuScreens) {
            const std::string_view id = brimvale::screenElementId(menu);
            // An element must be visible exactly when its screen is the current one. On Playing
            // and Aftermath no menu screen matches, so all elements must be hidden.
            if (game->frontendUi().elementVisible(id) != (menu == after)) {
                return ::testing::AssertionFailure() << "on screen " << static_cast<int>(after) << " the element '"
                                                     << id << "' is " << (menu == after ? "hidden" : "shown");
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The file, whenever it changed, holds seven lines that read back as the settings the game holds.
    ::testing::AssertionResult checkSettingsFile() {
        const std::string text = readFile(settingsFile());
        // Counts each new content of the file as one write. Since lastSettingsText starts empty, a
        // file that does not exist yet is not counted.
        if (text != lastSettingsText) {
            lastSettingsText = text;
            ++tally.settingsWrites;
            if (std::count(text.begin(), text.end(), '\n') != 7) {
                return ::testing::AssertionFailure() << "the settings file is not seven lines:\n" << text;
            }
        }
        // Read back on every frame, not only after a change, so held settings that were never
        // written also fail the check.
        if (brimvale::loadUserSettings(settingsFile()) != heldSettings()) {
            return ::testing::AssertionFailure() << "the settings file does not read back as the settings held:\n"
                                                 << text;
        }
        return ::testing::AssertionSuccess();
    }

    std::string report() const {
        std::ostringstream out;
        out << tally.events << " events, " << tally.exits << " exits, " << tally.settingsWrites
            << " settings files, " << tally.padAttaches << " pads attached, " << tally.decided
            << " battles decided; frames per screen:";
        for (std::int32_t s = 0; s < kScreenCount; ++s) {
            out << ' ' << tally.framesOn[static_cast<std::size_t>(s)];
        }
        return out.str();
    }

    TemporaryFolder home;
    // Every random choice draws from this one generator. The same seed gives the same input
    // stream, though real frame times can still change what the game does with it.
    std::mt19937 random;
    std::unique_ptr<FrameLoop> game;
    engine::VirtualGamepad pad;
    // The last pointer position, used for motion deltas and for clicks that stay in place.
    std::pair<int, int> pointer{0, 0};
    bool mouseDown = false;
    std::array<bool, 3> fingersDown{};
    std::string lastSettingsText;
    Tally tally;
};

TEST_F(RandomInputSoak, EveryScreenHoldsUpUnderRandomInput) {
    // The environment value is cut down to 32 bits.
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("BRIMVALE_SOAK_SEED", kDefaultSeed));
    const std::uint64_t frames = fromEnvironment("BRIMVALE_SOAK_FRAMES", BRIMVALE_SOAK_FRAMES);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (BRIMVALE_SOAK_SEED replays it)");
    random.seed(seed);
    ASSERT_TRUE(startGame());

    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        pushFrameInput();
        // Ends the run if a push failed with a fatal assertion.
        ASSERT_FALSE(HasFatalFailure());
        // Decided before before and elapsedBefore are read, so the deciding step falls inside this
        // frame's checks.
        maybeDecideTheBattle();
        const Screen before = game->currentScreen();
        const double elapsedBefore = game->battleView().battle().elapsed;
        // The frame returns a code only when the game ends.
        const std::optional<int> end = game->frame();
        if (end) {
            // Only the exit button ends the game here; a new one must start from the settings just held.
            ASSERT_EQ(*end, 0) << "the game failed on screen " << static_cast<int>(before);
            // Copied before endGame destroys the game that the reference points into.
            const brimvale::UserSettings held = heldSettings();
            ++tally.exits;
            endGame();
            ASSERT_TRUE(startGame());
            // The new game reads its settings from the file, so they must equal the ones held
            // before the exit.
            ASSERT_EQ(heldSettings(), held) << "the settings did not survive a restart";
            // The new game's first frame has not run yet, so no checks are made for this frame.
            continue;
        }
        ASSERT_TRUE(checkFrame(before, elapsedBefore));
        // Counted only after the checks have passed.
        ++tally.framesOn[static_cast<std::size_t>(game->currentScreen())];
    }
    std::cout << "[ soak     ] seed " << seed << ", " << frames << " frames: " << report() << '\n';
    // The run went round the battle's whole road. Which menus beside it a random stream reaches depends on
    // real frame times (the aftermath lasts 2.5 s of them), so the report above lists them without a demand.
    const auto shown = [this](Screen screen) { return tally.framesOn[static_cast<std::size_t>(screen)] > 0; };
    // Every screen on the way from the main menu to a decided battle must have been shown at least
    // once.
    for (const Screen screen : {Screen::MainMenu, Screen::MapSelect, Screen::Playing, Screen::Pause,
                                Screen::Aftermath, Screen::ResultPrompt}) {
        EXPECT_TRUE(shown(screen)) << "screen " << static_cast<int>(screen) << " never shown";
    }
    EXPECT_TRUE(shown(Screen::Victory) || shown(Screen::Defeat)) << "no result screen shown";
}

}  // namespace
