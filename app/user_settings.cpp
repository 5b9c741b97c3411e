#include "app/user_settings.h"

#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "engine/log.h"
#include "engine/localization.h"
#include "engine/preferences.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>


namespace brimvale {

namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;

// A whole decimal number: an optional "-", one or more digits, nothing else, within 32 bits.
bool parseVolume(std::string_view text, std::int32_t& volume) {
    if (text.empty() || text.front() == '+')
        return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    volume = std::clamp(value, 0, 100);
    return true;
}

void parseFlag(std::string_view text, bool& flag) {
    if (text == "1")
        flag = true;
    else if (text == "0")
        flag = false;
}

void applyPair(std::string_view key, std::string_view value, UserSettings& settings) {
    if (key == "language")
        settings.language = engine::Localization::preferenceOfCode(value);
    else if (key == "fullscreen")
        parseFlag(value, settings.fullscreen);
    else if (key == "vsync")
        parseFlag(value, settings.vsync);
    else if (key == "pixel_art")
        parseFlag(value, settings.pixelArt);
    else if (key == "master_volume")
        parseVolume(value, settings.masterVolume);
    else if (key == "music_volume")
        parseVolume(value, settings.musicVolume);
    else if (key == "sfx_volume")
        parseVolume(value, settings.sfxVolume);
    // Anything else, such as the "level_colors" of older files, is dropped and disappears at the next save.
}

std::string languageWord(std::int32_t language) { return engine::Localization::preferenceCode(language); }

std::string settingsText(const UserSettings& settings) {
    std::string text;
    text += "language " + languageWord(settings.language) + "\n";
    text += "fullscreen " + std::to_string(settings.fullscreen ? 1 : 0) + "\n";
    text += "vsync " + std::to_string(settings.vsync ? 1 : 0) + "\n";
    text += "master_volume " + std::to_string(settings.masterVolume) + "\n";
    text += "music_volume " + std::to_string(settings.musicVolume) + "\n";
    text += "sfx_volume " + std::to_string(settings.sfxVolume) + "\n";
    text += "pixel_art " + std::to_string(settings.pixelArt ? 1 : 0) + "\n";
    return text;
}

} // namespace

std::filesystem::path settingsFilePath() {
    const std::filesystem::path folder = engine::preferencePath("Quillmoor", "Brimvale");
    if (folder.empty())
        return {};
    return folder / "settings.ini";
}

UserSettings loadUserSettings(const std::filesystem::path& path) {
    UserSettings settings;
    if (path.empty())
        return settings;
    // Only a regular file is read, without blocking: a FIFO or a folder under the settings' name is refused
    // with one line, and the defaults hold.
    std::string error;
    const std::optional<std::string> text = engine::readRegularTextFile(path, kMaxSettingsFileBytes, error);
    if (!text) {
        std::error_code looked;
        if (!std::filesystem::exists(path, looked)) {
            return settings;  // the first run: no settings yet
        }
        engine::log("Unable to read the settings '%s': %s", path.c_str(), error.c_str());
        return settings;
    }
    std::istringstream file(*text);
    std::string key;
    std::string value;
    while (file >> key >> value)
        applyPair(key, value, settings);
    return settings;
}

bool saveUserSettings(const std::filesystem::path& path, const UserSettings& settings) {
    if (path.empty() || !path.has_filename())
        return false;
    const std::string text = settingsText(settings);
    // The caller logs the failure in the game's own words.
    std::string error;
    return engine::replaceFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

} // namespace brimvale
