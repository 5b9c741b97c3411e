/*
 * Drives the game end to end as a scripted player and checks what each screen shows, stopping at
 * the first mismatch with one logged message. It uses the same flow, UI, runner, music and
 * settings objects that play uses. SelfTest holds the game reference, a virtual gamepad and a
 * scratch folder. run() checks the start state, then tests input on the pad, then makes one full
 * pass per language. Each pass is a chain of steps joined by &&, and each step leaves the game on
 * the screen the next one expects, so the order matters. checkScreen draws and measures every
 * visited screen, and can save it as a screenshot named by step and language suffix.
 */
#include "app/self_test.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "app/music_policy.h"
#include "app/screen.h"
#include "app/screen_content.h"
#include "app/screen_flow.h"
#include "app/settings_store.h"
#include "app/user_settings.h"
#include "battle/pilot/hero_sight.h"
#include "battle/pilot/veteran.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/audio.h"
#include "engine/battle_controls.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "engine/virtual_gamepad.h"
#include "kit/document_model.h"
#include "kit/frontend_ui.h"

namespace brimvale {

namespace {

// Log prefixes that keep frontend failures apart from input failures in the platform log.
constexpr const char* kFrontendSmoke = "Brimvale frontend smoke: ";
constexpr const char* kInputSmoke = "Brimvale input smoke: ";
// The name given to the virtual pad on attach, which is also how inputSelfTest finds the pad's
// slot among the connected gamepads.
constexpr const char* kPadName = "Brimvale input smoke";

// Seconds per frame handed to playFrame by the input test, the aftermath and the combat checks.
// With kBattleFrames this makes the 0.4 s walk that each input measurement covers.
constexpr float kSmokeStep = 0.05f;
// The battles behind the result screens: the veteran autopilot wins the first, standing still loses the
// second. A battle lasts some eleven minutes; the cap is far beyond that.
constexpr std::uint32_t kVictorySeed = 1;
// stationaryBattleResults and combat pass the literal 123u rather than this constant.
constexpr std::uint32_t kDefeatSeed = 123;
// Steps of 1/60 s: a little over eleven minutes of battle.
constexpr int kDecidingStepsCap = 40000;
// Thirty seconds of steps of 1/60 s to catch the hero's sword at its impact.
constexpr int kSwingSearchSteps = 1800;
// Frames per runBattleFrames call. A full-speed walk covers 8 × 0.05 × speed, so a hero at speed
// 100 walks 40 units.
constexpr int kBattleFrames = 8;
// Geometry is compared in CSS pixels; layout rounds to whole pixels at most.
constexpr float kPixelSlack = 1.0f;
// Tolerance for containment checks, where one box must lie above, below or inside another. It is
// tighter than kPixelSlack, which is used for size matches.
constexpr float kEdgeSlack = 0.5f;

// A fresh folder of its own under the system's temporary folder for the scratch settings files, removed with
// what it holds however the self-test ends: the asset folder of an installed game is not the player's to
// write, and a run leaves nothing behind.
class ScratchFolder {
public:
    // On any failure the path stays empty. run() checks for this before doing anything else.
    ScratchFolder() {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (error) {
            return;
        }
        // mkdtemp fills in the six X characters of the string's own buffer in place, so the
        // pattern must be a writable std::string rather than a literal.
        std::string pattern = (temporary / "brimvale-smoke-XXXXXX").string();
        // mkdtemp creates the directory under a unique name, or returns null on failure, in which
        // case the folder stays empty.
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
        }
    }
    // Removes the folder and everything in it. Errors are swallowed so that destruction cannot
    // throw during stack unwinding.
    ~ScratchFolder() {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    // Copies are deleted so that only one object removes the folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

// Every settings row and button that checkSettingsLayout requires to be visible, non-empty and
// vertically inside the settings panel. The array size must match the number of ids listed.
constexpr std::array<std::string_view, 14> kSettingsControls = {
    "language-row", "master-row",     "master-less", "master-more", "music-row",     "music-less",  "music-more",
    "sfx-row",      "sfx-less",       "sfx-more",    "fullscreen-row", "vsync-row", "pixel-art-row", "settings-back",
};

// Lower edge of a rectangle, with y growing downwards as in CSS layout.
float bottom(const engine::Rect& r) { return r.y + r.h; }

// Straight-line distance between two positions. It serves as the walked distance, and
// battleAndPause divides it by time to get a speed.
float walkedBetween(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Facing indexes: 0 north, 2 east, 3 south-east, 4 south.
constexpr std::uint32_t kFacingNorth = 0;
// kFacingSouthEast is what both analog axes at full deflection must produce; kFacingEast and
// kFacingNorth are the facings for the right stick and for D-pad up.
constexpr std::uint32_t kFacingEast = 2;
constexpr std::uint32_t kFacingSouthEast = 3;

// Scripted run over one game object. The steps share the pad, the scratch folder, the current
// language suffix and the won battle recorded for the records screen.
class SelfTest {
public:
    // Keeps references only, so game and options must outlive the test. The scratch folder is
    // created here and removed when the test is destroyed.
    SelfTest(SelfTestGame& game, const LaunchOptions& launchOptions) : g(game), options(launchOptions) {}

    int run();

private:
    // Every failed check says which check failed; the caller only returns false.
    bool fail(const std::string& what) {
        // Logs the message with the frontend prefix and returns false, so a check can end with
        // "return fail(...)".
        g.platform.log(kFrontendSmoke + what);
        return false;
    }
    bool inputFail(const std::string& what) {
        // Same as fail, but with the input prefix used by inputSelfTest.
        g.platform.log(kInputSmoke + what);
        return false;
    }

    engine::Input& input() { return g.platform.input(); }
    engine::Audio& audio() { return g.platform.audio(); }
    Battle& battle() { return g.view.battle(); }
    // The current screen by value, read again on each call, so it reflects any dispatch made in
    // between.
    Screen screen() const { return g.flow.screen(); }

    bool pump();
    bool checkScreen(const std::string& base);
    bool checkArtwork(const std::string& name);
    bool checkMapSelectLayout();
    bool checkSettingsLayout();
    bool clickElement(std::string_view id);
    bool dispatch(Action action, std::int32_t direction = +1);
    bool expectScreen(Screen wanted, const std::string& step);
    bool expectFocus(std::string_view id, const std::string& step);
    bool runBattleFrames();
    void playerStep(float dt);
    bool menuMusicPlaying() const;
    std::string translate(const std::string& key) const;
    std::string scratchSettingsPath(bool legacy) const;

    bool inputSelfTest();
    bool preconditions();
    bool languagePass(std::int32_t language, const std::string& languageSuffix);
    bool menuAndSettings();
    bool volumes();
    bool settingsFileAndMapSelect(const SettingsSnapshot& remembered);
    bool mapChoices();
    bool biomeFocusFollows(std::int32_t biome);
    bool randomMapFromFocus();
    bool legacySettingsFile();
    bool battleAndPause();
    bool pauseConfirmations();
    bool stationaryBattleResults();
    bool decideBattle(Outcome wanted);
    bool resultScreens();
    bool biomesAndPixelArt();
    bool combat();
    bool recordsScreens();

    SelfTestGame& g;
    const LaunchOptions& options;
    engine::VirtualGamepad pad;
    ScratchFolder scratch;
    std::int32_t padSlot = 0;
    std::string suffix;
    // The battle the veteran won for the result screens, which the records then show.
    std::int32_t victoryMap = -1;
    double victoryElapsed = 0.0;
};

bool SelfTest::pump() {
    // pumpEvents returning false means the platform asked to quit. The test treats that as a
    // failure so that every caller unwinds at once.
    if (!g.platform.pumpEvents()) {
        return fail("the platform asked to quit during the self-test");
    }
    return true;
}

bool SelfTest::dispatch(Action action, std::int32_t direction) {
    // Logs the action by its numeric value, because Action has no name table here.
    if (!g.flow.dispatchAction(action, direction)) {
        return fail("action " + std::to_string(static_cast<int>(action)) + " failed");
    }
    return true;
}

bool SelfTest::expectScreen(Screen wanted, const std::string& step) {
    // step names the part of the script, and the screens are logged as numbers.
    if (screen() != wanted) {
        return fail(step + ": screen " + std::to_string(static_cast<int>(screen())) + " instead of " +
                    std::to_string(static_cast<int>(wanted)));
    }
    return true;
}

bool SelfTest::expectFocus(std::string_view id, const std::string& step) {
    // An empty id means nothing is focused, which is logged as ''.
    const std::string focused = g.ui.focusedId();
    if (focused != id) {
        return fail(step + ": focus on '" + focused + "' instead of '" + std::string(id) + "'");
    }
    return true;
}

// ---- The checked screen ------------------------------------------------------------------------

bool SelfTest::checkArtwork(const std::string& name) {
    // Checks that a screen's full-size artwork has loaded and covers the screen element. Settings
    // opened over the pause menu are the exception: there the artwork must be present but hidden.
    // Screens outside the switch pass without a check.
    const Screen shown = screen();
    const FrontendState& state = g.flow.state();
    const std::string_view screenId = screenElementId(shown);
    // Settings keep the origin screen they were opened from, and that origin decides between the
    // two cases below.
    const bool settingsFromPause = shown == Screen::Settings && state.settingsOrigin == Screen::Pause;
    if (settingsFromPause) {
        // The pause menu keeps the battle in sight: the title art must stay hidden there.
        const auto art = g.ui.firstImage(screenId);
        // A missing image fails here just like a visible one.
        if (!art || art->visible) {
            return fail("artwork failed to load or cover its screen: " + name);
        }
        return true;
    }
    std::string source;
    switch (shown) {
    case Screen::MainMenu:
    case Screen::MapSelect:
    case Screen::Settings: source = "titlepic.png"; break;
    case Screen::Victory: source = "victory-art.png"; break;
    case Screen::Defeat: source = "defeat-art.png"; break;
    // Playing, Pause, Aftermath, ResultPrompt, Records and any other screen show no full-screen
    // artwork to check.
    default: return true;
    }
    const auto art = g.ui.firstImage(screenId);
    const auto box = g.ui.elementRect(screenId);
    // The art counts as loaded only when its natural size is above zero and its source is the
    // expected file. Its rectangle must then match the screen element within one pixel on all four
    // values.
    const bool covers = art && box && art->visible && art->src == source && art->naturalWidth > 0 &&
                        art->naturalHeight > 0 && std::abs(art->rect.w - box->w) <= kPixelSlack &&
                        std::abs(art->rect.h - box->h) <= kPixelSlack && std::abs(art->rect.x - box->x) <= kPixelSlack &&
                        std::abs(art->rect.y - box->y) <= kPixelSlack;
    if (!covers) {
        return fail("artwork failed to load or cover its screen: " + name);
    }
    return true;
}

// Checks the map screen's layout. The random-map button sits at the top of the panel, every biome
// tab lies below it, and the back button sits inside the panel. Only cards of the shown biome are
// visible, each lies between the lowest tab and the back button, and each has its own preview
// loaded.
bool SelfTest::checkMapSelectLayout() {
    const std::string panelId = g.ui.firstIdWithClass("maps-panel");
    // An empty class lookup skips the rect query and leaves panelBox empty, which fails just
    // below.
    const auto panelBox = panelId.empty() ? std::nullopt : g.ui.elementRect(panelId);
    const auto random = g.ui.elementRect("map-random");
    const auto backBox = g.ui.elementRect("map-back");
    if (!panelBox || !random || !backBox) {
        return fail("primary random-map action or map footer misplaced");
    }
    const engine::Rect panel = *panelBox;
    const engine::Rect back = *backBox;
    std::array<std::optional<engine::Rect>, kBiomeCount> tabs;
    // tabsBottom tracks the lowest tab edge seen so far, which is the line no card may rise above.
    float tabsBottom = 0.0f;
    // Starts true only when the random button exists, and becomes false as soon as one tab starts
    // above its lower edge.
    bool tabsBelowRandom = random.has_value();
    for (std::int32_t b = 0; b < kBiomeCount; ++b) {
        tabs[b] = g.ui.elementRect(biomeTabId(b));
        // A tab that has no box is skipped here. Only tab 0 is required in the placement test
        // below.
        if (tabs[b] && random) {
            tabsBelowRandom = tabsBelowRandom && tabs[b]->y >= bottom(*random) - kEdgeSlack;
            tabsBottom = std::max(tabsBottom, bottom(*tabs[b]));
        }
    }
    const bool placed = tabs[0] && tabsBelowRandom && random->y >= panel.y - kEdgeSlack &&
                        bottom(back) <= bottom(panel) + kEdgeSlack && back.y >= panel.y - kEdgeSlack;
    if (!placed) {
        return fail("primary random-map action or map footer misplaced");
    }
    const std::int32_t biomeShown = g.flow.state().biomeShown;
    for (std::int32_t map = 0; map < kMapCount; ++map) {
        const std::string card = mapCardId(map);
        // Maps are spread over the biomes by remainder. If kBiomeCount is 4, biome 1 shows maps 1,
        // 5, 9, 13 and 17.
        const bool shouldShow = map % kBiomeCount == biomeShown;
        if (g.ui.elementVisible(card) != shouldShow) {
            return fail("map card " + std::to_string(map) + (shouldShow ? " hidden" : " shown") + " for biome " +
                        std::to_string(biomeShown));
        }
        if (!shouldShow) {
            continue;
        }
        const auto box = g.ui.elementRect(card);
        // The card must begin below the tabs and end above the back button, within half a pixel
        // each way.
        if (!box || box->y < tabsBottom - kEdgeSlack || bottom(*box) > back.y + kEdgeSlack) {
            return fail("map card overlaps primary controls");
        }
        const auto preview = g.ui.firstImage(card);
        // Each card's preview must be the map's own file, maps/<index>.png, with a loaded size and
        // a non-empty laid-out box.
        if (!preview || preview->naturalWidth <= 0 || preview->naturalHeight <= 0 ||
            preview->src != "maps/" + std::to_string(map) + ".png" || preview->rect.w <= 0.0f ||
            preview->rect.h <= 0.0f) {
            return fail("map preview failed: " + std::to_string(map));
        }
    }
    return true;
}

// Checks that each settings control is visible, has a non-empty box, and stays within the panel's
// top and bottom edges. Horizontal placement is not checked.
bool SelfTest::checkSettingsLayout() {
    const std::string panelId = g.ui.firstIdWithClass("settings-panel");
    const auto panelBox = panelId.empty() ? std::nullopt : g.ui.elementRect(panelId);
    if (!panelBox) {
        return fail("settings panel missing");
    }
    const engine::Rect panel = *panelBox;
    for (const std::string_view id : kSettingsControls) {
        const auto box = g.ui.elementRect(id);
        const bool inside = box && g.ui.elementVisible(id) && box->w > 0.0f && box->h > 0.0f &&
                            box->y >= panel.y - kEdgeSlack && bottom(*box) <= bottom(panel) + kEdgeSlack;
        if (!inside) {
            return fail("settings control clipped: " + std::string(id));
        }
    }
    return true;
}

// Draws a frame first so that layout and images are current before they are measured. Then come
// the artwork check, the layout check for the map and settings screens, an optional screenshot,
// and finally present. The screenshot is taken from the drawn frame before it is presented.
bool SelfTest::checkScreen(const std::string& base) {
    // The language suffix keeps file names apart between passes, for example "menu" becomes
    // "menu-en".
    const std::string name = base + suffix;
    g.drawFrame();
    if (!checkArtwork(name)) {
        return false;
    }
    if (screen() == Screen::MapSelect && !checkMapSelectLayout()) {
        return false;
    }
    if (screen() == Screen::Settings && !checkSettingsLayout()) {
        return false;
    }
    if (!options.screenshotDir.empty()) {
        // The screenshot file is named after the check, for example
        // <screenshotDir>/settings-muted-ru.png.
        const std::filesystem::path file = std::filesystem::path(options.screenshotDir) / (name + ".png");
        if (!g.platform.graphics().saveScreenshot(file.string())) {
            return fail("screenshot could not be saved: " + file.string());
        }
    }
    g.platform.graphics().present();
    return true;
}

// ---- Driving the game --------------------------------------------------------------------------

bool SelfTest::clickElement(std::string_view id) {
    // A pointer only ever reaches what is shown.
    if (!g.ui.elementVisible(id) || !g.ui.activate(id)) {
        return fail("element cannot be clicked: " + std::string(id));
    }
    if (!g.flow.dispatchAction(g.flow.takePendingAction(), +1)) {
        return fail("the action of '" + std::string(id) + "' failed");
    }
    return true;
}

void SelfTest::playerStep(float dt) {
    // Reads movement from the live input state, where the virtual pad's axes and buttons land,
    // with no touch command. The result is then fed to one battle frame.
    const engine::BattleInput move = engine::readBattleInput(input(), engine::TouchCommand{});
    g.runner.playFrame(dt, Vec2{move.moveX, move.moveY}, move.dash);
}

bool SelfTest::runBattleFrames() {
    // Each frame polls joysticks and pumps events before stepping, so a pad change made before the
    // call is already seen by the first frame.
    for (int frame = 0; frame < kBattleFrames; ++frame) {
        engine::updateJoysticks();
        if (!pump()) {
            return false;
        }
        playerStep(kSmokeStep);
    }
    return true;
}

// All three must hold: the music policy has picked menu music, audio is playing, and it is not
// paused.
bool SelfTest::menuMusicPlaying() const {
    return g.music.currentKind() == MusicKind::Menu && g.platform.audio().musicIsPlaying() &&
           !g.platform.audio().musicPaused();
}

std::string SelfTest::translate(const std::string& key) const {
    // Translates a plain key with no parameters in the current language.
    return g.localization.translate(engine::makeText(key));
}

std::string SelfTest::scratchSettingsPath(bool legacy) const {
    // For a locale code "de" and suffix "-en", the legacy file is
    // brimvale-smoke-settings-legacy-de-en.ini inside the scratch folder.
    const std::string name = std::string("brimvale-smoke-settings-") + (legacy ? "legacy-" : "") +
                             options.smokeSystemLocale + suffix + ".ini";
    return (scratch.path() / name).string();
}

// ---- Input on a virtual gamepad ----------------------------------------------------------------

bool SelfTest::inputSelfTest() {
    using engine::VirtualAxis;
    using engine::VirtualButton;

    // Hot-plug: the pad arrives through the ordinary device events.
    bool connected = pad.attach(kPadName) && pump();
    if (connected) {
        connected = false;
        // All gamepads are scanned and the last connected one with the pad's name wins. Its slot
        // is later used to check the disconnect.
        for (const engine::GamepadInfo& info : input().gamepads()) {
            if (info.name == kPadName && info.connected) {
                padSlot = info.slot;
                connected = true;
            }
        }
    }
    if (!connected) {
        return inputFail("unable to connect virtual gamepad");
    }

    // Each measurement is the distance walked in the eight frames of runBattleFrames.
    const auto walked = [this](float& walkedDistance) {
        const Vec2 start = battle().heroPosition;
        const bool pumped = runBattleFrames();
        walkedDistance = walkedBetween(start, battle().heroPosition);
        return pumped;
    };
    // Expected distance at full deflection over one measurement: 8 × 0.05 × speed, so a hero speed
    // of 100 gives 40.
    const auto fullWalk = [this] { return kBattleFrames * kSmokeStep * heroRankSpeed(battle()); };
    float moved = 0.0f;

    // 4000 out of 32767 is about 12% deflection, and it must move the hero not at all.
    pad.setAxis(VirtualAxis::LeftX, 4000);
    g.startBattle(-1, std::nullopt);
    if (!walked(moved)) {
        return false;
    }
    if (moved != 0.0f) {
        return inputFail("stick dead zone failed");
    }

    // No restart is needed before this measurement, because the dead-zone run left the hero where
    // it was. Half deflection must walk east between 27% and 55% of a full walk, which is 10.8 to
    // 22 units at speed 100.
    pad.setAxis(VirtualAxis::LeftX, 16384);
    if (!walked(moved)) {
        return false;
    }
    const float half = moved;
    const bool halfEast = battle().heroFacing == kFacingEast && half > 0.0f;
    const float halfLimitLow = 0.27f * fullWalk();
    const float halfLimitHigh = 0.55f * fullWalk();
    // A fresh battle before the full-speed run, so this measurement does not depend on where the
    // previous walks left the hero.
    g.startBattle(-1, std::nullopt);
    pad.setAxis(VirtualAxis::LeftX, 32767);
    if (!walked(moved)) {
        return false;
    }
    // The half-speed result is judged only here, after the full-speed run, so both failures share
    // one message.
    if (!halfEast || half < halfLimitLow || half > halfLimitHigh || std::abs(moved - fullWalk()) > 0.5f) {
        return inputFail("analog movement speed failed");
    }

    g.startBattle(-1, std::nullopt);
    // LeftX is still at 32767, so this adds full downward Y for a diagonal. The hero must still
    // walk exactly one full walk, for example 40 rather than 56.6 at speed 100. That shows the
    // diagonal does not add speed.
    pad.setAxis(VirtualAxis::LeftY, 32767);
    if (!walked(moved)) {
        return false;
    }
    if (battle().heroFacing != kFacingSouthEast || std::abs(moved - fullWalk()) > 0.5f) {
        return inputFail("diagonal movement failed");
    }

    g.startBattle(-1, std::nullopt);
    // Both sticks are zeroed so that only the D-pad drives this walk.
    pad.setAxis(VirtualAxis::LeftX, 0);
    pad.setAxis(VirtualAxis::LeftY, 0);
    pad.setButton(VirtualButton::DPadUp, true);
    if (!pump()) {
        return false;
    }
    // The pulse is read right after the press, before the walk's pumps can clear it.
    const bool upPulse = input().pulses().up;
    if (!walked(moved)) {
        return false;
    }
    if (!upPulse || battle().heroFacing != kFacingNorth || std::abs(moved - fullWalk()) > 0.5f) {
        return inputFail("D-pad movement failed");
    }

    pad.setButton(VirtualButton::DPadUp, false);
    if (!pump()) {
        return false;
    }
    // After the release, one more frame with no input must leave the hero exactly where it was.
    const Vec2 before = battle().heroPosition;
    playerStep(kSmokeStep);
    if (walkedBetween(before, battle().heroPosition) != 0.0f) {
        return inputFail("idle failed: the hero walked without input");
    }

    // The first pass pauses a running battle and the second resumes it. Each pass expects
    // startPressed while the button is first held, and no longer after a further pump with the
    // button still held. So Start must count once per press, not once per frame.
    for (int toggle = 0; toggle < 2; ++toggle) {
        pad.setButton(VirtualButton::Start, true);
        if (!pump()) {
            return false;
        }
        bool ok = input().startPressed();
        // The wanted screen is chosen from the current one, which makes the same body work for
        // both directions.
        const Screen wanted = screen() == Screen::Playing ? Screen::Pause : Screen::Playing;
        if (!dispatch(wanted == Screen::Pause ? Action::Pause : Action::Resume)) {
            return false;
        }
        ok = ok && screen() == wanted;
        if (!pump()) {
            return false;
        }
        ok = ok && !input().startPressed();
        pad.setButton(VirtualButton::Start, false);
        if (!pump()) {
            return false;
        }
        if (!ok) {
            return inputFail("Start pause/resume failed");
        }
    }

    // South must give a confirm pulse and East a back pulse, each checked on the pump right after
    // its press.
    pad.setButton(VirtualButton::South, true);
    if (!pump()) {
        return false;
    }
    const bool confirm = input().pulses().confirm;
    pad.setButton(VirtualButton::South, false);
    pad.setButton(VirtualButton::East, true);
    if (!pump()) {
        return false;
    }
    const bool back = input().pulses().back;
    pad.setButton(VirtualButton::East, false);
    if (!pump()) {
        return false;
    }
    if (!confirm || !back) {
        return inputFail("confirm/back bindings failed");
    }

    // Detaching must both clear the slot's connected state and move the change counter. A counter
    // that stays the same means the removal event was never seen.
    const std::uint64_t changes = input().gamepadChanges();
    pad.detach();
    if (!pump()) {
        return false;
    }
    if (input().gamepadConnected(padSlot) || input().gamepadChanges() == changes) {
        return inputFail("controller disconnect failed");
    }

    // A fresh battle, so the language passes start from an unused one.
    g.startBattle(-1, std::nullopt);
    g.platform.log("Brimvale input smoke passed: hot-plug, analog, diagonal, D-pad, idle, Start and confirm/back");
    return true;
}

// ---- The frontend, in one language -------------------------------------------------------------

bool SelfTest::preconditions() {
    // A locale with no known language falls back to English, and that is what the system locale
    // must have chosen before any settings are applied.
    const engine::Language expected =
        engine::languageOfCode(options.smokeSystemLocale).value_or(engine::Language::English);
    if (g.localization.language() != expected) {
        return fail("the system locale '" + options.smokeSystemLocale + "' did not choose its language");
    }
    // The pixel-art pass later turns it on and checks that it arrives, so it must start off in
    // both the settings and the view.
    if (g.settings.pixelArt || g.view.pixelArt) {
        return fail("pixel art is on before the self-test turned it on");
    }
    const kit::DocumentModel* document = g.ui.document();
    // A missing document fails here too. Either retired colour row still being present is an
    // error.
    if (document == nullptr || document->byId("level-colors-row") || document->byId("wave-colors-row")) {
        return fail("the menu document still has the retired colour rows");
    }
    return true;
}

// Opens the main menu with focus on "play" and menu music playing. Opening settings from there
// must keep the same music, because the start counter stays unchanged. Then pixel art is switched
// on through the settings row and must reach both the settings and the battle view.
bool SelfTest::menuAndSettings() {
    if (!g.flow.showScreen(Screen::MainMenu)) {
        return fail("the main menu could not be shown");
    }
    if (!expectFocus("play", "main menu") || !checkScreen("menu")) {
        return false;
    }
    if (!menuMusicPlaying()) {
        return fail("menu music is not playing on the main menu");
    }
    // The music-start counter proves no restart happened. Checking musicIsPlaying alone would not
    // catch music that was stopped and started again.
    const std::uint64_t starts = audio().musicStarts();
    if (!clickElement("open-settings") || !expectScreen(Screen::Settings, "open-settings")) {
        return false;
    }
    if (g.flow.state().settingsOrigin != Screen::MainMenu || !menuMusicPlaying() || audio().musicStarts() != starts) {
        return fail("settings from the main menu changed the menu music");
    }
    if (!clickElement("pixel-art-row")) {
        return false;
    }
    if (!g.settings.pixelArt || !g.view.pixelArt) {
        return fail("pixel art did not reach the settings and the battle");
    }
    return checkScreen("settings-pixel-art");
}

// Volumes move in steps of 10 up to 100. Eleven rounds of clicks therefore reach 0 from any start,
// with extra clicks held at the limit. After every click, focus must come back to the control's
// row.
bool SelfTest::volumes() {
    struct Button {
        std::string_view id;
        std::string_view row;
    };
    const auto clickVolumes = [this](const std::array<Button, 3>& buttons) {
        for (int round = 0; round < 11; ++round) {
            for (const Button& button : buttons) {
                if (!clickElement(button.id) || !expectFocus(button.row, std::string(button.id))) {
                    return false;
                }
            }
        }
        return true;
    };
    const auto volumesAre = [this](std::int32_t volume) {
        const SettingsSnapshot s = g.store.snapshot();
        // The check needs all three volumes to share the value, read from the store rather than
        // from the audio device.
        return s.masterVolume == volume && s.musicVolume == volume && s.sfxVolume == volume;
    };

    if (!clickVolumes({{{"master-less", "master-row"}, {"music-less", "music-row"}, {"sfx-less", "sfx-row"}}})) {
        return false;
    }
    // The music must still be running, silent by gain and not stopped.
    if (!volumesAre(0) || audio().musicGain() != 0.0f || !audio().musicIsPlaying()) {
        return fail("muting every volume did not silence the running music");
    }
    if (!checkScreen("settings-muted")) {
        return false;
    }
    if (!clickVolumes({{{"master-more", "master-row"}, {"music-more", "music-row"}, {"sfx-more", "sfx-row"}}})) {
        return false;
    }
    if (!volumesAre(100) || audio().musicGain() != 1.0f) {
        return fail("raising every volume did not reach 100 and full music gain");
    }
    // Direction -1 lowers each volume by one step, so 100 becomes 90. The expected music gain of
    // 0.81 matches 0.9 for master times 0.9 for music.
    for (const Action action : {Action::MasterVolume, Action::MusicVolume, Action::SfxVolume}) {
        if (!dispatch(action, -1)) {
            return false;
        }
    }
    if (!volumesAre(90) || std::abs(audio().musicGain() - 0.81f) > 0.0001f) {
        return fail("lowering the volumes by one step did not give 90 and music gain 0.81");
    }
    return true;
}

// Saves the current settings to the scratch file and reloads them, once with pixel art on and once
// after turning it off. It then goes back to the main menu and into map select. Last, it restores
// the three volumes remembered before volumes() changed them.
bool SelfTest::settingsFileAndMapSelect(const SettingsSnapshot& remembered) {
    const std::string path = scratchSettingsPath(false);
    // The reloaded settings must equal the live ones field for field.
    if (!saveUserSettings(path, g.settings) || !(loadUserSettings(path) == g.settings)) {
        return fail("settings did not survive a save and reload: " + path);
    }
    if (!clickElement("pixel-art-row") || !checkScreen("settings")) {
        return false;
    }
    if (!saveUserSettings(path, g.settings) || loadUserSettings(path).pixelArt) {
        return fail("pixel art off did not survive a save and reload");
    }
    if (!clickElement("settings-back") || !expectScreen(Screen::MainMenu, "settings-back")) {
        return false;
    }
    if (!clickElement("play") || !expectScreen(Screen::MapSelect, "play") || !expectFocus("map-random", "play")) {
        return false;
    }
    if (!checkScreen("map-select-default")) {
        return false;
    }
    // Only the volumes are put back. Pixel art was already switched off above, and applySettings
    // pushes the restored values to audio.
    g.store.setMasterVolume(remembered.masterVolume);
    g.store.setMusicVolume(remembered.musicVolume);
    g.store.setSfxVolume(remembered.sfxVolume);
    g.applySettings();
    return true;
}

// Checks where focus lands when the biome changes, in three cases. Focus on the random button
// stays there. Focus on a card moves to the card of the same variant in the other biome. Focus on
// a tab moves to the new tab. Each case goes to the next biome and back.
bool SelfTest::biomeFocusFollows(std::int32_t biome) {
    // The next biome wraps around, so the last biome pairs with biome 0.
    const std::int32_t other = (biome + 1) % kBiomeCount;
    const auto changeBiome = [this](std::int32_t to) { return clickElement(biomeTabId(to)); };
    const auto focusOn = [this](const std::string& id) {
        // Steps focus forward up to 12 times. It gives up, and the step fails, when the id is
        // never reached.
        for (int move = 0; move < 12 && g.ui.focusedId() != id; ++move) {
            g.ui.moveFocus(+1);
        }
        return g.ui.focusedId() == id;
    };
    const std::string step = "biome change";

    // On "map-random" the focus stays.
    if (!focusOn("map-random") || !changeBiome(other) || !expectFocus("map-random", step) ||
        !changeBiome(biome) || !expectFocus("map-random", step)) {
        return false;
    }
    // On a card it moves to the card of the same variant.
    const std::int32_t variant = 2;
    if (!focusOn(mapCardId(biome + kBiomeCount * variant)) || !changeBiome(other) ||
        !expectFocus(mapCardId(other + kBiomeCount * variant), step) || !changeBiome(biome) ||
        !expectFocus(mapCardId(biome + kBiomeCount * variant), step)) {
        return false;
    }
    // On a tab it moves to the new tab.
    if (!focusOn(biomeTabId(biome)) || !changeBiome(other) || !expectFocus(biomeTabId(other), step) ||
        !changeBiome(biome) || !expectFocus(biomeTabId(biome), step)) {
        return false;
    }
    return true;
}

// For each biome tab, this checks the screen and that menu music continues. Each of its five maps
// must show its translated name, start that map, replay it on restart with the clock at zero, and
// return through the main menu to map select. Then the focus order is walked, and
// biomeFocusFollows runs.
bool SelfTest::mapChoices() {
    for (std::int32_t biome = 0; biome < kBiomeCount; ++biome) {
        if (!clickElement(biomeTabId(biome))) {
            return false;
        }
        if (g.flow.state().biomeShown != biome) {
            return fail("biome tab " + std::to_string(biome) + " did not show its maps");
        }
        if (!checkScreen("map-select-" + std::to_string(biome))) {
            return false;
        }
        if (g.music.currentKind() != MusicKind::Menu) {
            return fail("the menu music did not stay on the map screen");
        }
        for (std::int32_t variant = 0; variant < 5; ++variant) {
            // Variants of a biome are kBiomeCount apart, which is the same rule the map screen
            // uses to show cards.
            const std::int32_t map = biome + kBiomeCount * variant;
            const std::string key = locationKey(map);
            if (!g.ui.textEquals("map-name-" + std::to_string(map), translate(key))) {
                return fail("map card " + std::to_string(map) + " does not show the name of " + key);
            }
            if (!clickElement(mapCardId(map)) || !expectScreen(Screen::Playing, mapCardId(map))) {
                return false;
            }
            if (mapIndex(battle()) != map || locationKey(mapIndex(battle())) != key) {
                return fail("map card " + std::to_string(map) + " started map " + std::to_string(mapIndex(battle())));
            }
            // A restart must keep the map and start the battle clock again from zero.
            if (!dispatch(Action::PlayOrRestart) || !expectScreen(Screen::Playing, "restart") ||
                mapIndex(battle()) != map || elapsedTime(battle()) != 0.0f) {
                return fail("a restart did not replay map " + std::to_string(map));
            }
            // The next card click needs that card visible, so map select must reopen on the biome
            // last shown, with focus back on the random choice.
            if (!dispatch(Action::MainMenu) || !expectScreen(Screen::MainMenu, "main menu") || !clickElement("play") ||
                !expectScreen(Screen::MapSelect, "play") || !expectFocus("map-random", "play")) {
                return false;
            }
        }
        // The focus walks through the random choice, the tabs, the shown cards and back, all of them shown.
        std::vector<std::string> walk = {"map-random"};
        for (std::int32_t tab = 0; tab < kBiomeCount; ++tab) {
            walk.push_back(biomeTabId(tab));
        }
        for (std::int32_t variant = 0; variant < 5; ++variant) {
            walk.push_back(mapCardId(biome + kBiomeCount * variant));
        }
        walk.push_back("map-back");
        for (const std::string& id : walk) {
            if (!expectFocus(id, "map screen focus walk") ) {
                return false;
            }
            if (!g.ui.elementVisible(id)) {
                return fail("map screen focus walk: '" + id + "' is hidden");
            }
            g.ui.moveFocus(+1);
        }
        if (!biomeFocusFollows(biome)) {
            return false;
        }
    }
    return true;
}

// Goes back to map select, then activates the focused random choice the way a confirm press would.
// The queued action must be RandomMap, and the battle it starts must be a valid map that the game
// also records as its current choice.
bool SelfTest::randomMapFromFocus() {
    if (!clickElement("map-back") || !expectScreen(Screen::MainMenu, "map-back") || !clickElement("play") ||
        !expectScreen(Screen::MapSelect, "play") || !expectFocus("map-random", "play")) {
        return false;
    }
    g.ui.activateFocused();
    const Action action = g.flow.takePendingAction();
    if (action != Action::RandomMap) {
        return fail("the focused random choice asked for action " + std::to_string(static_cast<int>(action)));
    }
    if (!dispatch(action) || !expectScreen(Screen::Playing, "random map")) {
        return false;
    }
    const std::int32_t map = mapIndex(battle());
    if (map < 0 || map >= kMapCount || g.currentMapChoice() != map) {
        return fail("the random map " + std::to_string(map) + " is not the recorded map choice");
    }
    return true;
}

bool SelfTest::legacySettingsFile() {
    const std::string path = scratchSettingsPath(true);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // An older file that still carries the retired colour keys. It must load as defaults
        // except for the three values it sets, with "en" becoming language 1.
        file << "language en\npixel_art 1\nlevel_colors 0\nwave_colors 0\nvsync 0\n";
        if (!file) {
            return fail("the older settings file could not be written: " + path);
        }
    }
    UserSettings expected;
    expected.language = 1;
    expected.pixelArt = true;
    expected.vsync = false;
    const UserSettings loaded = loadUserSettings(path);
    if (!(loaded == expected)) {
        return fail("the older settings file did not load as English, pixel art on, vsync off");
    }
    if (!saveUserSettings(path, loaded)) {
        return fail("the older settings file could not be saved back");
    }
    // Saving back must drop the retired keys without changing any value loaded.
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.find("level_colors") != std::string::npos || text.find("wave_colors") != std::string::npos ||
        !(loadUserSettings(path) == expected)) {
        return fail("saving the older settings file kept the retired keys or lost values");
    }
    return true;
}

// Walks the hero east at a checked speed and then south, takes screenshots, and pauses. From pause
// it opens settings, changes the language and the master volume and undoes both. Back in pause the
// battle clock must not have moved, and resume must return to the battle.
bool SelfTest::battleAndPause() {
    // Runs 180 fixed steps and returns speed rather than distance: distance divided by 180 ×
    // kBattleStepSeconds.
    const auto walk = [this](Vec2 direction) {
        const Vec2 start = battle().heroPosition;
        constexpr int kSteps = 180;
        for (int step = 0; step < kSteps; ++step) {
            g.runner.step(direction, false);
        }
        return walkedBetween(start, battle().heroPosition) / (kSteps * kBattleStepSeconds);
    };
    if (walk(Vec2{1.0f, 0.0f}) <= 32.0f) {
        return fail("the hero did not walk east");
    }
    if (!checkScreen("game-east")) {
        return false;
    }
    // The southward walk only moves the hero for the "game" screenshot, so its speed is not
    // checked.
    walk(Vec2{0.0f, 1.0f});
    if (!checkScreen("game")) {
        return false;
    }

    if (!dispatch(Action::Pause) || !expectScreen(Screen::Pause, "pause") || !checkScreen("paused")) {
        return false;
    }
    // The clock is read once pause is up. Nothing done in settings may advance it.
    const double clock = battle().elapsed;
    if (!clickElement("pause-settings") || !expectScreen(Screen::Settings, "pause-settings")) {
        return false;
    }
    if (g.flow.state().settingsOrigin != Screen::Pause) {
        return fail("settings from the pause menu do not return there");
    }
    // Changes made over a paused battle take effect at once, and are undone.
    // Step towards the other language: from English forwards to Russian, from Russian back to English.
    const engine::Language language = g.localization.language();
    const SettingsSnapshot before = g.store.snapshot();
    // Language 2 steps back and any other language steps forward, so the second dispatch with the
    // opposite sign returns to the start.
    const std::int32_t towardsOther = before.language == 2 ? -1 : +1;
    if (!dispatch(Action::Language, towardsOther)) {
        return false;
    }
    const bool languageChanged = g.localization.language() != language;
    // Lowers master by one step of 10 per click until it reaches 0. From 90 that takes nine
    // clicks, and the loop below raises it with the same count.
    for (std::int32_t volume = before.masterVolume; volume > 0; volume -= 10) {
        if (!clickElement("master-less")) {
            return false;
        }
    }
    const bool muted = g.store.snapshot().masterVolume == 0 && audio().musicGain() == 0.0f;
    for (std::int32_t volume = 0; volume < before.masterVolume; volume += 10) {
        if (!clickElement("master-more")) {
            return false;
        }
    }
    if (!dispatch(Action::Language, -towardsOther)) {
        return false;
    }
    // Comparing the whole snapshot proves that the round trip changed nothing else in the store.
    if (!languageChanged || !muted || g.localization.language() != language || !(g.store.snapshot() == before)) {
        return fail("language and master volume changed over the pause menu did not apply or undo");
    }
    if (!checkScreen("settings-paused")) {
        return false;
    }
    if (!clickElement("settings-back") || !expectScreen(Screen::Pause, "settings-back from pause")) {
        return false;
    }
    if (battle().elapsed != clock) {
        return fail("the battle clock ran behind the pause menu");
    }
    return clickElement("resume") && expectScreen(Screen::Playing, "resume");
}

// For restart and for main menu, this opens the pause confirmation and checks that cancel leaves
// the battle untouched. An accept pressed while South is still held from before must not answer.
// Releasing South and running one frame arms the question, and the next accept acts. The pad was
// detached by the input test, so it is attached again first.
bool SelfTest::pauseConfirmations() {
    using engine::VirtualButton;
    // Attach is followed by a pump, so the pad is known to input before any button press.
    if (!pad.attached() && !(pad.attach(kPadName) && pump())) {
        return fail("the virtual gamepad could not be connected again");
    }
    for (const bool restart : {true, false}) {
        const std::string button = restart ? "restart" : "main-menu-action";
        const std::string step = "pause confirmation of '" + button + "'";
        if (!dispatch(Action::Pause) || !expectScreen(Screen::Pause, step)) {
            return false;
        }
        // Seed and clock together show whether cancelling restarted or advanced the battle.
        const std::uint32_t seed = battle().seed;
        const double clock = battle().elapsed;
        if (!clickElement(button) || !expectScreen(Screen::PauseConfirm, step) ||
            !expectFocus("pause-confirm-cancel", step) || !checkScreen(restart ? "confirm-restart" : "confirm-menu")) {
            return false;
        }
        if (!clickElement("pause-confirm-cancel") || !expectScreen(Screen::Pause, step + ", cancelled")) {
            return false;
        }
        if (battle().seed != seed || battle().elapsed != clock) {
            return fail(step + ": cancelling changed the battle");
        }

        // A confirm still held from the pause menu must not answer the question.
        pad.setButton(VirtualButton::South, true);
        if (!pump()) {
            return false;
        }
        if (!clickElement(button) || !expectScreen(Screen::PauseConfirm, step) ||
            !clickElement("pause-confirm-accept") || !expectScreen(Screen::PauseConfirm, step + " with South held")) {
            return false;
        }
        pad.setButton(VirtualButton::South, false);
        if (!pump()) {
            return false;
        }
        // One empty frame lets the flow see the release. A true result here would mean the frame
        // ended the game.
        if (g.flow.handleFrame(FlowSignals{})) {
            return fail(step + ": the frame after releasing South ended the game");
        }
        if (!g.flow.state().confirmArmed) {
            return fail(step + ": releasing South did not arm the confirmation");
        }
        // The map is read before accepting, so the restart can be checked against it.
        const std::int32_t map = g.currentMapChoice();
        if (!clickElement("pause-confirm-accept")) {
            return false;
        }
        if (restart) {
            if (!expectScreen(Screen::Playing, step + ", accepted") || mapIndex(battle()) != map ||
                battle().elapsed != 0.0) {
                return fail(step + ": accepting did not restart the battle on map " + std::to_string(map));
            }
        } else if (!expectScreen(Screen::MainMenu, step + ", accepted") || !clickElement("play") ||
                   !clickElement("map-random") || !expectScreen(Screen::Playing, "back into a battle")) {
            return false;
        }
    }
    return true;
}

// Plays seed 123 with no input in frames of 0.1 s, up to 600 s, until it ends. It then enters the
// aftermath with South held and checks the following. Nothing is focused, and result and pause
// actions are ignored. The clock stays frozen. The result prompt opens unarmed and ignores an
// early OK. Release arms it. A new press confirms while the battle music fades, and leads to the
// matching result screen with its own music.
bool SelfTest::stationaryBattleResults() {
    using engine::VirtualButton;
    g.startBattle(-1, 123u);
    for (int step = 0; step < 6000 && battle().outcome == Outcome::Running; ++step) {
        g.runner.playFrame(0.1f, Vec2{0.0f, 0.0f}, false);
    }
    if (battle().outcome == Outcome::Running) {
        return fail("stationary battle did not finish");
    }
    // The flow takes the outcome as an integer, where 1 leads to victory and anything else, here
    // 2, leads to defeat, as chosen below.
    const std::int32_t outcome = static_cast<std::int32_t>(battle().outcome);

    // South goes down before the aftermath, so the result prompt later opens with a held button it
    // must not take as an answer.
    pad.setButton(VirtualButton::South, true);
    if (!pump()) {
        return false;
    }
    if (!g.flow.enterAftermath(outcome) || !expectScreen(Screen::Aftermath, "end of battle")) {
        return false;
    }
    if (!g.ui.focusedId().empty()) {
        return fail("the aftermath has a focused element: " + g.ui.focusedId());
    }
    // Both dispatches must succeed without leaving the aftermath.
    if (!dispatch(Action::ResultOk) || !dispatch(Action::Pause) || !expectScreen(Screen::Aftermath, "aftermath")) {
        return false;
    }

    const double clock = battle().elapsed;
    const auto aftermathStep = [this] {
        g.runner.playFrame(kSmokeStep, Vec2{0.0f, 0.0f}, false);
        g.music.updateMusic(kSmokeStep);
    };
    int steps = 0;
    // Steps until the outcome clock is within 0.1 s of 2.5 s. The screenshot is taken at the 16th
    // step, 0.8 s in at 0.05 s per step, so the loop must run at least that long.
    while (outcomeClock(battle()) + 0.1f < 2.5f) {
        aftermathStep();
        ++steps;
        if (steps == 16 && !checkScreen("aftermath")) {
            return false;
        }
    }
    if (steps < 16) {
        return fail("the aftermath ended before its screenshot");
    }
    // Up to 15 more steps. Once the aftermath is complete, the prompt is shown, and the screen
    // change ends the loop.
    for (int more = 0; more < 15 && screen() == Screen::Aftermath; ++more) {
        aftermathStep();
        if (aftermathComplete(battle()) && !g.flow.showScreen(Screen::ResultPrompt)) {
            return fail("the result prompt could not be shown");
        }
    }
    // The battle clock recorded at the outcome must hold through every aftermath step.
    if (battle().elapsed != clock) {
        return fail("the battle clock ran on after the outcome");
    }
    if (!expectScreen(Screen::ResultPrompt, "after the aftermath") || !expectFocus("result-ok", "result prompt")) {
        return false;
    }
    if (g.flow.state().resultOkArmed) {
        return fail("the result prompt opened armed while South was held");
    }
    // Clicking OK while it is unarmed must leave the prompt on screen.
    if (!clickElement("result-ok") || !expectScreen(Screen::ResultPrompt, "result-ok before the gate")) {
        return false;
    }
    if (!checkScreen("result-prompt")) {
        return false;
    }
    pad.setButton(VirtualButton::South, false);
    if (!pump()) {
        return false;
    }
    if (g.flow.handleFrame(FlowSignals{}) || !g.flow.state().resultOkArmed) {
        return fail("releasing South did not arm the result prompt");
    }
    pad.setButton(VirtualButton::South, true);
    if (!pump()) {
        return false;
    }
    if (!input().pulses().confirm) {
        return fail("pressing South again gave no confirm");
    }
    // The fraction of the fade still to run must lie strictly between 0 and 1. A fade that has not
    // started or has already finished both fail.
    const float fadeLeft = 1.0f - g.music.fadeElapsed() / kMusicFadeSeconds;
    if (g.music.fadePhase() != MusicFade::FadingOut || !(fadeLeft > 0.0f && fadeLeft < 1.0f)) {
        return fail("the battle music is not fading on the result prompt");
    }
    // This frame takes the confirm pulse from the new South press and moves on to the result
    // screen.
    if (g.flow.handleFrame(FlowSignals{})) {
        return fail("accepting the result prompt ended the game");
    }
    const Screen result = outcome == 1 ? Screen::Victory : Screen::Defeat;
    const MusicKind music = outcome == 1 ? MusicKind::Victory : MusicKind::Defeat;
    if (!expectScreen(result, "accepting the result")) {
        return false;
    }
    if (g.music.currentKind() != music || g.music.fadePhase() != MusicFade::None) {
        return fail("the result screen does not play its own music");
    }
    pad.setButton(VirtualButton::South, false);
    return pump();
}

// A battle played to the end without a player, then its aftermath, so the result screens show real
// statistics: the veteran autopilot plays for a victory, nobody for a defeat.
bool SelfTest::decideBattle(Outcome wanted) {
    // Steps the battle to its end at up to 40000 fixed steps. For a win, the hero's view is
    // refreshed with observe before each veteranInput call. For a loss, the hero is given zero
    // movement and no dash on every step.
    const bool win = wanted == Outcome::Victory;
    g.startBattle(-1, win ? kVictorySeed : kDefeatSeed);
    // Heap-allocated for its size, and used only within this call.
    const auto sight = std::make_unique<HeroSight>();  // holds a battlefield-sized grid
    for (int step = 0; step < kDecidingStepsCap && battle().outcome == Outcome::Running; ++step) {
        Vec2 move{};
        bool dash = false;
        if (win) {
            observe(battle(), *sight);
            veteranInput(*sight, move, dash);
        }
        g.runner.step(move, dash);
    }
    if (battle().outcome != wanted) {
        return fail(std::string(win ? "the veteran autopilot did not win seed " : "standing still did not lose seed ") +
                    std::to_string(win ? kVictorySeed : kDefeatSeed));
    }
    // The battle is stepped on after the outcome until the aftermath is complete, which leaves it
    // ready for enterAftermath.
    while (!aftermathComplete(battle())) {
        g.runner.step(Vec2{}, false);
    }
    return true;
}

// Plays one victory and one defeat. Each is shown twice, after music fades of 2 s and 10 s. Each
// showing checks the prompt title, whether the music is still playing, the result screen's focus
// and statistics, and the way back to the main menu with menu music. The second showing also tries
// the result screen's restart.
bool SelfTest::resultScreens() {
    for (const std::int32_t outcome : {1, 2}) {
        const bool won = outcome == 1;
        const std::string name = won ? "victory" : "defeat";
        if (!decideBattle(won ? Outcome::Victory : Outcome::Defeat)) {
            return false;
        }
        // The statistics are taken straight after the decided battle, before the 10 s pass
        // restarts it, so both passes compare against the same time, kills and level.
        const BattleStatistics statistics{battle().elapsed, battle().kills, battle().heroLevel};
        if (won) {
            victoryMap = mapIndex(battle());
            victoryElapsed = battle().elapsed;
        }
        for (const float fade : {2.0f, 10.0f}) {
            const std::string step = name + " after a fade of " + std::to_string(static_cast<int>(fade)) + " s";
            // Battle music is started again for each pass, so that entering the aftermath has
            // something to fade.
            if (!g.music.playMusic(MusicKind::Battle, true)) {
                return fail(step + ": the battle music could not start");
            }
            if (!g.flow.enterAftermath(outcome) || !expectScreen(Screen::Aftermath, step) ||
                g.music.fadePhase() != MusicFade::FadingOut) {
                return fail(step + ": the end of the battle did not start the fade");
            }
            if (!g.flow.showScreen(Screen::ResultPrompt)) {
                return fail(step + ": the result prompt could not be shown");
            }
            if (!g.ui.textEquals("result-prompt-title", translate(won ? "result.won" : "result.lost"))) {
                return fail(step + ": the result prompt has the wrong title");
            }
            // Advances the music in 0.1 s steps. The -0.001 keeps float rounding from adding a
            // 21st step to a 2 s fade.
            for (float advanced = 0.0f; advanced < fade - 0.001f; advanced += 0.1f) {
                g.music.updateMusic(0.1f);
            }
            // Music must still play after a fade shorter than kMusicFadeSeconds, and must have
            // stopped after a longer one.
            if (audio().musicIsPlaying() != (fade < kMusicFadeSeconds)) {
                return fail(step + (fade < kMusicFadeSeconds ? ": the music stopped early" : ": the music did not stop"));
            }
            if (!checkScreen(won ? "prompt-victory" : "prompt-defeat")) {
                return false;
            }
            const Screen resultScreen = won ? Screen::Victory : Screen::Defeat;
            if (!clickElement("result-ok") || !expectScreen(resultScreen, step) ||
                !expectFocus(name + "-restart", step)) {
                return false;
            }
            if (!g.ui.textEquals(name + "-stats", g.localization.translate(statisticsText(statistics)))) {
                return fail(step + ": the result screen does not show the battle's time, kills and level");
            }
            if (!checkScreen(name)) {
                return false;
            }
            // The decided battle stays for the second fade; the last one tries the restart.
            if (fade == 10.0f) {
                if (!clickElement(name + "-restart") || !expectScreen(Screen::Playing, step + ", restarted")) {
                    return false;
                }
                // A fresh battle is running, at clock zero and hero level 1.
                if (battle().outcome != Outcome::Running || battle().elapsed != 0.0 || battle().heroLevel != 1) {
                    return fail(step + ": the restart did not start a fresh battle");
                }
                if (!g.flow.showScreen(resultScreen)) {
                    return fail(step + ": the result screen could not be shown again");
                }
            }
            if (!clickElement(name + "-main-menu") || !expectScreen(Screen::MainMenu, step + ", main menu")) {
                return false;
            }
            if (g.music.currentKind() != MusicKind::Menu) {
                return fail(step + ": the main menu did not bring back the menu music");
            }
        }
    }
    return true;
}

// The battles decided for the result screens were kept as replays: map selection shows the won map's fastest
// victory on its card, and the records screen shows that map in full.
bool SelfTest::recordsScreens() {
    // Needs victoryMap from resultScreens. It opens the won map's biome, checks the card's
    // fastest-victory text built from the recorded time, opens the records screen with the first
    // row focused, moves to the won map's row, and expects that map's full record.
    const std::string step = "records";
    if (victoryMap < 0) {
        return fail(step + ": no battle was won before");
    }
    if (!clickElement("play") || !expectScreen(Screen::MapSelect, step) ||
        !clickElement(biomeTabId(victoryMap % kBiomeCount))) {
        return false;
    }
    const std::string best = g.localization.translate(
        engine::makeText("records.card_victory", {{"time", battleTimeText(victoryElapsed)}}));
    if (!g.ui.textEquals("map-best-" + std::to_string(victoryMap), best)) {
        return fail(step + ": the card of map " + std::to_string(victoryMap) + " does not show its fastest victory");
    }
    if (!checkScreen("map-select-records") || !clickElement("map-records") ||
        !expectScreen(Screen::Records, step) || !expectFocus("records-map-0", step)) {
        return false;
    }
    if (!checkScreen("records")) {
        return false;
    }
    const std::string row = "records-map-" + std::to_string(victoryMap);
    // Focus moves forward at most kMapCount times. The detail checks below fail if the row was
    // never reached.
    for (int move = 0; move < kMapCount && g.ui.focusedId() != row; ++move) {
        g.ui.moveFocus(+1);
    }
    // The detail panel follows focus only when asked, so it is updated before being read.
    g.flow.followRecordsFocus();
    // The "no records" text for this map. The details must differ from it, and the watch button
    // must be shown.
    const std::string none = g.localization.translate(engine::makeText(
        "records.none", {{"map", std::make_shared<const engine::LocalizedText>(engine::makeText(locationKey(victoryMap)))}}));
    if (!g.ui.elementVisible("records-watch") || g.ui.textEquals("records-details", none)) {
        return fail(step + ": the records screen does not show map " + std::to_string(victoryMap) + " in full");
    }
    if (!checkScreen("records-map") || !clickElement("records-back") || !expectScreen(Screen::MapSelect, step) ||
        !clickElement("map-back") || !expectScreen(Screen::MainMenu, step)) {
        return false;
    }
    return true;
}

// Seeds 0 to kBiomeCount - 1 must each pick the map with the same index, one per biome, and each
// battle is captured. Then pixel art is toggled on and off by action, and must follow in the
// battle view.
bool SelfTest::biomesAndPixelArt() {
    for (std::uint32_t seed = 0; seed < kBiomeCount; ++seed) {
        g.startBattle(-1, seed);
        if (!g.flow.showScreen(Screen::Playing)) {
            return fail("the battle could not be shown");
        }
        if (mapIndex(battle()) != static_cast<std::int32_t>(seed)) {
            return fail("seed " + std::to_string(seed) + " chose map " + std::to_string(mapIndex(battle())));
        }
        if (!checkScreen("biome-" + std::to_string(seed))) {
            return false;
        }
    }
    if (!dispatch(Action::PixelArt)) {
        return false;
    }
    if (!g.view.pixelArt) {
        return fail("pixel art did not reach the battle");
    }
    if (!checkScreen("game-pixel-art") || !dispatch(Action::PixelArt)) {
        return false;
    }
    if (g.view.pixelArt) {
        return fail("pixel art did not leave the battle");
    }
    return true;
}

bool SelfTest::combat() {
    // Seed 123 with no input. Screenshots are taken at 20, 45 and 75 s of battle time, and each
    // time there must be enemies on the field or kills made.
    g.startBattle(-1, 123u);
    for (const int seconds : {20, 45, 75}) {
        // The loop also stops if the battle ends early, and the enemy-or-kill check still applies
        // then.
        while (battle().elapsed < seconds && battle().outcome == Outcome::Running) {
            g.runner.playFrame(kSmokeStep, Vec2{0.0f, 0.0f}, false);
        }
        if (battle().enemies.empty() && battle().kills == 0) {
            return fail("no enemies and no kills at " + std::to_string(seconds) + " s");
        }
        if (!checkScreen("combat-" + std::to_string(seconds))) {
            return false;
        }
    }
    // A fresh battle, then up to 1800 fixed steps looking for the sword while attacking with
    // progress from 0.45 to 0.8. The first step that matches is captured.
    g.startBattle(-1, 123u);
    for (int step = 0; step < kSwingSearchSteps; ++step) {
        g.runner.step(Vec2{0.0f, 0.0f}, false);
        const float progress = swingProgress(battle());
        if (attacking(battle()) && progress >= 0.45f && progress <= 0.8f) {
            return checkScreen("combat-swing");
        }
    }
    return fail("automatic sword impact was not captured");
}

bool SelfTest::languagePass(std::int32_t language, const std::string& languageSuffix) {
    // The suffix is set first, so every screenshot and scratch file of this pass carries it.
    suffix = languageSuffix;
    g.store.setLanguage(language);
    g.applySettings();
    if (!menuAndSettings()) {
        return false;
    }
    // Taken after menuAndSettings and before volumes(), so it holds the volumes this pass
    // restores.
    const SettingsSnapshot remembered = g.store.snapshot();
    // Each language keeps its own battles, so each shows its victory as a new record.
    const std::filesystem::path replays = scratch.path() / ("replays" + languageSuffix);
    g.keepReplaysIn(replays);
    // The order matters. Each step starts on the screen the previous one left, and && stops the
    // pass at the first failure.
    return volumes() && settingsFileAndMapSelect(remembered) && mapChoices() && randomMapFromFocus() &&
           legacySettingsFile() && battleAndPause() && pauseConfirmations() && stationaryBattleResults() &&
           resultScreens() && recordsScreens() && biomesAndPixelArt() && combat();
}

// Returns 0 only when every part passes. It first requires the scratch folder and the
// preconditions. It then starts a random battle from the main menu, because the input test walks a
// live hero, and runs that test. After that it creates the screenshot folder when asked for, makes
// the English and Russian passes, and stops the music.
int SelfTest::run() {
    if (scratch.path().empty()) {
        fail("no temporary folder for the scratch settings files");
        return 1;
    }
    if (!preconditions()) {
        return 1;
    }
    if (!dispatch(Action::PlayOrRestart) || !expectScreen(Screen::MapSelect, "play from the main menu") ||
        !expectFocus("map-random", "map screen")) {
        return 1;
    }
    if (!dispatch(Action::RandomMap) || !expectScreen(Screen::Playing, "random map")) {
        return 1;
    }
    if (!inputSelfTest()) {
        return 1;
    }
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        // Created only after the input test, which takes no screenshots.
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error) {
            fail("the screenshot folder could not be created: " + options.screenshotDir + ": " + error.message());
            return 1;
        }
    }
    // Language 1 is English and 2 is Russian, with suffixes "-en" and "-ru".
    if (!languagePass(1, "-en") || !languagePass(2, "-ru")) {
        return 1;
    }
    audio().stopMusic();
    g.platform.log(
        "Brimvale frontend smoke passed: EN/RU menus, battle, pause, delayed results, OK gate, restart, 20 map "
        "choices, map previews, Random and four biomes");
    return 0;
}

}  // namespace

int runSelfTest(SelfTestGame& game, const LaunchOptions& options) {
    // Starts as failure, so any path that leaves result unset reports failure.
    int result = 1;
    {
        // The inner scope destroys the test, and with it the scratch folder, before the replay
        // path is cleared below.
        SelfTest test(game, options);
        result = test.run();
    }
    // Its folder is gone with it: the battle still on when the game closes must not make it again.
    if (game.keepReplaysIn) {
        game.keepReplaysIn({});
    }
    return result;
}

}  // namespace brimvale
