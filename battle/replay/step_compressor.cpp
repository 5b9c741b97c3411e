#include "battle/replay/step_compressor.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace brimvale {
namespace {

constexpr std::size_t kFieldCount = 3;  // dt, move x, move y
constexpr std::size_t kBlockBytes = kReplayBlockSteps * kReplayStepBytes;
// The first allocation holds a 600-s battle at 60 frames a second with room to spare, so a normal battle
// never grows it while it is played.
constexpr std::size_t kReservedPayloadBytes = 256u << 10;

std::array<std::uint32_t, kFieldCount> fieldBits(const ReplayStep& step) {
    return {std::bit_cast<std::uint32_t>(step.dt), std::bit_cast<std::uint32_t>(step.move.x),
            std::bit_cast<std::uint32_t>(step.move.y)};
}

// One block as planes (see replay_format.h); `previous` carries the XOR chain across blocks.
void packBlock(std::span<const ReplayStep> steps, std::array<std::uint32_t, kFieldCount>& previous,
               std::uint8_t* out) {
    const std::size_t n = steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto bits = fieldBits(steps[i]);
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            const std::uint32_t delta = bits[f] ^ previous[f];
            for (std::size_t b = 0; b < 4; ++b) {
                out[(f * 4 + b) * n + i] = static_cast<std::uint8_t>(delta >> (8 * b));
            }
        }
        out[kFieldCount * 4 * n + i] = steps[i].dashHeld ? 1 : 0;
        previous = bits;
    }
}

bool unpackBlock(const std::uint8_t* in, std::size_t n, std::array<std::uint32_t, kFieldCount>& previous,
                 ReplayStep* out) {
    for (std::size_t i = 0; i < n; ++i) {
        std::array<std::uint32_t, kFieldCount> bits{};
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            std::uint32_t delta = 0;
            for (std::size_t b = 0; b < 4; ++b) {
                delta |= static_cast<std::uint32_t>(in[(f * 4 + b) * n + i]) << (8 * b);
            }
            bits[f] = delta ^ previous[f];
        }
        previous = bits;
        const std::uint8_t dash = in[kFieldCount * 4 * n + i];
        ReplayStep& step = out[i];
        step.dt = std::bit_cast<float>(bits[0]);
        step.move = {std::bit_cast<float>(bits[1]), std::bit_cast<float>(bits[2])};
        step.dashHeld = dash == 1;
        // The game never steps with these; a file that does is damaged, whatever its checksums say.
        if (dash > 1 || !std::isfinite(step.dt) || !std::isfinite(step.move.x) || !std::isfinite(step.move.y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

struct StepCompressor::Impl {
    z_stream stream{};
    bool streamReady = false;
    std::array<ReplayStep, kReplayBlockSteps> block{};
    std::size_t blockFill = 0;
    std::array<std::uint8_t, kBlockBytes> planes{};
    std::array<std::uint32_t, kFieldCount> previous{};
    std::uint32_t count = 0;
    std::vector<std::uint8_t> payload;
    std::size_t payloadFill = 0;

    // Deflates the planes of the pending block; with Z_FINISH also ends the stream.
    void deflateBlock(int flush) {
        if (!streamReady) {
            return;
        }
        packBlock(std::span(block.data(), blockFill), previous, planes.data());
        stream.next_in = planes.data();
        stream.avail_in = static_cast<uInt>(blockFill * kReplayStepBytes);
        blockFill = 0;
        while (true) {
            if (payloadFill == payload.size()) {
                payload.resize(payload.size() * 2);
            }
            stream.next_out = payload.data() + payloadFill;
            stream.avail_out = static_cast<uInt>(payload.size() - payloadFill);
            const int result = deflate(&stream, flush);
            payloadFill = payload.size() - stream.avail_out;
            if (result == Z_STREAM_END || (flush == Z_NO_FLUSH && stream.avail_in == 0 && stream.avail_out > 0)) {
                return;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                return;
            }
        }
    }
};

StepCompressor::StepCompressor() : impl(std::make_unique<Impl>()) {
    impl->streamReady = deflateInit(&impl->stream, Z_BEST_COMPRESSION) == Z_OK;
    impl->payload.resize(kReservedPayloadBytes);
}

StepCompressor::~StepCompressor() {
    if (impl->streamReady) {
        deflateEnd(&impl->stream);
    }
}

void StepCompressor::reset() {
    if (impl->streamReady) {
        deflateReset(&impl->stream);
    }
    impl->blockFill = 0;
    impl->previous = {};
    impl->count = 0;
    impl->payloadFill = 0;
}

bool StepCompressor::add(const ReplayStep& step) {
    if (impl->count >= kMaxReplaySteps) {
        return false;
    }
    impl->block[impl->blockFill++] = step;
    impl->count += 1;
    if (impl->blockFill == kReplayBlockSteps) {
        impl->deflateBlock(Z_NO_FLUSH);
    }
    return true;
}

std::uint32_t StepCompressor::count() const { return impl->count; }

std::span<const std::uint8_t> StepCompressor::finish() {
    impl->deflateBlock(Z_FINISH);
    return std::span(impl->payload.data(), impl->streamReady ? impl->payloadFill : 0);
}

std::size_t StepCompressor::heldBytes() const {
    return impl->payload.capacity() + sizeof(Impl);
}

bool decompressSteps(std::span<const std::uint8_t> payload, std::uint32_t count, std::vector<ReplayStep>& steps,
                     std::string& error) {
    if (count > kMaxReplaySteps) {
        error = "it holds more steps than any battle can";
        return false;
    }
    steps.assign(count, ReplayStep{});
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(payload.data());
    stream.avail_in = static_cast<uInt>(payload.size());
    std::array<std::uint8_t, kBlockBytes> planes{};
    std::array<std::uint32_t, kFieldCount> previous{};
    bool ok = true;
    for (std::size_t first = 0; first < count && ok; first += kReplayBlockSteps) {
        const std::size_t n = std::min<std::size_t>(kReplayBlockSteps, count - first);
        stream.next_out = planes.data();
        stream.avail_out = static_cast<uInt>(n * kReplayStepBytes);
        // Every inflate call either makes progress or fails, so this loop ends with the input.
        while (stream.avail_out > 0) {
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_BUF_ERROR || (result == Z_STREAM_END && stream.avail_out > 0)) {
                error = "its steps end early";
                ok = false;
                break;
            }
            if (result != Z_OK && result != Z_STREAM_END) {
                error = "its steps do not inflate";
                ok = false;
                break;
            }
        }
        if (ok && !unpackBlock(planes.data(), n, previous, steps.data() + first)) {
            error = "it holds steps the game never takes";
            ok = false;
        }
    }
    if (ok) {
        // The stream must end exactly after the last step and use every payload byte.
        std::uint8_t extra = 0;
        stream.next_out = &extra;
        stream.avail_out = 1;
        const int result = inflate(&stream, Z_FINISH);
        if (result != Z_STREAM_END || stream.avail_out != 1 || stream.avail_in != 0) {
            error = "its steps do not end where the header says";
            ok = false;
        }
    }
    inflateEnd(&stream);
    if (!ok) {
        steps.clear();
    }
    return ok;
}

}  // namespace brimvale
