/*
 * Runs the game from start-up to shut-down, both as the owner of every long-lived object and as
 * the screen flow's host. startUp creates the platform, settings, localization, battle view,
 * replays, runner, stage, music and menus in that order, each later one using earlier ones. It
 * returns an exit code at the first failure. frame runs a fixed sequence: events, input and
 * display checks, the screen flow, the battle step, replay bookkeeping, music, drawing and the
 * present. watchReplay restarts the battle from a recording's map and seed and lets a
 * WatchedReplay drive it until the player's own recording starts again.
 */
#include "app/frame_loop.h"

#include <ctime>
#include <string_view>
#include <utility>

#include "app/apply_settings.h"
#include "app/battle_frame.h"
#include "app/frame_drawing.h"
#include "app/frontend_document.h"
#include "app/game_replays.h"
#include "app/watched_replay.h"
#include "app/kit_menu_ui.h"
#include "battle/runner/battle_runner.h"
#include "app/music_policy.h"
#include "app/screen_content.h"
#include "app/self_test.h"
#include "app/view_stage.h"
#include "battle/replay/records_folder.h"
#include "battle/replay/replay_format.h"
#include "battle/replay/replay_player.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/ui/ui_runtime.h"
#include "engine/battle_controls.h"
#include "engine/display.h"
#include "kit/frontend_ui.h"

namespace brimvale {

// The constructor only stores the options; nothing is created until startUp, which must run before
// frame.
FrameLoop::FrameLoop(LaunchOptions launchOptions, std::string assets)
    : options(std::move(launchOptions)), assetDirectory(std::move(assets)) {}

// However the game ends (the exit action, the window closed, SIGTERM turned into a quit by SDL), the battle
// being played is kept while everything still exists.
FrameLoop::~FrameLoop() {
    // Both pointers are checked because a start-up that failed early leaves either one null.
    if (replays && view) {
        replays->battleEnded(view->battle());
    }
}

std::optional<int> FrameLoop::startUp() {
    platform = std::make_unique<engine::Platform>();
    platformConfig.title = std::string("Brimvale ") + kGameVersion;
    platformConfig.assetDirectory = assetDirectory;
    if (!platform->initialize(platformConfig)) {
        return 1;
    }

    // In the self-test settingsPath stays empty, which also leaves the replay folder empty below.
    if (!options.smokeTest) {
        settingsPath = settingsFilePath();
    }
    // The self-test runs on the defaults, whatever the player has saved.
    userSettings = options.smokeTest ? UserSettings{} : loadUserSettings(settingsPath);
    settingsStore = std::make_unique<SettingsStore>(userSettings);

    if (options.smokeTest) {
        // The self-test sees only the one locale from the launch options, so its language choice
        // does not depend on the machine.
        localeProvider = [locale = options.smokeSystemLocale] { return std::vector<std::string>{locale}; };
    }
    // These lambdas and the music's keep a raw platform pointer. Because platform is declared
    // before localization and music, it is destroyed after them.
    engine::Platform* log = platform.get();
    localization = std::make_unique<engine::Localization>(
        localeProvider, [log](const std::string& warning) { log->log("Brimvale localization: " + warning); });
    // A saved Russian whose catalog cannot be read still starts the game: the load installs English and the
    // catalog's warning is in the log. Only a missing English catalog leaves the game without texts.
    if (!localization->load(platform->assetPath("localization"), settingsStore->snapshot().language) &&
        !localization->loaded()) {
        return 1;
    }

    view = std::make_unique<BattleView>();
    view->setLocalization(localization.get());
    if (!view->loadBattleAssets(*platform, platform->graphics())) {
        return 1;
    }
    // The glyph check is set only now that the view's fonts are loaded, since it measures text
    // against them.
    localization->setGlyphCheck([this](std::string_view text) {
        return fontsDrawAll(platform->graphics(), view->assets.fonts, text);
    });
    // Replays go into the preference folder beside the settings; the self-test keeps none.
    replays = std::make_unique<GameReplays>(settingsPath.empty() ? std::filesystem::path{}
                                                                 : settingsPath.parent_path() / "replays");
    runner = std::make_unique<BattleRunner>(*view);
    runner->setRecorder(&replays->recorder());
    stage = std::make_unique<ViewStage>(*view, *localization, replays.get());
    // A first battle on a random map (-1) starts at once, so the menus have a battle behind them;
    // the --replay step below replaces it.
    stage->startBattle(-1);
    if (!options.replayPath.empty() && !watchReplayFile(options.replayPath)) {
        return 1;
    }
    music = std::make_unique<MusicPolicy>(platform->audio(), *settingsStore,
                                          [log](std::string_view relative) { return log->assetPath(relative); });

    frontend = std::make_unique<kit::FrontendUi>();
    if (!loadFrontendDocument(*platform, *frontend, localization.get())) {
        return 1;
    }
    menuUi = std::make_unique<KitMenuUi>(*frontend);
    // This must follow the replay step: a replay that opened sets watching, which makes the game
    // open straight on Playing.
    const Screen startScreen = options.play || watching ? Screen::Playing : Screen::MainMenu;
    FlowHost& host = *this;
    // The flow is reset to the start screen before bindElements, and both must come before the
    // first showScreen.
    flow = std::make_unique<ScreenFlow>(*menuUi, *stage, host, platform->input(), *settingsStore, userSettings);
    flow->reset(startScreen);
    if (!flow->bindElements()) {
        return 1;
    }
    // Settings are applied only after the menus and stage exist, because the call ends in
    // refreshTexts, which writes into both.
    applyCurrentSettings();
    // The daily battle takes the given date, or otherwise today's UTC date; the self-test never
    // starts one.
    if (options.daily && !options.smokeTest) {
        if (!flow->startDaily(options.dailyDate.value_or(today()))) {
            return 1;
        }
    } else if (!showScreen(startScreen)) {
        return 1;
    }
    // The connected slots are captured here so the first frame's disconnect check compares against
    // the pads present at start-up.
    previousGamepadSlots = platform->input().connectedGamepadSlots();
    return std::nullopt;
}

std::optional<int> FrameLoop::frame() {
    if (!platform->pumpEvents()) {
        return 0;
    }
    rawDelta = platform->frameDelta();
    // The screen is captured before the flow handles the frame, so a frame in which the flow
    // changes the screen does not step the battle.
    const Screen frameScreen = flow->screen();
    // Touch and pad state are read before the signals are built, since the touch pause and the
    // lost pad feed into them.
    readTouchControls();
    noticeGamepadLoss();
    syncDisplay();
    followLocale();

    const FlowSignals signals{touchCommand.pause, gamepadLost, platform->enteredBackground()};
    if (const std::optional<int> end = flow->handleFrame(signals)) {
        return end;
    }
    if (const std::optional<int> end = stepBattle(frameScreen)) {
        return end;
    }
    noticeBattleEnd();
    music->updateMusic(rawDelta);

    drawFrame();
    platform->graphics().present();
    return std::nullopt;
}

void FrameLoop::readTouchControls() {
    // The command is cleared every frame and read only while Playing, so the menus never see a
    // touch pause or move.
    touchCommand = engine::TouchCommand{};
    if (flow->screen() == Screen::Playing) {
        touchCommand = touchControls.update(platform->input().touches(), dashReady(view->battle()));
    }
}

void FrameLoop::noticeGamepadLoss() {
    const engine::Input& input = platform->input();
    // The loss is judged against last frame's slots, which are then replaced by this frame's, so
    // the next frame compares against now.
    gamepadLost = input.anyDisconnected(previousGamepadSlots);
    previousGamepadSlots = input.connectedGamepadSlots();
}

// An Alt+Return toggle made by the platform is taken into the settings and saved.
void FrameLoop::syncDisplay() {
    displayState = platform->displayState();
    // When the window and the store already agree, nothing is applied or saved.
    if (adoptDisplayState(*settingsStore, displayState)) {
        applyCurrentSettings();
    }
}

void FrameLoop::followLocale() {
    if (platform->localeChanged()) {
        // Only on a reported locale change: the system language is re-read and every text
        // refreshed.
        localization->refreshSystemLanguage();
        refreshTexts();
    }
}

// The battle moves only while the screen at the start of the frame is still shown: with the player's input
// while Playing, on its own during Aftermath and under the result prompt.
std::optional<int> FrameLoop::stepBattle(Screen frameScreen) {
    const Screen screen = flow->screen();
    std::optional<Screen> next;
    if (watching) {
        const engine::Input& input = platform->input();
        // Holding Tab or the right shoulder plays the replay at kFastReplaySpeed.
        const bool fast = input.keyHeld(engine::TrackedKey::Tab) || input.rightShoulderHeld();
        next = advanceWatchedBattle(*runner, *watching, frameScreen, screen, rawDelta, fast ? kFastReplaySpeed : 1.0f);
    } else {
        const engine::BattleInput battleInput = screen == Screen::Playing
                                                    ? engine::readBattleInput(platform->input(), touchCommand)
                                                    : engine::BattleInput{};
        next = advanceBattle(*runner, frameScreen, screen, rawDelta, battleInput);
    }
    if (next == Screen::Aftermath) {
        // Aftermath goes through the flow's own entry, with the outcome passed as an integer; any
        // other next screen goes through showScreen. If either fails, the game ends with code 1.
        if (!flow->enterAftermath(static_cast<std::int32_t>(view->battle().outcome))) {
            return 1;
        }
    } else if (next && !showScreen(*next)) {
        return 1;
    }
    return std::nullopt;
}

void FrameLoop::noticeBattleEnd() {
    const Screen screen = flow->screen();
    // This runs on every frame spent on these screens, not only the first.
    if (screen == Screen::MainMenu || screen == Screen::Victory || screen == Screen::Defeat) {
        replays->battleEnded(view->battle());
        watching.reset();
    }
    // A battle started while watching is the player's own again.
    if (replays->recorder().recording()) {
        watching.reset();
        shownReplay.reset();
    }
}

bool FrameLoop::watchReplayFile(const std::string& path) {
    std::string error;
    std::optional<Replay> replay = readReplayFile(path, error);
    if (replay) {
        // A replay that reads is still refused when its header does not match the current battle;
        // an empty error means it fits.
        error = replayIncompatibility(replay->header, view->battle(), "");
    }
    if (!error.empty()) {
        platform->log("Unable to play the replay '" + path + "': " + error);
        return false;
    }
    watchReplay(std::move(*replay));
    return true;
}

void FrameLoop::watchReplay(Replay replay) { watchReplay(std::make_shared<const Replay>(std::move(replay))); }

void FrameLoop::watchReplay(std::shared_ptr<const Replay> replay) {
    // Restarting with the recording's map and seed makes the battle start as it did when recorded.
    stage->startBattle(replay->header.mapChoice, replay->header.seed);
    replays->watchingStarted(view->battle());
    shownReplay = std::move(replay);
    // The WatchedReplay shares its recording with shownReplay, which outlives it so the replay can
    // be watched again.
    watching = std::make_unique<WatchedReplay>(shownReplay);
}

// The battle the result screen shows: a replay watched to its end plays again, else the battle just played.
bool FrameLoop::watchLastBattle() {
    std::optional<Replay> replay;
    if (shownReplay) {
        watchReplay(shownReplay);
        return true;
    }
    // With no last battle, or when its bytes do not decode, nothing is watched and the call
    // returns false.
    if (replays->lastBattle()) {
        std::string error;
        replay = decodeReplay(replays->lastBattle()->bytes, error);
        if (!replay) {
            platform->log("Unable to play the replay of the last battle: " + error);
            return false;
        }
    } else {
        return false;
    }
    watchReplay(std::move(*replay));
    return true;
}

void FrameLoop::drawFrame() {
    const bool touchSeen = platform->input().touchSeen();
    // The touch layout follows whether touch has been seen; when it switches off, the touch
    // controls' state is cleared.
    if (touchSeen != touchInterface) {
        touchInterface = touchSeen;
        if (!touchInterface) {
            touchControls.reset();
        }
    }
    setTouchInterface(*menuUi, touchInterface);
    view->setTouchLayout(touchInterface);
    // The label is translated every frame while watching, so a language change shows at once;
    // otherwise it is empty and no label is drawn.
    const std::string replayLabel = watching ? localization->translate(engine::Localization::makeText("replay.label")) : "";
    drawGameFrame(*view, touchControls, flow->screen(), touchInterface, platform->graphics(), platform->uiRuntime(),
                  replayLabel);
}

bool FrameLoop::showScreen(Screen next) {
    return flow->showScreen(next);
}

Screen FrameLoop::currentScreen() const {
    return flow->screen();
}

std::int32_t FrameLoop::currentMapChoice() const {
    return stage->currentMapChoice();
}

SelfTestGame FrameLoop::selfTestGame() {
    // The result holds references and lambdas that capture this, so it is usable only while this
    // FrameLoop lives.
    return SelfTestGame{*platform,
                        *localization,
                        *settingsStore,
                        userSettings,
                        *view,
                        *runner,
                        *music,
                        *frontend,
                        *flow,
                        [this] { drawFrame(); },
                        [this](std::int32_t choice, std::optional<std::uint32_t> seed) { startBattle(choice, seed); },
                        [this] { return currentMapChoice(); },
                        [this] { applyCurrentSettings(); },
                        [this](const std::filesystem::path& folder) { replays->setReplayFolder(folder); }};
}

void FrameLoop::startBattle(std::int32_t choice, std::optional<std::uint32_t> seed) {
    stage->startBattle(choice, seed);
}

void FrameLoop::applyCurrentSettings() {
    SettingsTargets targets{*settingsStore,
                            userSettings,
                            settingsPath,
                            options.smokeTest,
                            *localization,
                            *platform,
                            [this](const SettingsSnapshot&) { return music->musicGain(); },
                            [this] { refreshTexts(); }};
    brimvale::applySettings(targets);
}

void FrameLoop::refreshTexts() {
    // The UI's fallback face is switched to suit the language before the texts are rebuilt.
    platform->uiRuntime().preferFallbackFace(eastAsianFaceIndex(localization->language()));
    refreshFrontendTexts(*menuUi, *stage, *localization, settingsStore->snapshot(), userSettings.pixelArt);
}

bool FrameLoop::playMusic(MusicKind kind, bool restart) {
    return music->playMusic(kind, restart);
}

void FrameLoop::resumeMusic() {
    music->resumeMusic();
}

void FrameLoop::startMusicFade() {
    music->startMusicFade();
}

void FrameLoop::cancelPointerInput() {
    platform->cancelPointerInput();
}

void FrameLoop::setGameplayTouchMode(bool on) {
    platform->setGameplayTouchMode(on);
}

void FrameLoop::resetTouchControls() {
    touchControls.reset();
}

RecordsTable FrameLoop::readRecords() {
    engine::Platform* log = platform.get();
    return replays->readRecords(view->battle(), today(), [log](const std::string& line) { log->log(line); });
}

CalendarDate FrameLoop::today() const {
    return utcDate(std::time(nullptr));
}

void FrameLoop::startDailyBattle(const CalendarDate& day) {
    // Both the map and the seed come from the date; the recording is marked as daily after the
    // battle starts.
    const DailyBattle daily = dailyBattle(day);
    startBattle(daily.mapChoice, daily.seed);
    replays->recorder().markDaily(day);
}

bool FrameLoop::watchReplay(const std::string& file) {
    return watchReplayFile(file);
}

// Asked as a result screen opens: the battle is kept now (if the frame has not done so yet), measured against
// the records before it.
RecordNews FrameLoop::lastBattleNews() {
    // The battle is kept before the news is read, so the news measures this battle.
    replays->battleEnded(view->battle());
    return replays->lastNews();
}

}  // namespace brimvale
