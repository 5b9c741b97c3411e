#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Message key → template.
using Catalog = std::map<std::string, std::string>;

// Reads one catalog file whose "locale" must be languageCode. A catalog is used whole or not at all: any
// problem is passed to warn with the file's path and gives no catalog.
std::optional<Catalog> readCatalog(const std::filesystem::path& path, const char* languageCode,
                                   const std::function<void(const std::string&)>& warn);

} // namespace engine
