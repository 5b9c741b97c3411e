#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The user's preference folder for this organisation and application, created when missing. Empty when the
// platform cannot give one.
std::filesystem::path preferencePath(const char* organisation, const char* application);

// The system's preferred locales, most preferred first: the language, then "_" and the country when the
// system names one ("en", "pt_BR", "zh_TW", ...). Empty when the system reports none.
std::vector<std::string> preferredLocales();

} // namespace engine
