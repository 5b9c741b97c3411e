#pragma once

#include "engine/localization_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Language : std::int32_t { English = 0, Russian = 1 };

// The player's choice, numbered as in the settings file: 0 follow the system, 1 English, 2 Russian. Any
// other value counts as following the system.
using LanguagePreference = std::int32_t;
inline constexpr LanguagePreference kFollowSystemLanguage = 0;
inline constexpr LanguagePreference kPreferEnglish = 1;
inline constexpr LanguagePreference kPreferRussian = 2;

// Turns messages into English or Russian text from the catalogs "en.json" and "ru.json" of one folder.
// English is the fallback for keys the Russian catalog lacks. Every missing key and formatting problem is
// reported once to the warning sink; nothing here throws or fails a translation.
class Localization {
public:
    using LocaleProvider = std::function<std::vector<std::string>()>;
    using WarningSink = std::function<void(const std::string&)>;

    // An empty provider asks the system for its preferred locales; an empty sink writes to the log.
    explicit Localization(LocaleProvider localeProvider = {}, WarningSink warningSink = {});
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Reads both catalogs and resolves the language. False when English cannot be read, or when Russian
    // was asked for explicitly and cannot be read; the earlier state then stays in force (but the very first
    // load still installs English so the game has texts).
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

    // Never fails: a key found nowhere shows as "[key]".
    std::string translate(const LocalizedText& text) const;

    static std::string preferenceCode(LanguagePreference preference);
    static const char* languageCode(Language language);
    static LocalizedText makeText(std::string key, TextArguments arguments = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The language a list of system locales asks for: the first entry whose language part is "ru" or "en"
// (case-insensitive, cut at "-" or "_"); English when there is none.
Language systemLanguageOf(const std::vector<std::string>& locales);

} // namespace engine
