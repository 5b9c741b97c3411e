#include "app/settings_store.h"
#include "app/user_settings.h"

#include "tests/app/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

// Random token soups and byte noise through the settings file reader: whatever it reads must be in range and
// survive a save and a second load unchanged. Bounded and seeded, so a failure replays exactly.
TEST(SettingsFuzz, AnyFileLoadsInRangeAndRoundTrips) {
    const std::vector<std::string> tokens = {
        "language", "fullscreen", "vsync", "pixel_art", "master_volume", "music_volume", "sfx_volume",
        "level_colors", "wave_colors", "ru", "en", "system", "0", "1", "2", "-1", "100", "101", "-2147483648",
        "2147483647", "2147483648", "99999999999999999999", "+5", "5%", "1e2", "", " ", "\t", "\n", "\r\n",
        std::string(1, '\0'), "\xff\xfe", "Язык", std::string(300, '7'),
    };
    TemporaryFolder folder("settings-fuzz");
    const std::filesystem::path path = folder.path() / "settings.ini";
    std::mt19937 random(1512);
    for (int iteration = 0; iteration < 2000; ++iteration) {
        std::string text;
        const int count = static_cast<int>(random() % 24);
        for (int i = 0; i < count; ++i) {
            if (random() % 6 == 0) {
                text += static_cast<char>(random() % 256);
            } else {
                text += tokens[random() % tokens.size()];
                text += random() % 3 == 0 ? "\n" : " ";
            }
        }
        // A fresh file rather than a truncated one: the file system flushes truncated files on close.
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << text;
        const brimvale::UserSettings loaded = brimvale::loadUserSettings(path);
        EXPECT_GE(loaded.language, 0);
        EXPECT_LE(loaded.language, 2);
        for (const std::int32_t volume : {loaded.masterVolume, loaded.musicVolume, loaded.sfxVolume}) {
            EXPECT_GE(volume, 0);
            EXPECT_LE(volume, 100);
        }
        // Loaded values are already what the store keeps.
        brimvale::UserSettings stored = loaded;
        brimvale::copySnapshotInto(brimvale::SettingsStore(loaded).snapshot(), stored);
        EXPECT_EQ(stored, loaded);
        if (iteration % 50 == 0) {
            ASSERT_TRUE(brimvale::saveUserSettings(path, loaded));
            EXPECT_EQ(brimvale::loadUserSettings(path), loaded) << "iteration " << iteration;
        }
    }
}
