/*
 * Writes and reads the replay file: a fixed little-endian header sealed by a CRC-32, then one
 * compressed step payload with its own CRC-32. encodeReplay passes the steps through
 * StepCompressor, which decides the format version and step length, and encodeReplayHeader lays
 * the fields out at fixed offsets. checkReplay refuses a file at its first failed test and returns
 * a view without inflating. The tests run in this order: magic, version, header length, header
 * CRC, field ranges, sizes, then payload CRC. decodeReplay adds the inflation, and readReplayFile
 * reads a bounded number of bytes first.
 */
#include "battle/replay/replay_format.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <cmath>

#include "battle/replay/step_compressor.h"
#include "engine/files/regular_file.h"

#ifndef BRIMVALE_GAME_VERSION
#error "BRIMVALE_GAME_VERSION comes from the project version"
#endif

namespace brimvale {
namespace {

// The daily field sits at the same offset in both versions.
constexpr std::size_t kDailyOffset = 88;
// The last day a daily battle can be marked with: 9999-12-31.
constexpr std::uint32_t kLastDailyDay = 2932896;

// Numbers are written and read byte by byte, least significant first, so the file is the same on
// any host.
void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t getU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
std::uint64_t getU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

std::uint32_t crc(std::span<const std::uint8_t> bytes) {
    // zlib takes lengths as uInt; every span here is within kMaxReplayFileBytes.
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

const char* replayGameVersion() { return BRIMVALE_GAME_VERSION; }

namespace {

// Only versions 1 and 2 get past checkReplay, so anything but 1 is treated as version 2 here.
std::size_t headerBytes(std::uint32_t version) { return version == 1 ? kReplayHeaderBytesV1 : kReplayHeaderBytes; }
// The header CRC is always the header's last four bytes, and it covers every byte before it.
std::size_t headerCrcOffset(std::uint32_t version) { return version == 1 ? 92 : 96; }
std::size_t stepBytes(std::uint32_t version) { return version == 1 ? kReplayStepBytesV1 : kReplayStepBytes; }

bool isPrintableAscii(const std::string& text) {
    // Bytes with the high bit set fail this test whether char is signed or not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

std::string printableText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The backslash is escaped too, so printed text cannot be mistaken for an escape. A tab
        // becomes "\x09" and a backslash becomes "\x5c".
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            // The char is cast to unsigned char first, so a negative char prints as two hex digits
            // rather than a sign-extended value.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        }
    }
    return out;
}

std::vector<std::uint8_t> encodeReplayHeader(const ReplayHeader& header, std::span<const std::uint8_t> payload) {
    // Any formatVersion but 1 is written as the current version.
    const std::uint32_t version = header.formatVersion == 1 ? 1 : kReplayFormatVersion;
    // The buffer starts zeroed, so the version text's padding and any unused bytes are NUL.
    std::vector<std::uint8_t> out(headerBytes(version), 0);
    std::uint8_t* p = out.data();
    std::memcpy(p, kReplayMagic, sizeof kReplayMagic);
    putU32(p + 8, version);
    putU32(p + 12, header.seed);
    putU32(p + 16, static_cast<std::uint32_t>(header.mapChoice));
    putU32(p + 20, static_cast<std::uint32_t>(header.map));
    putU64(p + 24, header.balanceDigest);
    // At most 15 bytes are copied, which leaves at least one NUL in the 16-byte field. Longer text
    // is cut.
    std::memcpy(p + 32, header.gameVersion.data(), std::min(header.gameVersion.size(), kReplayVersionBytes - 1));
    putU32(p + 48, header.stepCount);
    putU32(p + 52, static_cast<std::uint32_t>(header.outcome));
    putU64(p + 56, std::bit_cast<std::uint64_t>(header.elapsed));
    putU32(p + 64, static_cast<std::uint32_t>(header.kills));
    putU32(p + 68, static_cast<std::uint32_t>(header.level));
    putU64(p + 72, header.finalDigest);
    putU32(p + 80, static_cast<std::uint32_t>(payload.size()));
    putU32(p + 84, crc(payload));
    // The day is stored plus one so that 0 can mean no daily battle: 1970-01-01 is written as 1.
    putU32(p + kDailyOffset, header.daily ? static_cast<std::uint32_t>(daysSinceEpoch(*header.daily) + 1) : 0u);
    if (version != 1) {
        // The step length is stored as its float bits. Version 1 has its header CRC at this offset
        // instead.
        putU32(p + 92, std::bit_cast<std::uint32_t>(header.stepSeconds));
    }
    const std::size_t crcOffset = headerCrcOffset(version);
    // This is written last because it covers everything before it, the payload CRC included.
    putU32(p + crcOffset, crc(std::span(p, crcOffset)));
    return out;
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    StepCompressor compressor;
    for (const ReplayStep& step : replay.steps) {
        compressor.add(step);
    }
    ReplayHeader header = replay.header;
    // The step count, version and step length come from the compressor, whatever the given header
    // says. The last two are read once every step has been added and the payload is finished.
    header.stepCount = compressor.count();
    const std::span<const std::uint8_t> payload = compressor.finish();
    header.formatVersion = compressor.formatVersion();
    header.stepSeconds = compressor.stepSeconds();
    std::vector<std::uint8_t> file = encodeReplayHeader(header, payload);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

std::optional<ReplayView> checkReplay(std::span<const std::uint8_t> bytes, std::string& error) {
    // refuse returns nullopt, so "return refuse(...)" fits the function's optional result.
    const auto refuse = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    // The magic is tested first, so a short or foreign file is reported as not a replay rather
    // than as damaged.
    if (bytes.size() < sizeof kReplayMagic || std::memcmp(bytes.data(), kReplayMagic, sizeof kReplayMagic) != 0) {
        return refuse("not a Brimvale replay");
    }
    // Twelve bytes are needed before the version at offset 8 can be read.
    if (bytes.size() < 12) {
        return refuse("truncated: the header is incomplete");
    }
    const std::uint8_t* p = bytes.data();
    const std::uint32_t version = getU32(p + 8);
    if (version > kReplayFormatVersion) {
        return refuse("recorded by a newer version of the game (replay format " + std::to_string(version) +
                      "; this one reads formats up to " + std::to_string(kReplayFormatVersion) + ")");
    }
    if (version < kOldestReplayFormatVersion) {
        return refuse("damaged: the header names no replay format");
    }
    // The header's length depends on the version, so the length test must wait until the version
    // is known.
    if (bytes.size() < headerBytes(version)) {
        return refuse("truncated: the header is incomplete");
    }
    const std::size_t crcOffset = headerCrcOffset(version);
    // The header CRC is checked before any field is trusted.
    if (getU32(p + crcOffset) != crc(bytes.first(crcOffset))) {
        return refuse("damaged: the header's checksum does not match");
    }
    ReplayHeader h;
    h.formatVersion = version;
    h.seed = getU32(p + 12);
    h.mapChoice = static_cast<std::int32_t>(getU32(p + 16));
    h.map = static_cast<std::int32_t>(getU32(p + 20));
    h.balanceDigest = getU64(p + 24);
    const char* versionText = reinterpret_cast<const char*>(p + 32);
    // strnlen stops within the 16-byte field. A field with no NUL measures 16 and is refused just
    // below.
    h.gameVersion.assign(versionText, strnlen(versionText, kReplayVersionBytes));
    h.stepCount = getU32(p + 48);
    const std::uint32_t outcome = getU32(p + 52);
    h.elapsed = std::bit_cast<double>(getU64(p + 56));
    h.kills = static_cast<std::int32_t>(getU32(p + 64));
    h.level = static_cast<std::int32_t>(getU32(p + 68));
    h.finalDigest = getU64(p + 72);
    const std::uint32_t payloadBytes = getU32(p + 80);
    const std::uint32_t payloadCrc = getU32(p + 84);
    const std::uint32_t daily = getU32(p + kDailyOffset);
    h.stepSeconds = version == 1 ? 0.0f : std::bit_cast<float>(getU32(p + 92));
    // A mapChoice of -1 means random. daily may reach kLastDailyDay + 1 because it is stored plus
    // one.
    if (outcome > 2 || h.mapChoice < -1 || h.mapChoice >= kMapCount || h.map < 0 || h.map >= kMapCount ||
        h.gameVersion.size() >= kReplayVersionBytes || !isPrintableAscii(h.gameVersion) ||
        daily > kLastDailyDay + 1) {
        return refuse("damaged: the header holds impossible values");
    }
    if (version != 1 && !(std::isfinite(h.stepSeconds) && h.stepSeconds > 0.0f && h.stepSeconds <= kMaxStepSeconds)) {
        return refuse("damaged: the header's step length is one the game never takes");
    }
    h.outcome = static_cast<Outcome>(outcome);
    if (daily != 0) {
        // Subtracting one undoes the encoding used in encodeReplayHeader.
        h.daily = dateFromDays(static_cast<std::int64_t>(daily) - 1);
    }
    // These hard limits are checked before the sizes below are multiplied.
    if (h.stepCount > kMaxReplaySteps || payloadBytes > kMaxReplayFileBytes) {
        return refuse("oversized: it claims more steps than any battle can hold");
    }
    // No battle is longer than its steps, at most kMaxStepSeconds each (a little room for the sum's rounding).
    const double longest = static_cast<double>(h.stepCount) * kMaxStepSeconds * 1.001 + 0.001;
    if (!std::isfinite(h.elapsed) || h.elapsed < 0.0 || h.elapsed > longest) {
        return refuse("damaged: the header's battle time is impossible");
    }
    if (h.kills < 0 || h.level < 1 || h.level > kMaxReplayLevel) {
        return refuse("damaged: the header's kills or level are impossible");
    }
    // The header length was already checked, so this cannot underflow.
    const std::size_t available = bytes.size() - headerBytes(version);
    if (available < payloadBytes) {
        return refuse("truncated: " + std::to_string(available) + " of " + std::to_string(payloadBytes) +
                      " step bytes are there");
    }
    // The file must end exactly where the payload does.
    if (available > payloadBytes) {
        return refuse("damaged: bytes follow the end of the steps");
    }
    // Deflate never shrinks data more than about a thousand times, so a step count the payload cannot hold is
    // refused before anything is inflated.
    const std::uint64_t inflatedBytes = static_cast<std::uint64_t>(h.stepCount) * stepBytes(version);
    // With version 2 and 1,000,000 steps, 9,000,000 bytes inflate, so the payload must be at least
    // 8,182 bytes.
    if (inflatedBytes > static_cast<std::uint64_t>(payloadBytes) * 1100 + 64) {
        return refuse("damaged: the header claims more steps than the file holds");
    }
    const std::span<const std::uint8_t> payload = bytes.subspan(headerBytes(version), payloadBytes);
    // The payload CRC is computed last, only once the payload's length is known to fit the limits.
    if (crc(payload) != payloadCrc) {
        return refuse("damaged: the steps' checksum does not match");
    }
    // The view's payload points into `bytes`, which must outlive it.
    return ReplayView{std::move(h), payload};
}

std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error) {
    std::optional<ReplayView> view = checkReplay(bytes, error);
    if (!view) {
        return std::nullopt;
    }
    Replay replay;
    replay.header = std::move(view->header);
    std::string why;
    // The count, version and step length checked above tell the decompressor what to expect. Its
    // reason is reported as damage.
    if (!decompressSteps(view->payload, replay.header.stepCount, replay.header.formatVersion,
                         replay.header.stepSeconds, replay.steps, why)) {
        error = "damaged: " + why;
        return std::nullopt;
    }
    return replay;
}

std::optional<std::vector<std::uint8_t>> readReplayBytes(const std::string& path, std::string& error) {
    // The cap allows the larger header plus the largest payload, so files of either version fit.
    return engine::readRegularFile(path, kReplayHeaderBytes + kMaxReplayFileBytes, error);
}

std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = readReplayBytes(path, error);
    // Whether reading or decoding fails, `error` holds the reason.
    return bytes ? decodeReplay(*bytes, error) : std::nullopt;
}

bool isDailyBattleOf(const ReplayHeader& header) {
    if (!header.daily) {
        return false;
    }
    // The day's battle is worked out again and compared on seed and map choice, not on the
    // resolved map.
    const DailyBattle daily = dailyBattle(*header.daily);
    return header.seed == daily.seed && header.mapChoice == daily.mapChoice;
}

}  // namespace brimvale
