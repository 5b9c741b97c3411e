#pragma once

#include "engine/languages.h"
#include "engine/localization_text.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Fills a template's placeholders: "{{" and "}}" are literal braces, {name} takes the argument's text,
// {name|one:# day|other:# days} the form the plural rule picks for the argument's number, with "#" standing
// for the number (a missing form falls back to "other"); anything else is copied. Problems ("malformed
// placeholder", "missing argument x", "unused argument x", plural problems) go to report; the text is
// produced regardless.
std::string formatTemplate(std::string_view pattern, const TextArguments& arguments,
                           const std::function<std::string(const TextArgument&)>& argumentText,
                           const std::function<void(const std::string&)>& report,
                           PluralRule pluralRule = PluralRule::OneIsSingular);

// The shortest text that reads back as the same number, fixed or scientific, whichever is shorter.
std::string numberText(double value);

} // namespace engine
