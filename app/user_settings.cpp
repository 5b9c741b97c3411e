#include "app/user_settings.h"

#include "engine/localization.h"
#include "engine/preferences.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace brimvale {

namespace {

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

// Writes the whole text and makes sure it reached the disk before the file is closed. A file this call
// created and could not complete is removed again.
bool writeDurably(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
#if defined(__unix__) || defined(__APPLE__)
    written = ::fsync(::fileno(file)) == 0 && written;
#endif
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return written;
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
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return settings;
    std::string key;
    std::string value;
    while (file >> key >> value)
        applyPair(key, value, settings);
    return settings;
}

bool saveUserSettings(const std::filesystem::path& path, const UserSettings& settings) {
    if (path.empty() || !path.has_filename())
        return false;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (!writeDurably(temporary, settingsText(settings)))
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace brimvale
