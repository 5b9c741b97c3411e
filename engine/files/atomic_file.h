#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Everything the game saves (settings, replays) reaches the disk whole or not at all: the bytes go into a
// temporary file of a unique name in the same folder (created exclusively, never through a link), are flushed
// to the disk, and the file is then renamed onto its name and the folder flushed. A reader sees the old file
// or the new one, never half of one, and a crash at any moment loses at most the file being written.
namespace engine {

// Whether a write waits until the disk holds it. A cache that is rebuilt when lost (the records index) need not:
// it is still replaced whole or not at all, only a crash may take the newest version.
enum class Durability { Flushed, CacheOnly };

// Writes `bytes` as `path`, replacing what was there. False with `error` (naming the file) on any failure;
// the temporary file is removed then and `path` is untouched.
bool replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string& error, Durability durability = Durability::Flushed);

enum class CreateResult { Created, Exists, Failed };

// Writes `bytes` as `path` only when no file of that name exists; Exists (and nothing written) when one
// does, even one that appeared a moment ago from another process. Failed with `error` on any other failure.
CreateResult createFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  std::string& error);

}  // namespace engine
