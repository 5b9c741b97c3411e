#include "app/frame_loop.h"

#include <utility>

#include "app/apply_settings.h"
#include "app/battle_frame.h"
#include "app/battle_session.h"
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

    session = std::make_unique<BattleSession>();
    if (!session->loadAssets(platform->assetPath("balance"), platform->assetPath("data/hero-names.tsv"),
                             [log](const std::string& text) { log->log(text); })) {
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
        touchCommand = touchControls.update(input.touches(), session->dashReady());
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
    }

    const engine::BattleInput battleInput =
        screen == Screen::Playing ? engine::readBattleInput(input, touchCommand) : engine::BattleInput{};
    if (const std::optional<Screen> next = advanceBattle(*session, frameScreen, screen, rawDelta, battleInput)) {
        if (*next == Screen::Aftermath) {
            outcome = static_cast<std::int32_t>(session->battle().outcome);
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
    engine::Graphics& graphics = platform->graphics();
    graphics.clear();
    if (!battleOnScreen(screen)) {
        graphics.fillRect(engine::Rect{0.0f, 0.0f, 960.0f, 540.0f}, kMenuOverlay);
    }
}

bool FrameLoop::showScreen(Screen next) {
    screen = next;
    platform->setGameplayTouchMode(battleOnScreen(next));
    platform->cancelPointerInput();
    touchControls.reset();
    return true;
}

void FrameLoop::startBattle(std::int32_t mapChoice, std::optional<std::uint32_t> seed) {
    session->start(mapChoice, seed);
}

void FrameLoop::applyCurrentSettings() {
    SettingsTargets targets{*settingsStore, userSettings, settingsPath, options.smokeTest,
                            *localization, *platform, {}, {}};
    applySettings(targets);
}

}  // namespace brimvale
