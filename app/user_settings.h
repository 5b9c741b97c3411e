#pragma once

#include <cstdint>
#include <filesystem>

namespace brimvale {

// The player's preferences as stored in "settings.ini". language: 0 follows the system, 1 + n the
// language numbered n (1 English, 2 Russian, ... 13 Korean); the file stores its code. Volumes run from 0 to 100.
struct UserSettings {
    std::int32_t language = 0;
    std::int32_t masterVolume = 100;
    std::int32_t musicVolume = 40;
    std::int32_t sfxVolume = 80;
    bool fullscreen = false;
    bool vsync = true;
    bool pixelArt = false;

    bool operator==(const UserSettings&) const = default;
};

// "settings.ini" in the user's preference folder; empty when the platform has no preference folder.
std::filesystem::path settingsFilePath();

// Never fails: whatever is missing, unreadable or invalid keeps its default.
UserSettings loadUserSettings(const std::filesystem::path& path);

// Writes the seven lines of the file. The file is replaced as a whole, through a temporary file beside it,
// so an interrupted or failed write leaves the previous file intact. False on an empty path or any failure.
bool saveUserSettings(const std::filesystem::path& path, const UserSettings& settings);

} // namespace brimvale
