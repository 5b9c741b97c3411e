#include "app/frame_loop.h"

#include <ctime>
#include <string_view>
#include <utility>

#include "app/apply_settings.h"
#include "app/battle_frame.h"
#include "app/frame_drawing.h"
#include "app/frontend_document.h"
#include "app/kit_menu_ui.h"
#include "app/music_policy.h"
#include "app/screen_content.h"
#include "app/self_test.h"
#include "app/view_stage.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/battle_controls.h"
#include "engine/display.h"
#include "kit/frontend_ui.h"

namespace brimvale {

FrameLoop::FrameLoop(LaunchOptions launchOptions, std::string assets)
    : options(std::move(launchOptions)), assetDirectory(std::move(assets)) {}

FrameLoop::~FrameLoop() = default;

std::optional<int> FrameLoop::startUp() {
    platform = std::make_unique<engine::Platform>();
    platformConfig.title = std::string("Brimvale ") + kGameVersion;
    platformConfig.assetDirectory = assetDirectory;
    if (!platform->initialize(platformConfig)) {
        return 1;
    }

    if (!options.smokeTest) {
        settingsPath = settingsFilePath();
    }
    // The self-test runs on the defaults, whatever the player has saved.
    userSettings = options.smokeTest ? UserSettings{} : loadUserSettings(settingsPath);
    settingsStore = std::make_unique<SettingsStore>(userSettings);

    if (options.smokeTest) {
        localeProvider = [locale = options.smokeSystemLocale] { return std::vector<std::string>{locale}; };
    }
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
    stage = std::make_unique<ViewStage>(*view, *localization);
    stage->startBattle(-1);
    music = std::make_unique<MusicPolicy>(platform->audio(), *settingsStore,
                                          [log](std::string_view relative) { return log->assetPath(relative); });

    frontend = std::make_unique<kit::FrontendUi>();
    if (!loadFrontendDocument(*platform, *frontend, localization.get())) {
        return 1;
    }
    menuUi = std::make_unique<KitMenuUi>(*frontend);
    const Screen startScreen = options.play ? Screen::Playing : Screen::MainMenu;
    FlowHost& host = *this;
    flow = std::make_unique<ScreenFlow>(*menuUi, *stage, host, platform->input(), *settingsStore, userSettings);
    flow->reset(startScreen);
    if (!flow->bindElements()) {
        return 1;
    }
    applyCurrentSettings();
    if (options.daily && !options.smokeTest) {
        if (!flow->startDaily(options.dailyDate.value_or(today()))) {
            return 1;
        }
    } else if (!showScreen(startScreen)) {
        return 1;
    }
    previousGamepadSlots = platform->input().connectedGamepadSlots();
    return std::nullopt;
}

std::optional<int> FrameLoop::frame() {
    if (!platform->pumpEvents()) {
        return 0;
    }
    rawDelta = platform->frameDelta();
    const Screen frameScreen = flow->screen();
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
    music->updateMusic(rawDelta);

    drawFrame();
    platform->graphics().present();
    return std::nullopt;
}

void FrameLoop::readTouchControls() {
    touchCommand = engine::TouchCommand{};
    if (flow->screen() == Screen::Playing) {
        touchCommand = touchControls.update(platform->input().touches(), dashReady(view->battle()));
    }
}

void FrameLoop::noticeGamepadLoss() {
    const engine::Input& input = platform->input();
    gamepadLost = input.anyDisconnected(previousGamepadSlots);
    previousGamepadSlots = input.connectedGamepadSlots();
}

// An Alt+Return toggle made by the platform is taken into the settings and saved.
void FrameLoop::syncDisplay() {
    displayState = platform->displayState();
    if (adoptDisplayState(*settingsStore, displayState)) {
        applyCurrentSettings();
    }
}

void FrameLoop::followLocale() {
    if (platform->localeChanged()) {
        localization->refreshSystemLanguage();
        refreshTexts();
    }
}

// The battle moves only while the screen at the start of the frame is still shown: with the player's input
// while Playing, on its own during Aftermath and under the result prompt.
std::optional<int> FrameLoop::stepBattle(Screen frameScreen) {
    const Screen screen = flow->screen();
    const engine::BattleInput battleInput = screen == Screen::Playing
                                                ? engine::readBattleInput(platform->input(), touchCommand)
                                                : engine::BattleInput{};
    const std::optional<Screen> next = advanceBattle(*view, frameScreen, screen, rawDelta, battleInput);
    if (next == Screen::Aftermath) {
        if (!flow->enterAftermath(static_cast<std::int32_t>(view->battle().outcome))) {
            return 1;
        }
    } else if (next && !showScreen(*next)) {
        return 1;
    }
    return std::nullopt;
}

void FrameLoop::drawFrame() {
    const bool touchSeen = platform->input().touchSeen();
    if (touchSeen != touchInterface) {
        touchInterface = touchSeen;
        if (!touchInterface) {
            touchControls.reset();
        }
    }
    setTouchInterface(*menuUi, touchInterface);
    view->setTouchLayout(touchInterface);
    drawGameFrame(*view, touchControls, flow->screen(), touchInterface, platform->graphics(), platform->uiRuntime());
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
    return SelfTestGame{*platform,
                        *localization,
                        *settingsStore,
                        userSettings,
                        *view,
                        *music,
                        *frontend,
                        *flow,
                        [this] { drawFrame(); },
                        [this](std::int32_t choice, std::optional<std::uint32_t> seed) { startBattle(choice, seed); },
                        [this] { return currentMapChoice(); },
                        [this] { applyCurrentSettings(); }};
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
    return {};
}

CalendarDate FrameLoop::today() const {
    return utcDate(std::time(nullptr));
}

void FrameLoop::startDailyBattle(const CalendarDate& day) {
    const DailyBattle daily = dailyBattle(day);
    startBattle(daily.mapChoice, daily.seed);
}

bool FrameLoop::watchReplay(const std::string&) {
    return false;
}

RecordNews FrameLoop::lastBattleNews() const {
    return {};
}

}  // namespace brimvale
