#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "app/screen.h"
#include "app/settings_store.h"
#include "app/user_settings.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "engine/touch_controls.h"

namespace brimvale {

struct BattleView;

// The whole game between start-up and shut-down. The members are the long-lived objects in creation order,
// so destruction runs in reverse, however the task ends.
class FrameLoop {
public:
    // The assets are looked up in `assetDirectory` beside the executable.
    explicit FrameLoop(LaunchOptions options, std::string assetDirectory = "assets");
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Every start-up step; an exit code when one failed (its component has logged why).
    std::optional<int> startUp();
    // One frame from the event pump to the present; an exit code when the game ends.
    std::optional<int> frame();

    bool showScreen(Screen screen);
    void startBattle(std::int32_t mapChoice, std::optional<std::uint32_t> seed = std::nullopt);
    void applyCurrentSettings();

    Screen currentScreen() const { return screen; }
    // Valid once start-up has created the battle.
    const BattleView& battleView() const { return *view; }
    // The map the current battle uses (0 to 19), so a restart replays it with a new seed; -1 before the first.
    std::int32_t currentMapChoice() const { return mapChoice; }

private:
    void drawFrame();
    // The battle's texts and names follow the active language.
    void followLanguage();

    LaunchOptions options;
    std::string assetDirectory;
    std::unique_ptr<engine::Platform> platform;
    engine::PlatformConfig platformConfig;
    std::filesystem::path settingsPath;
    UserSettings userSettings;
    std::unique_ptr<SettingsStore> settingsStore;
    engine::Localization::LocaleProvider localeProvider;
    std::unique_ptr<engine::Localization> localization;
    std::unique_ptr<BattleView> view;
    std::int32_t mapChoice = -1;

    Screen screen = Screen::MainMenu;
    std::int32_t outcome = 0;
    engine::TouchControls touchControls;
    bool touchInterface = false;

    float rawDelta = 0.0f;  // the battle steps by at most 0.05 s of it
    engine::TouchCommand touchCommand;
    engine::DisplayState displayState;
    std::vector<std::int32_t> previousGamepadSlots;
    bool gamepadLost = false;
};

}  // namespace brimvale
