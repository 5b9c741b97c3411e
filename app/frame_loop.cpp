#include "app/frame_loop.h"

#include <utility>

#include "app/apply_settings.h"
#include "app/battle_frame.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_scene.h"
#include "battle/view/battle_view.h"
#include "battle/view/sound_bank.h"
#include "engine/battle_controls.h"
#include "engine/display.h"
#include "engine/graphics.h"

namespace brimvale {

namespace {

// Drawn over the frozen battle behind every menu.
constexpr engine::Color kMenuOverlay = engine::Color::rgba(4, 11, 18, 105);

bool battleOnScreen(Screen screen) {
    return screen == Screen::Playing || screen == Screen::Aftermath;
}

bool hudOnScreen(Screen screen) {
    return screen == Screen::Playing || screen == Screen::Aftermath || screen == Screen::ResultPrompt;
}

// The battle is heard while it is played, held while the game is paused and silent behind every other menu.
SoundState soundStateFor(Screen screen) {
    if (screen == Screen::Playing) {
        return SoundState::Active;
    }
    if (screen == Screen::Pause || screen == Screen::PauseConfirm) {
        return SoundState::Paused;
    }
    return SoundState::Silent;
}

}  // namespace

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
    if (!localization->load(platform->assetPath("localization"), settingsStore->snapshot().language)) {
        return 1;
    }

    view = std::make_unique<BattleView>();
    view->setLocalization(localization.get());
    followLanguage();
    if (!view->loadBattleAssets(*platform, platform->graphics())) {
        return 1;
    }
    startBattle(-1);

    const Screen startScreen = options.play ? Screen::Playing : Screen::MainMenu;
    outcome = 0;
    applyCurrentSettings();
    if (!showScreen(startScreen)) {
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
    const Screen frameScreen = screen;
    engine::Input& input = platform->input();

    touchCommand = engine::TouchCommand{};
    if (screen == Screen::Playing) {
        touchCommand = touchControls.update(input.touches(), dashReady(view->battle()));
    }

    gamepadLost = input.anyDisconnected(previousGamepadSlots);
    previousGamepadSlots = input.connectedGamepadSlots();

    // An Alt+Return toggle made by the platform is taken into the settings and saved.
    displayState = platform->displayState();
    if (adoptDisplayState(*settingsStore, displayState)) {
        applyCurrentSettings();
    }

    if (platform->localeChanged()) {
        localization->refreshSystemLanguage();
        followLanguage();
    }

    const engine::BattleInput battleInput =
        screen == Screen::Playing ? engine::readBattleInput(input, touchCommand) : engine::BattleInput{};
    if (const std::optional<Screen> next = advanceBattle(*view, frameScreen, screen, rawDelta, battleInput)) {
        if (*next == Screen::Aftermath) {
            outcome = static_cast<std::int32_t>(view->battle().outcome);
        }
        if (!showScreen(*next)) {
            return 1;
        }
    }

    drawFrame();
    platform->graphics().present();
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
    view->setTouchLayout(touchInterface);
    engine::Graphics& graphics = platform->graphics();
    graphics.clear();
    drawBattleScene(*view, hudOnScreen(screen));
    if (screen == Screen::Playing && touchInterface) {
        drawBattleTouchControls(*view, touchControls);
    }
    if (!battleOnScreen(screen)) {
        graphics.fillRect(engine::Rect{0.0f, 0.0f, 960.0f, 540.0f}, kMenuOverlay);
    }
}

bool FrameLoop::showScreen(Screen next) {
    screen = next;
    platform->setGameplayTouchMode(battleOnScreen(next));
    platform->cancelPointerInput();
    touchControls.reset();
    // Until the screen flow chooses it on entering each screen, the sound state follows the screen here.
    view->setSoundState(static_cast<std::int32_t>(soundStateFor(next)));
    return true;
}

void FrameLoop::startBattle(std::int32_t choice, std::optional<std::uint32_t> seed) {
    view->restartBattle(seed, choice);
    mapChoice = mapIndex(view->battle());
    announceArrival(*view, *localization);
}

void FrameLoop::followLanguage() {
    view->setRussian(localization->language() == engine::Language::Russian);
}

void FrameLoop::applyCurrentSettings() {
    SettingsTargets targets{*settingsStore, userSettings, settingsPath, options.smokeTest,
                            *localization, *platform, {}, {}};
    applySettings(targets);
    followLanguage();
    view->setPixelArtMode(userSettings.pixelArt);
}

}  // namespace brimvale
