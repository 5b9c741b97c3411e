/*
 * Holds the fixed table of the game's languages and the lookups built on it: by enum value, by
 * catalog code, and from a list of system locales, plus the plural form each rule picks for a
 * count. The table is indexed directly by the Language value, so its rows must stay in enum order
 * for languageInfo to return the matching row.
 */
#include "engine/languages.h"

#include <array>

namespace engine {

namespace {

// Row i must describe the Language numbered i, because languageInfo indexes this array by the enum
// value rather than searching it.
constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {Language::English, "en", "English", PluralRule::OneIsSingular, LineBreaking::AtSpaces, false},
    {Language::Russian, "ru", "Русский", PluralRule::EastSlavic, LineBreaking::AtSpaces, false},
    {Language::German, "de", "Deutsch", PluralRule::OneIsSingular, LineBreaking::AtSpaces, false},
    {Language::French, "fr", "Français", PluralRule::ZeroAndOneSingular, LineBreaking::AtSpaces, false},
    {Language::Spanish, "es", "Español", PluralRule::OneIsSingular, LineBreaking::AtSpaces, false},
    {Language::BrazilianPortuguese, "pt-BR", "Português (Brasil)", PluralRule::ZeroAndOneSingular,
     LineBreaking::AtSpaces, false},
    {Language::Italian, "it", "Italiano", PluralRule::OneIsSingular, LineBreaking::AtSpaces, false},
    {Language::Polish, "pl", "Polski", PluralRule::Polish, LineBreaking::AtSpaces, false},
    {Language::Turkish, "tr", "Türkçe", PluralRule::OneIsSingular, LineBreaking::AtSpaces, false},
    {Language::Ukrainian, "uk", "Українська", PluralRule::EastSlavic, LineBreaking::AtSpaces, false},
    {Language::SimplifiedChinese, "zh-Hans", "简体中文", PluralRule::None, LineBreaking::BetweenCharacters, true},
    {Language::Japanese, "ja", "日本語", PluralRule::None, LineBreaking::BetweenCharacters, true},
    {Language::Korean, "ko", "한국어", PluralRule::None, LineBreaking::AtSpaces, true},
}};

// With none of "-", "_" or "." present, find_first_of gives npos and substr keeps the whole
// string; only ASCII capitals are lowered. Example: "PT_pt.UTF-8" gives "pt".
std::string lowerLanguagePart(const std::string& locale) {
    std::string language = locale.substr(0, locale.find_first_of("-_."));
    for (char& c : language) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return language;
}

} // namespace

std::span<const LanguageInfo> allLanguages() { return kLanguages; }

const LanguageInfo& languageInfo(Language language) {
    const auto index = static_cast<std::size_t>(language);
    // An out-of-range value, including a negative one that wraps to a huge index, falls back to
    // the English row instead of reading past the array.
    return index < kLanguages.size() ? kLanguages[index] : kLanguages[0];
}

// Exact, case-sensitive match against the table's codes, so "pt-BR" is found but "pt-br" or "pt"
// is not.
std::optional<Language> languageOfCode(std::string_view code) {
    for (const LanguageInfo& info : kLanguages) {
        if (code == info.code)
            return info.language;
    }
    return std::nullopt;
}

// Example: n = 112 has last 2 and lastTwo 12, so endsInTwoToFour is false and both EastSlavic and
// Polish give Many; n = 21 gives One under EastSlavic but Many under Polish, which treats only
// exactly 1 as One.
PluralForm pluralFormOf(PluralRule rule, std::uint64_t n) {
    const std::uint64_t last = n % 10;
    const std::uint64_t lastTwo = n % 100;
    const bool endsInTwoToFour = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
    switch (rule) {
    case PluralRule::OneIsSingular: return n == 1 ? PluralForm::One : PluralForm::Other;
    case PluralRule::ZeroAndOneSingular: return n <= 1 ? PluralForm::One : PluralForm::Other;
    case PluralRule::EastSlavic:
        if (last == 1 && lastTwo != 11)
            return PluralForm::One;
        return endsInTwoToFour ? PluralForm::Few : PluralForm::Many;
    case PluralRule::Polish:
        if (n == 1)
            return PluralForm::One;
        return endsInTwoToFour ? PluralForm::Few : PluralForm::Many;
    // None, like any value outside the enum, falls through to Other.
    case PluralRule::None: break;
    }
    return PluralForm::Other;
}

// Case-sensitive; any other name, such as "two" or "One", gives nothing.
std::optional<PluralForm> pluralFormNamed(std::string_view name) {
    if (name == "one")
        return PluralForm::One;
    if (name == "few")
        return PluralForm::Few;
    if (name == "many")
        return PluralForm::Many;
    if (name == "other")
        return PluralForm::Other;
    return std::nullopt;
}

// Entries are tried in order and one whose language part matches nothing is skipped, so ["xx-YY",
// "de-AT"] gives German.
Language systemLanguageOf(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        const std::string language = lowerLanguagePart(locale);
        // Portugal's Portuguese reads the Brazilian texts well; Chinese readers of the traditional script
        // (Taiwan, Hong Kong, Macau) read the simplified one far more readily than English.
        if (language == "pt")
            return Language::BrazilianPortuguese;
        if (language == "zh")
            return Language::SimplifiedChinese;
        // Table codes carrying a region or script, "pt-BR" and "zh-Hans", can never equal a cut
        // language part; the two checks above are what reach them.
        for (const LanguageInfo& info : kLanguages) {
            if (language == info.code)
                return info.language;
        }
    }
    // An empty list, or one naming no language the game speaks.
    return Language::English;
}

} // namespace engine
