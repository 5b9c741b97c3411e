#include "engine/localization_format.h"

#include <charconv>
#include <set>
#include <system_error>

namespace engine {

namespace {

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isValidName(std::string_view name) {
    if (name.empty() || !isNameStart(name.front()))
        return false;
    for (const char c : name) {
        if (!isNameStart(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

} // namespace

std::string formatTemplate(std::string_view pattern, const TextArguments& arguments,
                           const std::function<std::string(const TextArgument&)>& argumentText,
                           const std::function<void(const std::string&)>& report) {
    std::string output;
    output.reserve(pattern.size());
    std::set<std::string_view> used;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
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
        const std::size_t close = pattern.find('}', i + 1);
        const std::string_view name =
            close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
        if (!isValidName(name)) {
            output += '{';
            report("malformed placeholder");
            ++i;
            continue;
        }
        const auto argument = arguments.find(std::string(name));
        if (argument == arguments.end()) {
            output.append(pattern.substr(i, close - i + 1));
            report("missing argument " + std::string(name));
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
