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
//        8    4  format version: 2 (1 is still read)
//       12    4  seed (unsigned)
//       16    4  map choice (-1 random, else 0..19)
//       20    4  resolved map (0..19)
//       24    8  balance digest: the fingerprint of the tables the battle ran on (balanceDigest)
//       32   16  game version, printable ASCII, NUL-padded
//       48    4  step count
//       52    4  outcome (0 running/undecided, 1 victory, 2 defeat)
//       56    8  elapsed battle seconds (IEEE double)
//       64    4  kills
//       68    4  hero level
//       72    8  final battle digest (battleDigest after the last step)
//       80    4  payload size in bytes
//       84    4  CRC-32 of the payload
//       88    4  daily battle: the day as days since 1970-01-01 plus one; 0 for any other battle
//       92    4  version 2: the length of every step in seconds (IEEE float)
//       96    4  version 2: CRC-32 of bytes 0..95 (version 1: this CRC, of bytes 0..91, sits at 92)
//      100       payload: one zlib stream (version 1: from 96)
//
// Version 2 inflates to exactly 9 bytes a step: steps come in blocks of kReplayBlockSteps (the last one
// shorter); inside a block each byte of the 32-bit move x and move y (float bits, least significant byte
// first) is its own plane, each value XORed with the previous step's, then one byte a step of dashHeld. Held
// keys thus become long runs of zeros, which is what zlib compresses best. Version 1 has 13 bytes a step:
// the step's length in seconds comes first, as a third plane group, before move x and move y.
namespace brimvale {

inline constexpr char kReplayMagic[8] = {'B', 'R', 'I', 'M', 'R', 'P', 'L', 'Y'};
inline constexpr std::uint32_t kReplayFormatVersion = 2;
inline constexpr std::uint32_t kOldestReplayFormatVersion = 1;
inline constexpr std::size_t kReplayHeaderBytes = 100;
inline constexpr std::size_t kReplayHeaderBytesV1 = 96;
inline constexpr std::size_t kReplayStepBytes = 9;
inline constexpr std::size_t kReplayStepBytesV1 = 13;
// The step length a replay of no steps records.
inline constexpr float kReplayDefaultStepSeconds = kBattleStepSeconds;
// Figures no battle reaches: a header claiming more is damaged.
inline constexpr std::int32_t kMaxReplayLevel = 1000;
inline constexpr std::size_t kReplayBlockSteps = 1024;
inline constexpr std::size_t kReplayVersionBytes = 16;
// Hard limits a file is refused beyond, whatever its header says: about 19 hours at 60 steps a second, and
// far more than such a battle needs compressed (a 600-s battle takes tens of kilobytes, one of version 1 with
// an analog stick a few hundred), kept small so that refusing any file costs little memory.
inline constexpr std::uint32_t kMaxReplaySteps = 1u << 22;
inline constexpr std::size_t kMaxReplayFileBytes = 8u << 20;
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
    // Set by encodeReplay and the recorder from the steps: version 2 when every step has one length.
    std::uint32_t formatVersion = kReplayFormatVersion;
    float stepSeconds = 0.0f;  // version 2's one step length; 0 in version 1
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

// The header bytes of `header` (of its format version) for a payload of `payload` bytes.
std::vector<std::uint8_t> encodeReplayHeader(const ReplayHeader& header, std::span<const std::uint8_t> payload);

// A whole replay file of `replay` (header.stepCount, formatVersion and stepSeconds are taken from the steps).
std::vector<std::uint8_t> encodeReplay(const Replay& replay);

// Reads a replay strictly: anything but a complete, undamaged file of a format this game reads, within the
// hard limits, is refused, with one sentence in `error` saying why (not a replay, a newer format, truncated,
// damaged, too large). A step no game takes (a length that is not finite, not positive or beyond the
// simulation's largest step) and figures no battle has (elapsed time not finite or negative, negative kills,
// no level) are damage. Memory follows what really inflates, never what the header claims.
std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error);
// Only regular files are read; anything else (a folder, a FIFO, a device) is refused without blocking.
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);
std::optional<std::vector<std::uint8_t>> readReplayBytes(const std::string& path, std::string& error);

// A replay checked but not inflated: its header and its compressed steps, a view into the file's bytes.
struct ReplayView {
    ReplayHeader header;
    std::span<const std::uint8_t> payload;
};
// Everything of decodeReplay but inflating the steps (StepInflater does that a block at a time).
std::optional<ReplayView> checkReplay(std::span<const std::uint8_t> bytes, std::string& error);

// The header's game version as it may be printed: anything but printable ASCII escaped.
std::string printableText(const std::string& text);

// True when the header is marked as a day's daily battle and its seed and map choice are that day's.
bool isDailyBattleOf(const ReplayHeader& header);

}  // namespace brimvale
