/*
 * Tests the settings file through loadUserSettings, saveUserSettings and settingsFilePath. The
 * loader reads the file as alternating key and value tokens, falls back to defaults for anything
 * absent or unreadable, and keeps only values its rules accept. Saving writes seven lines in a
 * fixed order, and a failed save must leave the existing file as it was. The path test points
 * XDG_DATA_HOME at a non-ASCII folder and checks where the file lands.
 */
#include "app/user_settings.h"

#include "tests/app/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using brimvale::UserSettings;

// Binary mode so the test's bytes, including \r and \0, reach the file without newline
// translation.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each call clears the same-named folder when it starts and deletes it when it returns, so no case
// sees another's file.
UserSettings loadText(const std::string& text) {
    TemporaryFolder folder("settings-load");
    const std::filesystem::path path = folder.path() / "settings.ini";
    writeFile(path, text);
    return brimvale::loadUserSettings(path);
}

// Takes a plain function pointer; the captureless lambdas in the cases convert to it.
UserSettings settingsWith(void (*change)(UserSettings&)) {
    UserSettings settings;
    change(settings);
    return settings;
}

// The exact bytes a save of the defaults produces: language, fullscreen, vsync, the three volumes,
// pixel_art, each on its own line.
const char* const kDefaultFile =
    "language system\nfullscreen 0\nvsync 1\nmaster_volume 100\nmusic_volume 40\nsfx_volume 80\npixel_art 0\n";

} // namespace

// The defaults are {0, 100, 40, 80, false, true, false}; an empty path, a missing file, an empty
// file and a folder all load as them.
TEST(UserSettingsFile, MissingOrEmptyFileGivesDefaults) {
    const UserSettings defaults;
    EXPECT_EQ(defaults, (UserSettings{0, 100, 40, 80, false, true, false}));
    EXPECT_EQ(brimvale::loadUserSettings(""), defaults);
    EXPECT_EQ(brimvale::loadUserSettings("/nonexistent/brimvale/settings.ini"), defaults);
    EXPECT_EQ(loadText(""), defaults);
    TemporaryFolder folder("settings-folder");
    EXPECT_EQ(brimvale::loadUserSettings(folder.path()), defaults);
}

// Tokens are split on any whitespace and taken in key-value pairs, and keys and values are
// case-sensitive. Booleans accept only 0 and 1, and volumes accept decimal integers with an
// optional minus that fit 32 bits, clamped to 0..100. A rejected boolean or volume keeps the
// earlier value. A rejected language code sets 0, even after a valid one.
TEST(UserSettingsFile, TokenRules) {
    struct Case {
        const char* text;
        UserSettings expected;
    };
    const std::vector<Case> cases = {
        {"language ru\nmaster_volume 250\nmusic_volume -3\nsfx_volume x\nvsync 2\n",
         settingsWith([](UserSettings& s) { s.language = 2; s.masterVolume = 100; s.musicVolume = 0; })},
        {"language en pixel_art 1 level_colors 0 wave_colors 0 vsync 0",
         settingsWith([](UserSettings& s) { s.language = 1; s.pixelArt = true; s.vsync = false; })},
        {"language system", UserSettings()},
        {"language de", settingsWith([](UserSettings& s) { s.language = 3; })},
        {"language pt-BR", settingsWith([](UserSettings& s) { s.language = 6; })},
        {"language zh-Hans", settingsWith([](UserSettings& s) { s.language = 11; })},
        {"language ko", settingsWith([](UserSettings& s) { s.language = 13; })},
        {"language fi", UserSettings()},
        {"language pt", UserSettings()},
        {"language zh", UserSettings()},
        {"language zh-hans", UserSettings()},
        {"language en\nlanguage RU", UserSettings()},
        {"language Ru", UserSettings()},
        {"fullscreen 1 vsync 0 pixel_art 1", settingsWith([](UserSettings& s) { s.fullscreen = true; s.vsync = false; s.pixelArt = true; })},
        {"fullscreen true vsync no pixel_art 01", UserSettings()},
        {"fullscreen 1 fullscreen x", settingsWith([](UserSettings& s) { s.fullscreen = true; })},
        {"fullscreen 1 fullscreen 0", UserSettings()},
        {"master_volume +50", UserSettings()},
        {"master_volume 5e1", UserSettings()},
        {"master_volume 50%", UserSettings()},
        {"master_volume 50.0", UserSettings()},
        {"master_volume -", UserSettings()},
        {"music_volume 2147483648", UserSettings()},
        {"master_volume -2147483649", UserSettings()},
        {"master_volume 0x10", UserSettings()},
        {"music_volume 2147483647", settingsWith([](UserSettings& s) { s.musicVolume = 100; })},
        {"master_volume -2147483648", settingsWith([](UserSettings& s) { s.masterVolume = 0; })},
        {"master_volume 007 music_volume -0 sfx_volume 55",
         settingsWith([](UserSettings& s) { s.masterVolume = 7; s.musicVolume = 0; s.sfxVolume = 55; })},
        {"sfx_volume 10 sfx_volume 20 sfx_volume nope", settingsWith([](UserSettings& s) { s.sfxVolume = 20; })},
        {"Master_Volume 10 VSYNC 0", UserSettings()},
        {"\t\r\n  music_volume\t\t 70 \r\n", settingsWith([](UserSettings& s) { s.musicVolume = 70; })},
        {"vsync 0 language", settingsWith([](UserSettings& s) { s.vsync = false; })},
        {"vsync 0 master_volume", settingsWith([](UserSettings& s) { s.vsync = false; })},
        // A skipped key takes its value with it, so pairs stay aligned.
        {"level_colors master_volume 10 sfx_volume", UserSettings()},
        {"wave_colors 1 master_volume 10", settingsWith([](UserSettings& s) { s.masterVolume = 10; })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadText(c.text), c.expected) << c.text;
}

// The line order differs from the record's field order: fullscreen and vsync come before the
// volumes.
TEST(UserSettingsFile, SavesTheSevenLinesInOrder) {
    TemporaryFolder folder("settings-save");
    const std::filesystem::path path = folder.path() / "settings.ini";
    ASSERT_TRUE(brimvale::saveUserSettings(path, UserSettings()));
    EXPECT_EQ(readFile(path), kDefaultFile);

    const UserSettings changed{2, 0, 100, 35, true, false, true};
    ASSERT_TRUE(brimvale::saveUserSettings(path, changed));
    // Language 2 is written as its code, "ru", not as the number.
    EXPECT_EQ(readFile(path), "language ru\nfullscreen 1\nvsync 0\nmaster_volume 0\nmusic_volume 100\n"
                              "sfx_volume 35\npixel_art 1\n");
    EXPECT_EQ(brimvale::loadUserSettings(path), changed);
    // After a successful save no file with the .tmp suffix is left beside the target.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.ini.tmp"));
}

// 14 languages times 8 flag patterns; the volumes vary with the pattern too, so each save differs
// from the one before.
TEST(UserSettingsFile, RoundTripsEveryLanguageAndFlag) {
    TemporaryFolder folder("settings-round-trip");
    const std::filesystem::path path = folder.path() / "settings.ini";
    for (std::int32_t language = 0; language <= 13; ++language) {
        for (int flags = 0; flags < 8; ++flags) {
            const UserSettings settings{language, 10 * flags, 100 - flags, flags, (flags & 1) != 0,
                                        (flags & 2) != 0, (flags & 4) != 0};
            ASSERT_TRUE(brimvale::saveUserSettings(path, settings));
            EXPECT_EQ(brimvale::loadUserSettings(path), settings);
        }
    }
}

// level_colors and wave_colors are read and skipped, and the keys that are missing are written
// with their defaults.
TEST(UserSettingsFile, OlderKeysDisappearAtTheNextSave) {
    TemporaryFolder folder("settings-legacy");
    const std::filesystem::path path = folder.path() / "settings.ini";
    writeFile(path, "language en\npixel_art 1\nlevel_colors 0\nwave_colors 0\nvsync 0\n");
    const UserSettings loaded = brimvale::loadUserSettings(path);
    ASSERT_TRUE(brimvale::saveUserSettings(path, loaded));
    EXPECT_EQ(readFile(path), "language en\nfullscreen 0\nvsync 0\nmaster_volume 100\nmusic_volume 40\n"
                              "sfx_volume 80\npixel_art 1\n");
}

TEST(UserSettingsFile, FailedSaveLeavesTheExistingFileUntouched) {
    TemporaryFolder folder("settings-atomic");
    const std::filesystem::path path = folder.path() / "settings.ini";
    writeFile(path, "language ru\n");
    const UserSettings changed{1, 0, 0, 0, true, false, true};

    // An empty path and a path inside a folder that does not exist both fail.
    EXPECT_FALSE(brimvale::saveUserSettings("", changed));
    EXPECT_FALSE(brimvale::saveUserSettings(folder.path() / "missing-folder" / "settings.ini", changed));

    // Whatever stands where a temporary file might go does not stop the save and is left alone: the
    // temporary name is unique, created exclusively.
    std::filesystem::create_directory(folder.path() / "settings.ini.tmp");
    // The directory named settings.ini.tmp does not stop the save and is still there afterwards.
    EXPECT_TRUE(brimvale::saveUserSettings(path, UserSettings{}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "settings.ini.tmp"));
    std::filesystem::remove(folder.path() / "settings.ini.tmp");
    // The target is restored to its earlier text before the next case.
    writeFile(path, "language ru\n");

    // The target cannot be replaced: it is a folder.
    const std::filesystem::path occupied = folder.path() / "occupied.ini";
    // The target is a folder with an entry in it: the save fails, the folder keeps its entry, and
    // no .tmp file is left.
    std::filesystem::create_directories(occupied / "inside");
    EXPECT_FALSE(brimvale::saveUserSettings(occupied, changed));
    EXPECT_TRUE(std::filesystem::is_directory(occupied / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "occupied.ini.tmp"));
}

TEST(UserSettingsFile, UnwritableFolderFailsWithoutTouchingTheFile) {
    // The superuser ignores folder permissions, so the save would succeed and the test would mean
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    TemporaryFolder folder("settings-read-only");
    const std::filesystem::path path = folder.path() / "settings.ini";
    writeFile(path, kDefaultFile);
    // With only read and execute left, the file stays readable but no new entry can be made in the
    // folder; the TemporaryFolder destructor adds the owner permissions back.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(brimvale::saveUserSettings(path, UserSettings{2, 1, 2, 3, true, false, true}));
    EXPECT_EQ(readFile(path), kDefaultFile);
}

TEST(UserSettingsFile, PathIsInThePreferenceFolderEvenOutsideAscii) {
    // The caller's value is saved so it can be restored straight after settingsFilePath, before
    // any assertion can end the test early.
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous != nullptr ? previous : "";
    TemporaryFolder folder("settings-path");
    const std::filesystem::path home = folder.path() / "домашняя папка";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // settingsFilePath also creates the folder, as the is_directory check below requires.
    const std::filesystem::path path = brimvale::settingsFilePath();
    if (previous != nullptr)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    // The file lies two fixed folders below XDG_DATA_HOME, with the non-ASCII name kept as given.
    EXPECT_EQ(path, home / "Quillmoor" / "Brimvale" / "settings.ini");
    EXPECT_TRUE(std::filesystem::is_directory(home / "Quillmoor" / "Brimvale"));
    const UserSettings settings{2, 30, 20, 10, false, false, true};
    ASSERT_TRUE(brimvale::saveUserSettings(path, settings));
    EXPECT_EQ(brimvale::loadUserSettings(path), settings);
}
