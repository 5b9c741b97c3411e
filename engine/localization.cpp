/*
 * Keeps an English catalog and at most one other, resolves the active language from a preference
 * or the system locales, and turns LocalizedText into strings. load reads catalogs and remembers
 * their folder; setLanguage and refreshSystemLanguage later re-read from that folder and refuse to
 * act before some load has installed English. translate looks a key up in the active language,
 * then in English, then shows "[key]", formatting with the plural rule of the catalog the pattern
 * came from and recursing into nested texts. Warnings are de-duplicated in sets that a successful
 * load clears, and revision rises whenever catalogs or the active language change.
 */
#include "engine/localization.h"

#include "engine/localization_catalog.h"
#include "engine/localization_format.h"
#include "engine/log.h"
#include "engine/preferences.h"

#include <optional>
#include <set>
#include <utility>

namespace engine {

namespace {

// Nested messages deeper than this are cut off, so a text that refers to itself cannot exhaust the stack.
constexpr int kMaxNesting = 32;

// Anything outside 1 to kLanguagePreferenceCount - 1 becomes kFollowSystemLanguage, so -3 and 14
// both follow the system.
LanguagePreference normalized(LanguagePreference preference) {
    return preference > 0 && preference < kLanguagePreferenceCount ? preference : kFollowSystemLanguage;
}

// True only for an explicit choice of this very language; that lets an explicit choice that cannot
// be read fail, while a system-derived one quietly becomes English.
bool namesLanguage(LanguagePreference preference, Language language) {
    return preference == preferenceFor(language);
}

} // namespace

struct Localization::Impl {
    LocaleProvider localeProvider;
    WarningSink warningSink;
    std::filesystem::path directory;
    Catalog english;
    // The Russian catalog as read at load, or the active language's when it is another.
    std::optional<Catalog> other;
    // Which language other holds; Russian while English is active, since load then keeps the
    // Russian catalog there.
    Language otherLanguage = Language::Russian;
    LanguagePreference preference = kFollowSystemLanguage;
    Language language = Language::English;
    std::uint64_t revision = 0;
    // Until a load installs English, find answers nothing even for English.
    bool loaded = false;
    // Language and key pairs already warned about, so each missing key is logged once until the
    // next successful load.
    std::set<std::pair<Language, std::string>> reportedMissing;
    std::set<std::string> reportedErrors;
    GlyphCheck glyphCheck;
    std::set<std::pair<Language, std::string>> reportedGlyphs;

    void warn(const std::string& text) const { warningSink(text); }

    std::optional<Catalog> read(Language which) const { return readFrom(directory, which); }

    // Catalogs are named after the language code, so German reads "de.json" from the folder.
    std::optional<Catalog> readFrom(const std::filesystem::path& folder, Language which) const {
        const char* code = languageCode(which);
        return readCatalog(folder / (std::string(code) + ".json"), code, warningSink);
    }

    // An explicit preference n maps to Language n - 1 (2 gives Russian); anything else asks the
    // system's locale list.
    Language resolve(LanguagePreference wanted) const {
        if (wanted > 0 && wanted < kLanguagePreferenceCount)
            return static_cast<Language>(wanted - 1);
        return systemLanguageOf(localeProvider());
    }

    void reportMissing(Language which, const std::string& key) {
        if (reportedMissing.emplace(which, key).second)
            warn("Missing localization key for " + std::string(languageCode(which)) + ": " + key);
    }

    void reportProblem(const std::string& key, const std::string& problem) {
        if (reportedErrors.insert(key + ":" + problem).second)
            warn("Localization formatting error for " + key + ": " + problem);
    }

    // Only English and the one loaded other language can answer; any third language yields null.
    const std::string* find(Language which, const std::string& key) const {
        const Catalog* catalog = nullptr;
        if (which == Language::English)
            catalog = loaded ? &english : nullptr;
        else if (other && otherLanguage == which)
            catalog = &*other;
        if (catalog == nullptr)
            return nullptr;
        const auto found = catalog->find(key);
        return found == catalog->end() ? nullptr : &found->second;
    }

    // A nested text is translated one level deeper; a null one, or one reached at kMaxNesting,
    // shows "[null]".
    std::string argumentText(const TextArgument& argument, int depth) {
        if (const auto* text = std::get_if<std::string>(&argument))
            return *text;
        if (const auto* number = std::get_if<std::int64_t>(&argument))
            return std::to_string(*number);
        if (const auto* number = std::get_if<std::uint64_t>(&argument))
            return std::to_string(*number);
        if (const auto* number = std::get_if<double>(&argument))
            return numberText(*number);
        const auto& nested = std::get<std::shared_ptr<const LocalizedText>>(argument);
        if (!nested || depth >= kMaxNesting)
            return "[null]";
        return translate(*nested, depth + 1);
    }

    std::string translate(const LocalizedText& text, int depth) {
        if (const auto* literal = std::get_if<LiteralText>(&text.text))
            return literal->text;
        const std::string& key = std::get<CatalogKey>(text.text).key;
        Language source = language;
        const std::string* pattern = find(language, key);
        // The key is reported missing for the active language, and source switches to English so
        // the plural rule matches the catalog the pattern actually came from.
        if (pattern == nullptr && language != Language::English) {
            reportMissing(language, key);
            source = Language::English;
            pattern = find(Language::English, key);
        }
        if (pattern == nullptr) {
            reportMissing(Language::English, key);
            return "[" + key + "]";
        }
        std::string result = formatTemplate(
            *pattern, text.arguments,
            [&](const TextArgument& argument) { return argumentText(argument, depth); },
            [&](const std::string& problem) { reportProblem(key, problem); }, languageInfo(source).plural);
        // The check runs on the final text, with arguments filled in, and reports under the active
        // language even when the pattern came from English.
        if (glyphCheck && !glyphCheck(result) && reportedGlyphs.emplace(language, key).second)
            warn("Missing glyphs for " + std::string(languageCode(language)) + ": " + key);
        return result;
    }
};

// Empty callbacks are replaced here, so warn and resolve can call them without checking.
Localization::Localization(LocaleProvider localeProvider, WarningSink warningSink) : impl(std::make_unique<Impl>()) {
    impl->localeProvider = localeProvider ? std::move(localeProvider) : LocaleProvider(preferredLocales);
    impl->warningSink = warningSink ? std::move(warningSink)
                                    : WarningSink([](const std::string& text) { log("%s", text.c_str()); });
}

Localization::~Localization() = default;

bool Localization::load(const std::filesystem::path& directory, LanguagePreference preference) {
    preference = normalized(preference);
    std::optional<Catalog> english = impl->readFrom(directory, Language::English);
    if (!english)
        return false;
    // Russian is always read, as the game always has; another language only when it is the one wanted.
    std::optional<Catalog> russian = impl->readFrom(directory, Language::Russian);
    Language language = impl->resolve(preference);
    std::optional<Catalog> other;
    if (language == Language::Russian)
        other = std::move(russian);
    else if (language != Language::English)
        other = impl->readFrom(directory, language);
    // The wanted language could not be read: an explicit choice fails the load, a system-derived
    // one falls back to English.
    if (language != Language::English && !other) {
        if (namesLanguage(preference, language)) {
            if (!impl->loaded) {
                // The game must still have texts: install English, following the system from now on.
                impl->english = std::move(*english);
                impl->other.reset();
                impl->directory = directory;
                impl->preference = kFollowSystemLanguage;
                impl->language = Language::English;
                impl->loaded = true;
                ++impl->revision;
            }
            // Both branches return false; after an earlier successful load its catalogs, language
            // and preference stay untouched.
            return false;
        }
        language = Language::English;
    }
    impl->english = std::move(*english);
    // With English active, the Russian catalog read above, possibly empty, is kept in other.
    impl->other = language == Language::English ? std::move(russian) : std::move(other);
    impl->otherLanguage = language == Language::English ? Language::Russian : language;
    impl->directory = directory;
    impl->preference = preference;
    impl->language = language;
    impl->loaded = true;
    // A new load starts fresh, so every missing key or glyph is reported again once.
    impl->reportedMissing.clear();
    impl->reportedErrors.clear();
    impl->reportedGlyphs.clear();
    ++impl->revision;
    return true;
}

bool Localization::setLanguage(LanguagePreference preference) {
    if (!impl->loaded) {
        impl->warn("Localization catalogs are not loaded");
        return false;
    }
    preference = normalized(preference);
    Language target = impl->resolve(preference);
    // Nothing is re-read when both already match.
    if (preference == impl->preference && target == impl->language)
        return true;
    std::optional<Catalog> catalog;
    if (target != Language::English) {
        catalog = impl->read(target);
        if (!catalog) {
            // An explicit choice that cannot be read fails; a system-derived one falls back to
            // English.
            if (namesLanguage(preference, target))
                return false;
            target = Language::English;
        }
    }
    // English is re-read from disk even as a fallback; if that fails, nothing changes and false is
    // returned.
    if (target == Language::English) {
        catalog = impl->read(Language::English);
        if (!catalog)
            return false;
    }
    // A fallback can land back on the current state, for example following the system while
    // already in English; then nothing is replaced and revision stays.
    if (preference != impl->preference || target != impl->language) {
        if (target != Language::English) {
            // Switching to English leaves other as it was, so it may still hold the previous
            // language.
            impl->other = std::move(catalog);
            impl->otherLanguage = target;
        } else {
            impl->english = std::move(*catalog);
        }
        impl->preference = preference;
        impl->language = target;
        ++impl->revision;
    }
    return true;
}

// An explicit preference is left alone and counts as success.
bool Localization::refreshSystemLanguage() {
    if (impl->preference != kFollowSystemLanguage)
        return true;
    return setLanguage(kFollowSystemLanguage);
}

void Localization::setGlyphCheck(GlyphCheck check) { impl->glyphCheck = std::move(check); }

Language Localization::language() const { return impl->language; }
LanguagePreference Localization::preference() const { return impl->preference; }
bool Localization::loaded() const { return impl->loaded; }
std::uint64_t Localization::revision() const { return impl->revision; }

std::string Localization::translate(const LocalizedText& text) const {
    return impl->translate(text, 0);
}

// Following the system, or an out-of-range value, gives "system"; otherwise 1 + n gives the code
// of row n, so 3 gives "de".
std::string Localization::preferenceCode(LanguagePreference preference) {
    if (normalized(preference) == kFollowSystemLanguage)
        return "system";
    return languageInfo(static_cast<Language>(preference - 1)).code;
}

// Codes match exactly and case-sensitively; "system" and unknown words alike give
// kFollowSystemLanguage.
LanguagePreference Localization::preferenceOfCode(std::string_view code) {
    const std::optional<Language> language = languageOfCode(code);
    return language ? preferenceFor(*language) : kFollowSystemLanguage;
}

const char* Localization::languageCode(Language language) { return languageInfo(language).code; }

LocalizedText Localization::makeText(std::string key, TextArguments arguments) {
    return engine::makeText(std::move(key), std::move(arguments));
}

} // namespace engine
