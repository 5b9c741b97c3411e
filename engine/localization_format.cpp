/*
 * Expands message templates in one left-to-right scan that copies literal text, turns doubled
 * braces into one and replaces each {name} or {name|form:text|...} placeholder. A plain
 * placeholder takes the argument's text from argumentText; a plural one first has its form chosen
 * through pluralFormOf. Problems go to report while the output is still built, and after the scan
 * every argument never referenced is reported. numberText gives the shortest round-trip decimal
 * text of a double.
 */
#include "engine/localization_format.h"

#include <charconv>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace engine {

namespace {

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A name is an ASCII letter or underscore followed by letters, digits or underscores; "day_2"
// passes, "2day" and "" do not.
bool isValidName(std::string_view name) {
    if (name.empty() || !isNameStart(name.front()))
        return false;
    for (const char c : name) {
        if (!isNameStart(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

struct PluralChoice {
    PluralForm form;
    std::string_view text;
};

// The forms of "{name|one:# day|other:# days}" after the name; nothing when any of them is malformed.
std::optional<std::vector<PluralChoice>> pluralChoices(std::string_view forms) {
    std::vector<PluralChoice> choices;
    while (true) {
        const std::size_t bar = forms.find('|');
        const std::string_view choice = forms.substr(0, bar);
        const std::size_t colon = choice.find(':');
        // Each choice needs form:text, so "one|other:x" fails as a whole; the text after the colon
        // may be empty.
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::optional<PluralForm> form = pluralFormNamed(choice.substr(0, colon));
        if (!form)
            return std::nullopt;
        // For "one:# day|other:# days" this yields {One, "# day"} then {Other, "# days"}.
        choices.push_back(PluralChoice{*form, choice.substr(colon + 1)});
        if (bar == std::string_view::npos)
            return choices;
        forms.remove_prefix(bar + 1);
    }
}

// The whole number an argument holds, as plural rules count it; nothing for text or fractions.
std::optional<std::uint64_t> countOf(const TextArgument& argument) {
    // For negative values, subtracting in unsigned arithmetic gives the magnitude even for the
    // most negative int64, where negating the signed value would not fit; -3 counts as 3.
    if (const auto* number = std::get_if<std::int64_t>(&argument))
        return *number < 0 ? 0 - static_cast<std::uint64_t>(*number) : static_cast<std::uint64_t>(*number);
    if (const auto* number = std::get_if<std::uint64_t>(&argument))
        return *number;
    if (const auto* number = std::get_if<double>(&argument)) {
        const double magnitude = *number < 0 ? -*number : *number;
        // Only whole doubles below 1e18 count: -2.0 gives 2, while 2.5 and NaN give nothing.
        if (magnitude < 1e18 && static_cast<double>(static_cast<std::uint64_t>(magnitude)) == magnitude)
            return static_cast<std::uint64_t>(magnitude);
    }
    return std::nullopt;
}

std::string pluralText(const std::vector<PluralChoice>& choices, const TextArgument& argument,
                       const std::string& shown, PluralRule rule, const std::string& name,
                       const std::function<void(const std::string&)>& report) {
    const std::optional<std::uint64_t> count = countOf(argument);
    if (!count)
        report("plural argument " + name + " is not a whole number");
    const PluralForm wanted = count ? pluralFormOf(rule, *count) : PluralForm::Other;
    const PluralChoice* chosen = nullptr;
    // An exact form wins wherever it stands, and of repeated exact forms the last wins; the first
    // "other" is kept only while no exact match has been seen.
    for (const PluralChoice& choice : choices) {
        if (choice.form == wanted)
            chosen = &choice;
        else if (choice.form == PluralForm::Other && chosen == nullptr)
            chosen = &choice;
    }
    if (chosen == nullptr) {
        report("missing plural form for " + name);
        return shown;
    }
    std::string text;
    // Every '#' becomes the shown number text; there is no escape for a literal '#'.
    for (const char c : chosen->text) {
        if (c == '#')
            text += shown;
        else
            text += c;
    }
    return text;
}

} // namespace

std::string formatTemplate(std::string_view pattern, const TextArguments& arguments,
                           const std::function<std::string(const TextArgument&)>& argumentText,
                           const std::function<void(const std::string&)>& report, PluralRule pluralRule) {
    std::string output;
    output.reserve(pattern.size());
    std::set<std::string_view> used;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // The doubled brace is checked first, so "{{" is never taken as a placeholder start and
        // "}}" gives one '}'.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            output += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            output += c;
            ++i;
            continue;
        }
        // Without a closing brace the inside is empty, the name is invalid, and the brace is
        // reported as malformed below.
        const std::size_t close = pattern.find('}', i + 1);
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
        const std::size_t bar = inside.find('|');
        const std::string_view name = inside.substr(0, bar);
        std::optional<std::vector<PluralChoice>> plural;
        if (bar != std::string_view::npos)
            plural = pluralChoices(inside.substr(bar + 1));
        if (!isValidName(name) || (bar != std::string_view::npos && !plural)) {
            // Only the '{' is emitted and the scan moves one character on, so the rest is copied
            // as plain text: "{1x}" comes out as "{1x}".
            output += '{';
            report("malformed placeholder");
            ++i;
            continue;
        }
        const auto argument = arguments.find(std::string(name));
        if (argument == arguments.end()) {
            // The placeholder is kept as written, braces and plural forms included.
            output.append(pattern.substr(i, close - i + 1));
            report("missing argument " + std::string(name));
        } else if (plural) {
            output += pluralText(*plural, argument->second, argumentText(argument->second), pluralRule,
                                 std::string(name), report);
            used.insert(argument->first);
        } else {
            output += argumentText(argument->second);
            used.insert(argument->first);
        }
        i = close + 1;
    }
    for (const auto& [name, value] : arguments) {
        if (!used.contains(name))
            report("unused argument " + name);
    }
    return output;
}

std::string numberText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "[number]";
    return std::string(buffer, end);
}

} // namespace engine
