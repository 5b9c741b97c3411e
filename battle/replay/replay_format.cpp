#include "battle/replay/replay_format.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "battle/replay/step_compressor.h"

#ifndef BRIMVALE_GAME_VERSION
#error "BRIMVALE_GAME_VERSION comes from the project version"
#endif

namespace brimvale {
namespace {

constexpr std::size_t kDailyOffset = 88;
constexpr std::size_t kHeaderCrcOffset = 92;
// The last day a daily battle can be marked with: 9999-12-31.
constexpr std::uint32_t kLastDailyDay = 2932896;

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

std::vector<std::uint8_t> encodeReplayHeader(const ReplayHeader& header, std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out(kReplayHeaderBytes, 0);
    std::uint8_t* p = out.data();
    std::memcpy(p, kReplayMagic, sizeof kReplayMagic);
    putU32(p + 8, kReplayFormatVersion);
    putU32(p + 12, header.seed);
    putU32(p + 16, static_cast<std::uint32_t>(header.mapChoice));
    putU32(p + 20, static_cast<std::uint32_t>(header.map));
    putU64(p + 24, header.balanceDigest);
    std::memcpy(p + 32, header.gameVersion.data(), std::min(header.gameVersion.size(), kReplayVersionBytes - 1));
    putU32(p + 48, header.stepCount);
    putU32(p + 52, static_cast<std::uint32_t>(header.outcome));
    putU64(p + 56, std::bit_cast<std::uint64_t>(header.elapsed));
    putU32(p + 64, static_cast<std::uint32_t>(header.kills));
    putU32(p + 68, static_cast<std::uint32_t>(header.level));
    putU64(p + 72, header.finalDigest);
    putU32(p + 80, static_cast<std::uint32_t>(payload.size()));
    putU32(p + 84, crc(payload));
    putU32(p + kDailyOffset, header.daily ? static_cast<std::uint32_t>(daysSinceEpoch(*header.daily) + 1) : 0u);
    putU32(p + kHeaderCrcOffset, crc(std::span(p, kHeaderCrcOffset)));
    return out;
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    StepCompressor compressor;
    for (const ReplayStep& step : replay.steps) {
        compressor.add(step);
    }
    ReplayHeader header = replay.header;
    header.stepCount = compressor.count();
    const std::span<const std::uint8_t> payload = compressor.finish();
    std::vector<std::uint8_t> file = encodeReplayHeader(header, payload);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

namespace {

// Everything of a file but inflating its steps: the header's values and both checksums. The payload span is
// set on success.
std::optional<ReplayHeader> checkReplay(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& payload,
                                        std::string& error) {
    const auto refuse = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    if (bytes.size() < sizeof kReplayMagic || std::memcmp(bytes.data(), kReplayMagic, sizeof kReplayMagic) != 0) {
        return refuse("not a Brimvale replay");
    }
    if (bytes.size() < kReplayHeaderBytes) {
        return refuse("truncated: the header is incomplete");
    }
    const std::uint8_t* p = bytes.data();
    const std::uint32_t version = getU32(p + 8);
    if (getU32(p + kHeaderCrcOffset) != crc(bytes.first(kHeaderCrcOffset))) {
        return refuse("damaged: the header's checksum does not match");
    }
    if (version != kReplayFormatVersion) {
        return refuse("a replay of format version " + std::to_string(version) + ", this game reads version " +
                      std::to_string(kReplayFormatVersion));
    }
    ReplayHeader h;
    h.seed = getU32(p + 12);
    h.mapChoice = static_cast<std::int32_t>(getU32(p + 16));
    h.map = static_cast<std::int32_t>(getU32(p + 20));
    h.balanceDigest = getU64(p + 24);
    const char* versionText = reinterpret_cast<const char*>(p + 32);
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
    if (outcome > 2 || h.mapChoice < -1 || h.mapChoice >= kMapCount || h.map < 0 || h.map >= kMapCount ||
        h.gameVersion.size() >= kReplayVersionBytes || daily > kLastDailyDay + 1) {
        return refuse("damaged: the header holds impossible values");
    }
    h.outcome = static_cast<Outcome>(outcome);
    if (daily != 0) {
        h.daily = dateFromDays(static_cast<std::int64_t>(daily) - 1);
    }
    if (h.stepCount > kMaxReplaySteps || payloadBytes > kMaxReplayFileBytes) {
        return refuse("oversized: it claims more steps than any battle can hold");
    }
    const std::size_t available = bytes.size() - kReplayHeaderBytes;
    if (available < payloadBytes) {
        return refuse("truncated: " + std::to_string(available) + " of " + std::to_string(payloadBytes) +
                      " step bytes are there");
    }
    if (available > payloadBytes) {
        return refuse("damaged: bytes follow the end of the steps");
    }
    // Deflate never shrinks data more than about a thousand times, so a step count the payload cannot hold is
    // refused before anything is allocated for it.
    const std::uint64_t inflatedBytes = static_cast<std::uint64_t>(h.stepCount) * kReplayStepBytes;
    if (inflatedBytes > static_cast<std::uint64_t>(payloadBytes) * 1100 + 64) {
        return refuse("damaged: the header claims more steps than the file holds");
    }
    payload = bytes.subspan(kReplayHeaderBytes, payloadBytes);
    if (crc(payload) != payloadCrc) {
        return refuse("damaged: the steps' checksum does not match");
    }
    return h;
}

// The whole file, its size known before anything is allocated, so a huge file costs nothing to refuse.
std::optional<std::vector<std::uint8_t>> readBoundedFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(size) > kReplayHeaderBytes + kMaxReplayFileBytes) {
        error = "oversized: larger than any replay can be";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error) {
    std::span<const std::uint8_t> payload;
    std::optional<ReplayHeader> header = checkReplay(bytes, payload, error);
    if (!header) {
        return std::nullopt;
    }
    Replay replay;
    replay.header = std::move(*header);
    std::string why;
    if (!decompressSteps(payload, replay.header.stepCount, replay.steps, why)) {
        error = "damaged: " + why;
        return std::nullopt;
    }
    return replay;
}



std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = readBoundedFile(path, error);
    return bytes ? decodeReplay(*bytes, error) : std::nullopt;
}

std::optional<ReplayHeader> readReplayHeaderFile(const std::string& path, std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = readBoundedFile(path, error);
    std::span<const std::uint8_t> payload;
    return bytes ? checkReplay(*bytes, payload, error) : std::nullopt;
}

bool isDailyBattleOf(const ReplayHeader& header) {
    if (!header.daily) {
        return false;
    }
    const DailyBattle daily = dailyBattle(*header.daily);
    return header.seed == daily.seed && header.mapChoice == daily.mapChoice;
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            out.flush();
        }
        if (!out) {
            error = "cannot write '" + temporary + "'";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = "cannot rename '" + temporary + "' to '" + path + "': " + renamed.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace brimvale
