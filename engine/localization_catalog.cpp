/*
 * Reads a JSON catalog file whole and parses it without exceptions. It accepts the file only when
 * schemaVersion is the integer 1, locale matches the requested language, fallbackLocale is "en"
 * and every entry of the strings object is a string. The first failure is reported through warn
 * and yields no catalog.
 */
#include "engine/localization_catalog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace engine {

namespace {

// True only when the member exists and is a string exactly equal to expected; a missing or
// non-string member counts as unequal.
bool stringMemberEquals(const nlohmann::json& object, const char* member, const char* expected) {
    const auto found = object.find(member);
    return found != object.end() && found->is_string() && found->get_ref<const std::string&>() == expected;
}

bool hasValidSchema(const nlohmann::json& document, const char* languageCode) {
    // Only a JSON integer counts as version 1; 1.0 does not.
    const auto version = document.find("schemaVersion");
    if (version == document.end() || !version->is_number_integer())
        return false;
    // Unsigned and signed integers are stored apart, so each is read with its own type before
    // comparing with 1.
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() != 1 : version->get<std::int64_t>() != 1)
        return false;
    if (!stringMemberEquals(document, "locale", languageCode) || !stringMemberEquals(document, "fallbackLocale", "en"))
        return false;
    const auto strings = document.find("strings");
    return strings != document.end() && strings->is_object();
}

} // namespace

std::optional<Catalog> readCatalog(const std::filesystem::path& path, const char* languageCode,
                                   const std::function<void(const std::string&)>& warn) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        warn("Unable to open localization catalog: " + path.string());
        return std::nullopt;
    }
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Exceptions are off and comments are not allowed: bad JSON comes back as a discarded value,
    // which the next check catches.
    const nlohmann::json document = nlohmann::json::parse(content, nullptr, false, false);
    if (file.bad() || document.is_discarded() || !document.is_object()) {
        warn("Unable to parse localization catalog: " + path.string());
        return std::nullopt;
    }
    if (!hasValidSchema(document, languageCode)) {
        warn("Invalid localization catalog schema: " + path.string());
        return std::nullopt;
    }
    Catalog catalog;
    for (const auto& [key, value] : document["strings"].items()) {
        if (!value.is_string()) {
            warn("Localization catalog contains a non-string value: " + path.string());
            return std::nullopt;
        }
        catalog.emplace(key, value.get<std::string>());
    }
    return catalog;
}

} // namespace engine
