#pragma once

#include <string_view>

// The four built-in balance tables, byte for byte as they stand in assets/balance; generated at build time.
namespace brimvale::builtin {

std::string_view heroTable();
std::string_view enemiesTable();
std::string_view wavesTable();
std::string_view spawnsTable();

}  // namespace brimvale::builtin
