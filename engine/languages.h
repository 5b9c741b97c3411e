#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The languages the game speaks, in the order the settings offer them. English is the fallback.
enum class Language : std::int32_t {
    English = 0,
    Russian,
    German,
    French,
    Spanish,
    BrazilianPortuguese,
    Italian,
    Polish,
    Turkish,
    Ukrainian,
    SimplifiedChinese,
    Japanese,
    Korean,
};
inline constexpr std::int32_t kLanguageCount = 13;

// How a language picks the form of a counted word (whole numbers only).
enum class PluralRule : std::uint8_t {
    OneIsSingular,      // one: 1; other
    ZeroAndOneSingular, // one: 0 and 1; other
    EastSlavic,         // one: ends in 1 but not 11; few: ends in 2-4 but not 12-14; many: the rest
    Polish,             // one: 1; few: ends in 2-4 but not 12-14; many: the rest
    None,               // always other
};

enum class PluralForm : std::uint8_t { One, Few, Many, Other };

// Where a line of the language may break: at spaces, or also between any two characters (Chinese,
// Japanese), keeping closing punctuation off the start of a line.
enum class LineBreaking : std::uint8_t { AtSpaces, BetweenCharacters };

struct LanguageInfo {
    Language language;
    const char* code;       // catalog file name and settings-file value: "en", "pt-BR", "zh-Hans", ...
    const char* nativeName; // how the language names itself in the settings
    PluralRule plural;
    LineBreaking lineBreaking;
    bool eastAsianScript;   // drawn with the Chinese, Japanese and Korean faces
};

std::span<const LanguageInfo> allLanguages();
const LanguageInfo& languageInfo(Language language);
std::optional<Language> languageOfCode(std::string_view code);

PluralForm pluralFormOf(PluralRule rule, std::uint64_t number);
// "one", "few", "many" or "other".
std::optional<PluralForm> pluralFormNamed(std::string_view name);

// The language a list of system locales asks for: the first entry the game speaks, read from its language
// part (case-insensitive, cut at "-", "_" or "."). Portuguese of any country reads Brazilian Portuguese and
// Chinese of any country or script reads Simplified Chinese; none at all gives English.
Language systemLanguageOf(const std::vector<std::string>& locales);

} // namespace engine
