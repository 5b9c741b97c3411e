#pragma once

#include "engine/languages.h"
#include "engine/localization_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's choice: 0 follows the system, 1 + n names the language numbered n (1 English, 2 Russian,
// 3 German, ... 13 Korean). Any other value counts as following the system.
using LanguagePreference = std::int32_t;
inline constexpr LanguagePreference kFollowSystemLanguage = 0;
inline constexpr LanguagePreference kPreferEnglish = 1;
inline constexpr LanguagePreference kPreferRussian = 2;
inline constexpr LanguagePreference kLanguagePreferenceCount = 1 + kLanguageCount;

constexpr LanguagePreference preferenceFor(Language language) {
    return static_cast<LanguagePreference>(language) + 1;
}

// Turns messages into text in one of the game's languages from the catalogs "<code>.json" of one folder
// ("en.json", "ru.json", "de.json", ...). English is the fallback for keys another catalog lacks. Every
// missing key and formatting problem is reported once to the warning sink; nothing here throws or fails a
// translation.
class Localization {
public:
    using LocaleProvider = std::function<std::vector<std::string>()>;
    using WarningSink = std::function<void(const std::string&)>;
    // Whether the game's fonts can draw every character of a text.
    using GlyphCheck = std::function<bool(std::string_view)>;

    // An empty provider asks the system for its preferred locales; an empty sink writes to the log.
    explicit Localization(LocaleProvider localeProvider = {}, WarningSink warningSink = {});
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Reads the English, the Russian and the wanted language's catalogs and resolves the language. False
    // when English cannot be read, or when another language was asked for explicitly and cannot be read;
    // the earlier state then stays in force (but the very first load still installs English so the game
    // has texts).
    bool load(const std::filesystem::path& directory, LanguagePreference preference);
    // Switches to the language of the preference, re-reading its catalog. False leaves everything as it was.
    bool setLanguage(LanguagePreference preference);
    // Follows a change of the system's locales when the preference is to follow the system.
    bool refreshSystemLanguage();

    Language language() const;
    LanguagePreference preference() const;
    // Some load has installed catalogs: English at least, even when that load reported a failure.
    bool loaded() const;
    // Increases whenever the catalogs or the active language change, so users know to translate again.
    std::uint64_t revision() const;

    // Every translated text is checked with it; a text the fonts cannot draw fully is reported once per
    // language and key ("Missing glyphs for <code>: <key>") until the next load.
    void setGlyphCheck(GlyphCheck check);

    // Never fails: a key found nowhere shows as "[key]".
    std::string translate(const LocalizedText& text) const;

    // The settings file's word for a preference: a language code, or "system".
    static std::string preferenceCode(LanguagePreference preference);
    // The preference a settings-file word names; anything unknown follows the system.
    static LanguagePreference preferenceOfCode(std::string_view code);
    static const char* languageCode(Language language);
    static LocalizedText makeText(std::string key, TextArguments arguments = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
