#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/replay/daily_battle.h"
#include "battle/sim/battle.h"
#include "battle/sim/vec2.h"

// A replay is the input of one battle, never its state: the seed and map choice the battle was reset with and
// every step exactly as `Battle::step` was given it. Played again on the same tables it is the same battle,
// bit for bit, so the header also carries the result and the final digest it must reach.
//
// File layout, all numbers little-endian:
//
//   offset size
//        0    8  magic "BRIMRPLY"
//        8    4  format version (kReplayFormatVersion)
//       12    4  seed (unsigned)
//       16    4  map choice (-1 random, else 0..19)
//       20    4  resolved map (0..19)
//       24    8  balance digest: the fingerprint of the tables the battle ran on (balanceDigest)
//       32   16  game version, ASCII, NUL-padded
//       48    4  step count
//       52    4  outcome (0 running/undecided, 1 victory, 2 defeat)
//       56    8  elapsed battle seconds (IEEE double)
//       64    4  kills
//       68    4  hero level
//       72    8  final battle digest (battleDigest after the last step)
//       80    4  payload size in bytes
//       84    4  CRC-32 of the payload
//       88    4  daily battle: the day as days since 1970-01-01 plus one; 0 for any other battle
//       92    4  CRC-32 of bytes 0..91
//       96       payload: one zlib stream
//
// The payload inflates to exactly 13 bytes a step. Steps come in blocks of kReplayBlockSteps (the last one
// shorter); inside a block each byte of the 32-bit dt, move x and move y (float bits, least significant byte
// first) is its own plane, each value XORed with the previous step's, then one byte a step of dashHeld. Held
// keys and a steady frame rate thus become long runs of zeros, which is what zlib compresses best.
namespace brimvale {

inline constexpr char kReplayMagic[8] = {'B', 'R', 'I', 'M', 'R', 'P', 'L', 'Y'};
inline constexpr std::uint32_t kReplayFormatVersion = 1;
inline constexpr std::size_t kReplayHeaderBytes = 96;
inline constexpr std::size_t kReplayStepBytes = 13;
inline constexpr std::size_t kReplayBlockSteps = 1024;
inline constexpr std::size_t kReplayVersionBytes = 16;
// Hard limits a file is refused beyond, whatever its header says: about 19 hours at 60 frames a second, and
// what such a battle could need compressed.
inline constexpr std::uint32_t kMaxReplaySteps = 1u << 22;
inline constexpr std::size_t kMaxReplayFileBytes = 32u << 20;
// Shorter battles are not worth keeping.
inline constexpr double kMinKeptReplaySeconds = 1.0;

// The version of the game this build is.
const char* replayGameVersion();

struct ReplayStep {
    float dt = 0.0f;
    Vec2 move;
    bool dashHeld = false;

    bool operator==(const ReplayStep&) const = default;
};

struct ReplayHeader {
    std::uint32_t seed = 0;
    std::int32_t mapChoice = -1;
    std::int32_t map = 0;
    std::uint64_t balanceDigest = 0;
    std::string gameVersion;
    std::uint32_t stepCount = 0;
    Outcome outcome = Outcome::Running;
    double elapsed = 0.0;
    std::int32_t kills = 0;
    std::int32_t level = 1;
    std::uint64_t finalDigest = 0;
    // The day whose daily battle this was; whether the seed and map really are that day's is for the reader
    // to check (isDailyBattleOf).
    std::optional<CalendarDate> daily;

    bool operator==(const ReplayHeader&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayStep> steps;
};

// The 96 header bytes of `header` for a payload of `payload` bytes.
std::vector<std::uint8_t> encodeReplayHeader(const ReplayHeader& header, std::span<const std::uint8_t> payload);

// A whole replay file of `replay` (header.stepCount is taken from the steps).
std::vector<std::uint8_t> encodeReplay(const Replay& replay);

// Reads a replay strictly: anything but a complete, undamaged file of this format within the hard limits is
// refused, with one sentence in `error` saying why (not a replay, a newer format, truncated, damaged, too
// large). Never reads or inflates more than the limits allow.
std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);
// The header of a whole, undamaged replay file, checked as strictly (both checksums included) but without
// inflating the steps: what the records need of each kept replay.
std::optional<ReplayHeader> readReplayHeaderFile(const std::string& path, std::string& error);

// True when the header is marked as a day's daily battle and its seed and map choice are that day's.
bool isDailyBattleOf(const ReplayHeader& header);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a reader never sees half a
// replay. False with `error` set when anything fails; the temporary file is removed then.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace brimvale
