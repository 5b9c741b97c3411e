#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct LocalizedText;

// A value for one placeholder: text, a signed or unsigned integer, a number, or another message translated
// in its place (an empty reference shows as "[null]").
using TextArgument =
    std::variant<std::string, std::int64_t, std::uint64_t, double, std::shared_ptr<const LocalizedText>>;

// Argument names in byte-wise order, which is the order unused arguments are reported in.
using TextArguments = std::map<std::string, TextArgument>;

struct CatalogKey {
    std::string key;
};

struct LiteralText {
    std::string text;
};

// A message to show: a catalog key with named arguments, or a literal text shown as it is.
struct LocalizedText {
    std::variant<CatalogKey, LiteralText> text;
    TextArguments arguments;
};

inline LocalizedText makeText(std::string key, TextArguments arguments = {}) {
    return LocalizedText{CatalogKey{std::move(key)}, std::move(arguments)};
}

inline LocalizedText literalText(std::string text) {
    return LocalizedText{LiteralText{std::move(text)}, {}};
}

} // namespace engine
