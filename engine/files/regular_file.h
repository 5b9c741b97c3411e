#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Files that come from outside (replays a friend sent, a settings file, tables) are read only when they are
// regular files: a FIFO, a device or a folder under a file's name would block the game or read for ever.
namespace engine {

// The whole of `path` when it is a regular file of at most `maxBytes` bytes. Otherwise empty, with one
// sentence in `error` saying why in words a player understands ("is a folder, not a file", "is larger than
// ...", "does not exist"). Opening never blocks; the check is made on the opened file, so a file swapped
// for something else in between is refused too.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                         std::string& error);

// The same for text.
std::optional<std::string> readRegularTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string& error);

// What `path` is when it is not a regular file ("a folder", "a FIFO", "a device", "a socket"); empty for a
// regular file, a missing one, or one that cannot be looked at. Follows links.
std::string nonRegularKind(const std::filesystem::path& path);

}  // namespace engine
