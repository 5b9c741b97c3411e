#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

// Whole-text number parsing for the command-line options of the battle tools: trailing characters, an empty
// text or an out-of-range value are all refused.
namespace brimvale::simtool {

template <typename Int>
std::optional<Int> parseInteger(const std::string& text) {
    Int value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

inline std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc{} || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace brimvale::simtool
