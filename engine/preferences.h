#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The user's preference folder for this organisation and application, created when missing. Empty when the
// platform cannot give one.
std::filesystem::path preferencePath(const char* organisation, const char* application);

// The language parts of the system's preferred locales ("en", "ru", ...), most preferred first; the country
// parts are dropped. Empty when the system reports none.
std::vector<std::string> preferredLocales();

} // namespace engine
