#pragma once

#include <zlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/replay/replay_format.h"
#include "tests/fuzz/fuzz_check.h"

// Turning the fuzzer's bytes into replay files that get past the reader's checksums, and what every decoded
// replay must hold. Only the published file layout and the replay API are used, never the reader's insides.
namespace brimvale::fuzz {

// Where the layout keeps the payload's CRC-32 and the format version; the header's CRC-32 is its last four bytes.
inline constexpr std::size_t kPayloadCrcOffset = 84;
inline constexpr std::size_t kVersionOffset = 8;

inline std::size_t headerBytesOf(std::span<const std::uint8_t> file) {
    return file.size() > kVersionOffset && file[kVersionOffset] == 1 ? kReplayHeaderBytesV1 : kReplayHeaderBytes;
}

inline std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

inline void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The bytes as a file whose two checksums are right (a file shorter than a header stays as it is), so that
// only the header's values and the payload can make the reader refuse it.
inline std::vector<std::uint8_t> withChecksumsMadeRight(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    const std::size_t header = headerBytesOf(file);
    if (file.size() >= header) {
        putU32(file, kPayloadCrcOffset, crc32Of(std::span(file).subspan(header)));
        putU32(file, header - 4, crc32Of(std::span(file).first(header - 4)));
    }
    return file;
}

// A sound header and a deflated payload around `inflated`, the step bytes as the payload inflates to: as many
// steps as whole steps fit in them, so any remainder is bytes beyond the last step. The first byte picks the
// format: odd for version 1 (a length a step), even for version 2 (one length in the header).
inline std::vector<std::uint8_t> replayAroundSteps(std::span<const std::uint8_t> input) {
    const bool version1 = !input.empty() && (input[0] & 1) != 0;
    const std::span<const std::uint8_t> inflated = input.empty() ? input : input.subspan(1);
    uLongf deflatedSize = compressBound(static_cast<uLong>(inflated.size()));
    std::vector<std::uint8_t> payload(deflatedSize);
    const int status = compress2(payload.data(), &deflatedSize, inflated.data(), static_cast<uLong>(inflated.size()),
                                 Z_BEST_SPEED);
    fuzzCheck(status == Z_OK, "zlib deflates the steps");
    payload.resize(deflatedSize);

    ReplayHeader header;
    header.seed = 8;
    header.mapChoice = -1;
    header.map = 0;
    header.gameVersion = replayGameVersion();
    header.formatVersion = version1 ? 1 : 2;
    header.stepSeconds = version1 ? 0.0f : 1.0f / 60.0f;
    header.stepCount =
        static_cast<std::uint32_t>(inflated.size() / (version1 ? kReplayStepBytesV1 : kReplayStepBytes));
    std::vector<std::uint8_t> file = encodeReplayHeader(header, payload);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

// What decoding promises: a refusal says why; a replay holds the steps its header counts and is written again
// to a file that reads back to the very same replay.
inline void checkDecoded(const std::optional<Replay>& replay, const std::string& error) {
    if (!replay) {
        fuzzCheck(!error.empty(), "a refused replay comes with a reason");
        return;
    }
    fuzzCheck(replay->steps.size() == replay->header.stepCount, "a replay holds the steps its header counts");
    for (const ReplayStep& step : replay->steps) {
        fuzzCheck(std::isfinite(step.dt) && step.dt > 0.0f && step.dt <= kMaxStepSeconds,
                  "every step is one the game takes");
    }
    const ReplayHeader& h = replay->header;
    fuzzCheck(std::isfinite(h.elapsed) && h.elapsed >= 0.0 && h.kills >= 0 && h.level >= 1,
              "a replay's figures are ones a battle has");
    const std::vector<std::uint8_t> written = encodeReplay(*replay);
    std::string againError;
    const std::optional<Replay> again = decodeReplay(written, againError);
    fuzzCheck(again.has_value(), "a decoded replay, written again, is read again");
    fuzzCheck(encodeReplay(*again) == written, "a decoded replay, written again, reads back the same");
}

}  // namespace brimvale::fuzz
