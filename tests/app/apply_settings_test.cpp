/*
 * Tests how applySettings pushes a settings store's choices to the window, the localization, the
 * audio gains and the settings file, and how adoptDisplayState pulls window changes made by the
 * platform back into the store. Each test builds a UserSettings, either loaded from the file or
 * written out, and wraps it in a SettingsStore that it may edit. It then calls apply, which
 * gathers the fixture's path, localization and platform into SettingsTargets. Results are read
 * back from the platform's display state and audio gains, the localization, the file's text and
 * the captured log lines.
 */
#include "app/apply_settings.h"

#include "app/settings_store.h"
#include "app/user_settings.h"
#include "engine/audio.h"
#include "engine/localization.h"
#include "engine/platform.h"
#include "tests/app/temporary_folder.h"
#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using brimvale::SettingsStore;
using brimvale::UserSettings;

// Binary mode keeps the bytes as written, so the expected "\n" line endings compare exactly.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A real platform on SDL's dummy drivers, the game's catalogs with an English system, and a settings file
// in a fresh folder.
class ApplySettingsTest : public ::testing::Test {
protected:
    // The localization is given a system language list of only "en", so following the system
    // resolves to English.
    ApplySettingsTest()
        : folder("apply-settings"),
          path(folder.path() / "settings.ini"),
          localization([] { return std::vector<std::string>{"en"}; }, [](const std::string&) {}) {}

    void SetUp() override {
        // Before SDL starts: the test must not need a display or a sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::PlatformConfig config;
        config.title = "Brimvale settings test";
        // On failure the message shows the last captured log line, which holds the platform's
        // reason when there is one.
        ASSERT_TRUE(platform.initialize(config)) << (log.lines.empty() ? "" : log.lines.back());
        ASSERT_TRUE(localization.load(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "assets" / "localization",
                                      engine::kFollowSystemLanguage));
    }

    void apply(SettingsStore& store, UserSettings& settings, bool selfTest = false) {
        // A self-test run gets an empty path along with its flag. The last two members stay empty
        // here; TextsAreRefreshedLastInTheNewLanguageAfterTheSave fills the last one with a
        // refresh callback.
        brimvale::SettingsTargets targets{store, settings, selfTest ? std::filesystem::path() : path, selfTest,
                                          localization, platform, {}, {}};
        brimvale::applySettings(targets);
    }

    bool logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }

    // Declared first, so it is built before the platform and localization and outlives them,
    // catching their log lines.
    LogCapture log;
    TemporaryFolder folder;
    std::filesystem::path path;
    engine::Platform platform;
    engine::Localization localization;
};

TEST_F(ApplySettingsTest, FirstRunWritesTheDefaults) {
    // No file exists yet in the fresh folder, so this yields the defaults, and apply then writes
    // them out.
    UserSettings settings = brimvale::loadUserSettings(path);
    SettingsStore store(settings);
    apply(store, settings);
    EXPECT_EQ(readFile(path),
              "language system\nfullscreen 0\nvsync 1\nmaster_volume 100\nmusic_volume 40\nsfx_volume 80\n"
              "pixel_art 0\n");
    EXPECT_FLOAT_EQ(platform.audio().musicGain(), 0.4f);
    EXPECT_FLOAT_EQ(platform.audio().effectsGain(), 0.8f);
    EXPECT_EQ(localization.language(), engine::Language::English);
}

TEST_F(ApplySettingsTest, WindowLanguageAndGainsFollowTheSettingsAndTheFileRecordsTheWindow) {
    // Fields in the order the file records them: language 2 (ru), master 50, music 40, sfx 80,
    // fullscreen on, vsync off, pixel art on.
    UserSettings settings{2, 50, 40, 80, true, false, true};
    SettingsStore store(settings);
    apply(store, settings);

    const engine::DisplayState window = platform.displayState();
    EXPECT_TRUE(window.fullscreen);
    EXPECT_FALSE(window.vsync);
    EXPECT_EQ(store.snapshot().fullscreen, window.fullscreen);
    EXPECT_EQ(store.snapshot().vsync, window.vsync);
    // The caller's settings are updated to the window's actual state, not just to what was asked
    // for.
    EXPECT_EQ(settings, (UserSettings{2, 50, 40, 80, window.fullscreen, window.vsync, true}));
    EXPECT_EQ(readFile(path), "language ru\nfullscreen 1\nvsync 0\nmaster_volume 50\nmusic_volume 40\n"
                              "sfx_volume 80\npixel_art 1\n");
    EXPECT_EQ(localization.preference(), engine::kPreferRussian);
    EXPECT_EQ(localization.language(), engine::Language::Russian);
    EXPECT_FLOAT_EQ(platform.audio().musicGain(), 0.2f);
    EXPECT_FLOAT_EQ(platform.audio().effectsGain(), 0.4f);

    // And back: windowed with vsync, following the system again.
    store.setLanguage(0);
    store.setFullscreen(false);
    store.setVSync(true);
    apply(store, settings);
    EXPECT_FALSE(platform.displayState().fullscreen);
    EXPECT_TRUE(platform.displayState().vsync);
    EXPECT_EQ(localization.language(), engine::Language::English);
    EXPECT_EQ(brimvale::loadUserSettings(path), (UserSettings{0, 50, 40, 80, false, true, true}));
}

TEST_F(ApplySettingsTest, GainsAreVolumeTimesMasterVolume) {
    const struct {
        std::int32_t master;
        std::int32_t music;
        std::int32_t sfx;
        float musicGain;
        float effectsGain;
    } cases[] = {{100, 40, 80, 0.4f, 0.8f}, {50, 40, 80, 0.2f, 0.4f}, {0, 100, 100, 0.0f, 0.0f},
                 {100, 100, 100, 1.0f, 1.0f}, {33, 70, 90, 0.231f, 0.297f}, {100, 0, 10, 0.0f, 0.1f}};
    for (const auto& c : cases) {
        UserSettings settings{0, c.master, c.music, c.sfx, false, true, false};
        SettingsStore store(settings);
        apply(store, settings);
        EXPECT_FLOAT_EQ(platform.audio().musicGain(), c.musicGain) << c.master << " " << c.music;
        EXPECT_FLOAT_EQ(platform.audio().effectsGain(), c.effectsGain) << c.master << " " << c.sfx;
    }
}

TEST_F(ApplySettingsTest, SelfTestLeavesTheWindowAndTheDiskAlone) {
    UserSettings settings{1, 100, 20, 30, true, false, false};
    SettingsStore store(settings);
    // The window, the file and the log stay untouched and the preference is unchanged, but the
    // gains are still applied: 20 × 100 / 10000 = 0.2.
    apply(store, settings, true);
    EXPECT_FALSE(platform.displayState().fullscreen);
    EXPECT_TRUE(platform.displayState().vsync);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(localization.preference(), engine::kPreferEnglish);
    EXPECT_FLOAT_EQ(platform.audio().musicGain(), 0.2f);
    EXPECT_FLOAT_EQ(platform.audio().effectsGain(), 0.3f);
}

TEST_F(ApplySettingsTest, FailedSaveIsLoggedEachTimeAndTheSettingsStayInForce) {
    // The parent folder does not exist, so every save fails.
    path = folder.path() / "missing-folder" / "settings.ini";
    UserSettings settings{0, 100, 40, 80, false, true, false};
    SettingsStore store(settings);
    store.setMasterVolume(70);
    apply(store, settings);
    apply(store, settings);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Brimvale could not save user settings"), 2);
    EXPECT_EQ(settings.masterVolume, 70);
    // The unsaved master of 70 still applies: 80 × 70 / 10000 = 0.56.
    EXPECT_FLOAT_EQ(platform.audio().effectsGain(), 0.56f);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ApplySettingsTest, WindowModeChangedByThePlatformIsAdoptedAndSaved) {
    UserSettings settings;
    SettingsStore store(settings);
    apply(store, settings);
    // Right after apply, the store already matches the window, so there is nothing to adopt.
    EXPECT_FALSE(brimvale::adoptDisplayState(store, platform.displayState()));

    // What Alt+Return does inside the platform's event pump.
    ASSERT_TRUE(platform.setFullscreen(true));
    ASSERT_TRUE(brimvale::adoptDisplayState(store, platform.displayState()));
    EXPECT_TRUE(store.snapshot().fullscreen);
    apply(store, settings);
    EXPECT_TRUE(platform.displayState().fullscreen);
    EXPECT_TRUE(brimvale::loadUserSettings(path).fullscreen);
    // Nothing changes in the next frame, so nothing is applied or written again.
    EXPECT_FALSE(brimvale::adoptDisplayState(store, platform.displayState()));

    ASSERT_TRUE(platform.setVSync(false));
    ASSERT_TRUE(brimvale::adoptDisplayState(store, platform.displayState()));
    apply(store, settings);
    EXPECT_EQ(brimvale::loadUserSettings(path), (UserSettings{0, 100, 40, 80, true, false, false}));
}

TEST_F(ApplySettingsTest, TextsAreRefreshedLastInTheNewLanguageAfterTheSave) {
    UserSettings settings;
    SettingsStore store(settings);
    store.setLanguage(2);
    int refreshes = 0;
    // The refresh callback checks that, when it runs, the language is switched and the file and
    // the settings already hold the new value.
    brimvale::SettingsTargets targets{store, settings, path, false, localization, platform, {}, [&] {
        ++refreshes;
        EXPECT_EQ(localization.language(), engine::Language::Russian);
        EXPECT_EQ(brimvale::loadUserSettings(path).language, 2);
        EXPECT_EQ(settings.language, 2);
    }};
    brimvale::applySettings(targets);
    EXPECT_EQ(refreshes, 1);
}

// Adopted is true exactly when fullscreen or vsync differs. The snapshot always ends up with the
// window's flags, and the window size plays no part.
TEST(DisplaySync, AdoptsEitherDifferenceAndNothingElse) {
    const struct {
        bool storedFullscreen;
        bool storedVSync;
        bool windowFullscreen;
        bool windowVSync;
        bool adopted;
    } cases[] = {{false, true, false, true, false}, {true, false, true, false, false}, {false, true, true, true, true},
                 {false, true, false, false, true}, {true, true, false, false, true}};
    for (const auto& c : cases) {
        SettingsStore store(UserSettings{2, 10, 20, 30, c.storedFullscreen, c.storedVSync, false});
        engine::DisplayState window;
        window.fullscreen = c.windowFullscreen;
        window.vsync = c.windowVSync;
        window.width = 1280;
        window.height = 720;
        EXPECT_EQ(brimvale::adoptDisplayState(store, window), c.adopted);
        EXPECT_EQ(store.snapshot(), (brimvale::SettingsSnapshot{2, 10, 20, 30, c.windowFullscreen, c.windowVSync}));
    }
}

}  // namespace
