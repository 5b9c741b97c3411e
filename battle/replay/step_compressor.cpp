/*
 * Compresses replay steps a block at a time into one growing zlib deflate stream, and inflates
 * them back the same way. Each block is turned into byte planes of XOR deltas before deflate sees
 * it, and the XOR chain runs on from block to block. StepCompressor holds one pending block,
 * deflates it when full, and flushes the last partial block with Z_FINISH in finish. StepInflater
 * reverses this one block per next call and refuses damaged or trailing data. A battle whose step
 * lengths vary is inflated again and rewritten as version 1, which stores each step's length.
 */
#include "battle/replay/step_compressor.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace brimvale {
namespace {

// Version 1 stores dt, move x and move y per step. Every other version stores only the two move
// fields.
constexpr std::size_t kMaxFieldCount = 3;  // dt (version 1 only), move x, move y
// Sized for the widest step, so one block of planes of any version fits this buffer.
constexpr std::size_t kMaxBlockBytes = kReplayBlockSteps * kReplayStepBytesV1;
// The first allocation holds a 600-s battle at 60 steps a second with room to spare, so a normal battle
// never grows it while it is played.
constexpr std::size_t kReservedPayloadBytes = 256u << 10;

// Any version other than 1 is read as the two-field layout.
std::size_t fieldCount(std::uint32_t version) { return version == 1 ? 3 : 2; }
// Four bytes per field plus one dash byte: 13 bytes a step in version 1 and 9 in version 2.
std::size_t stepBytes(std::uint32_t version) { return fieldCount(version) * 4 + 1; }

using FieldBits = std::array<std::uint32_t, kMaxFieldCount>;

// Raw float bit patterns, so the round trip is exact for every value, including -0 and NaN. In
// two-field form the unused third slot stays zero.
FieldBits fieldBits(const ReplayStep& step, std::size_t fields) {
    const std::uint32_t x = std::bit_cast<std::uint32_t>(step.move.x);
    const std::uint32_t y = std::bit_cast<std::uint32_t>(step.move.y);
    if (fields == 3) {
        return {std::bit_cast<std::uint32_t>(step.dt), x, y};
    }
    return {x, y, 0};
}

// One block as planes (see replay_format.h); `previous` carries the XOR chain across blocks.
void packBlock(std::span<const ReplayStep> steps, std::size_t fields, FieldBits& previous, std::uint8_t* out) {
    const std::size_t n = steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        const FieldBits bits = fieldBits(steps[i], fields);
        for (std::size_t f = 0; f < fields; ++f) {
            // XOR against the same field of the step before. A move held steady gives a delta of
            // zero, and runs of zero bytes are what deflate shrinks best.
            const std::uint32_t delta = bits[f] ^ previous[f];
            for (std::size_t b = 0; b < 4; ++b) {
                // Byte b of field f for all n steps sits together in one plane. With fields 2 and
                // n 4, step 1's move y byte 2 goes to (1*4+2)*4+1 = 25.
                out[(f * 4 + b) * n + i] = static_cast<std::uint8_t>(delta >> (8 * b));
            }
        }
        // The dash plane follows all field planes. In that example it starts at 2*4*4 = 32, so the
        // block is 36 bytes, which is 4 steps times 9 bytes.
        out[fields * 4 * n + i] = steps[i].dashHeld ? 1 : 0;
        previous = bits;
    }
}

// Written so that NaN and infinity fail as well as zero, negative and overlong lengths.
bool isStepLength(float dt) { return std::isfinite(dt) && dt > 0.0f && dt <= kMaxStepSeconds; }

// False when a step is one the game never takes; a file holding one is damaged, whatever its checksums say.
bool unpackBlock(const std::uint8_t* in, std::size_t n, std::size_t fields, float stepSeconds, bool check,
                 FieldBits& previous, ReplayStep* out) {
    for (std::size_t i = 0; i < n; ++i) {
        FieldBits bits{};
        for (std::size_t f = 0; f < fields; ++f) {
            std::uint32_t delta = 0;
            for (std::size_t b = 0; b < 4; ++b) {
                delta |= static_cast<std::uint32_t>(in[(f * 4 + b) * n + i]) << (8 * b);
            }
            // XOR with the previous bit pattern undoes packBlock's delta. `previous` must begin
            // zeroed, just as the compressor's chain does.
            bits[f] = delta ^ previous[f];
        }
        previous = bits;
        const std::uint8_t dash = in[fields * 4 * n + i];
        ReplayStep& step = out[i];
        // Version 1's move starts at field 1, after dt. Version 2's starts at field 0.
        const std::size_t moveField = fields - 2;
        // Version 2 has no per-step length, so every step takes the header's one step length.
        step.dt = fields == 3 ? std::bit_cast<float>(bits[0]) : stepSeconds;
        step.move = {std::bit_cast<float>(bits[moveField]), std::bit_cast<float>(bits[moveField + 1])};
        step.dashHeld = dash == 1;
        // The step is already written to `out` when it is refused. The caller must drop the whole
        // block on false.
        if (check && (dash > 1 || !isStepLength(step.dt) || !std::isfinite(step.move.x) ||
                      !std::isfinite(step.move.y))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// State kept between next calls: the zlib stream, how many of `count` steps have been handed out,
// and the XOR chain.
struct StepInflater::Impl {
    z_stream stream{};
    bool streamReady = false;
    std::uint32_t count = 0;
    std::uint32_t done = 0;
    std::size_t fields = 2;
    float stepSeconds = 0.0f;
    bool check = true;
    bool ended = false;
    FieldBits previous{};
    std::array<std::uint8_t, kMaxBlockBytes> planes{};
};

StepInflater::StepInflater(std::span<const std::uint8_t> payload, std::uint32_t count, std::uint32_t formatVersion,
                           float stepSeconds, bool refuseStepsTheGameNeverTakes)
    : impl(std::make_unique<Impl>()) {
    impl->check = refuseStepsTheGameNeverTakes;
    impl->count = count;
    impl->fields = fieldCount(formatVersion);
    impl->stepSeconds = stepSeconds;
    // A failed init is only remembered here. Every later next call reports it, and the destructor
    // skips inflateEnd.
    impl->streamReady = inflateInit(&impl->stream) == Z_OK;
    // zlib's input pointer is non-const, but inflate only reads the input.
    impl->stream.next_in = const_cast<Bytef*>(payload.data());
    impl->stream.avail_in = static_cast<uInt>(payload.size());
}

StepInflater::~StepInflater() {
    if (impl->streamReady) {
        inflateEnd(&impl->stream);
    }
}

long StepInflater::next(std::span<ReplayStep, kReplayBlockSteps> out, std::string& error) {
    Impl& s = *impl;
    if (!s.streamReady) {
        error = "zlib could not start";
        return -1;
    }
    if (s.ended) {
        return 0;
    }
    if (s.done >= s.count) {
        // The stream must end exactly after the last step and use every payload byte.
        std::uint8_t extra = 0;
        // A one-byte output room: if inflate writes into it, the stream holds more data than
        // `count` steps.
        s.stream.next_out = &extra;
        s.stream.avail_out = 1;
        const int result = inflate(&s.stream, Z_FINISH);
        if (result != Z_STREAM_END || s.stream.avail_out != 1 || s.stream.avail_in != 0) {
            error = "its steps do not end where the header says";
            return -1;
        }
        // Later calls keep returning 0 without touching zlib again.
        s.ended = true;
        return 0;
    }
    // The last block may be short. With a block size of 64 and a count of 150, next yields 64, 64,
    // 22 and then 0.
    const std::size_t n = std::min<std::size_t>(kReplayBlockSteps, s.count - s.done);
    const std::size_t bytes = n * (s.fields * 4 + 1);
    s.stream.next_out = s.planes.data();
    s.stream.avail_out = static_cast<uInt>(bytes);
    // Every inflate call either makes progress or fails, so this loop ends with the input.
    while (s.stream.avail_out > 0) {
        const int result = inflate(&s.stream, Z_NO_FLUSH);
        // Z_BUF_ERROR here means the input ran out before the block was filled. A stream end with
        // room still left means the stream holds fewer steps than `count`.
        if (result == Z_BUF_ERROR || (result == Z_STREAM_END && s.stream.avail_out > 0)) {
            error = "its steps end early";
            return -1;
        }
        if (result != Z_OK && result != Z_STREAM_END) {
            error = "its steps do not inflate";
            return -1;
        }
    }
    // Steps are checked block by block, so a bad step is refused before any later data is
    // inflated.
    if (!unpackBlock(s.planes.data(), n, s.fields, s.stepSeconds, s.check, s.previous, out.data())) {
        error = "it holds steps the game never takes";
        return -1;
    }
    // Counted only after the block unpacked, so a failed block never advances `done`.
    s.done += static_cast<std::uint32_t>(n);
    return static_cast<long>(n);
}

bool decompressSteps(std::span<const std::uint8_t> payload, std::uint32_t count, std::uint32_t formatVersion,
                     float stepSeconds, std::vector<ReplayStep>& steps, std::string& error) {
    steps.clear();
    // Refused before inflating, so an oversized header count costs nothing.
    if (count > kMaxReplaySteps) {
        error = "it holds more steps than any battle can";
        return false;
    }
    StepInflater inflater(payload, count, formatVersion, stepSeconds);
    std::array<ReplayStep, kReplayBlockSteps> block{};
    for (;;) {
        const long n = inflater.next(block, error);
        if (n < 0) {
            steps.clear();
            // No partial steps are left behind, and their memory is released too.
            steps.shrink_to_fit();
            return false;
        }
        if (n == 0) {
            return true;
        }
        // The vector grows only by steps that really inflated.
        steps.insert(steps.end(), block.begin(), block.begin() + n);
    }
}

// The pending block, the planes scratch buffer, and the payload with its filled length. `payload`
// grows by doubling and never shrinks, so it is reused across battles.
struct StepCompressor::Impl {
    z_stream stream{};
    bool streamReady = false;
    std::array<ReplayStep, kReplayBlockSteps> block{};
    std::size_t blockFill = 0;
    std::array<std::uint8_t, kMaxBlockBytes> planes{};
    FieldBits previous{};
    std::uint32_t count = 0;
    std::vector<std::uint8_t> payload;
    std::size_t payloadFill = 0;
    std::uint32_t version = kReplayFormatVersion;
    float stepSeconds = kReplayDefaultStepSeconds;
    // Once a step's length differs from the first, the lengths from that step on; the battle is then kept
    // in version 1 when it finishes.
    bool uniform = true;
    // Index of the first step whose length differs from the first step's length.
    std::uint32_t firstOther = 0;
    // Every length from firstOther on, including any that match the first again, so entry k
    // belongs to step firstOther + k.
    std::vector<float> otherLengths;

    // Zeroing `previous` matches the zero start of StepInflater's chain; without it a second
    // battle would not inflate.
    void restartStream() {
        if (streamReady) {
            deflateReset(&stream);
        }
        blockFill = 0;
        previous = {};
        payloadFill = 0;
    }

    // Deflates the planes of the pending block; with Z_FINISH also ends the stream.
    void deflateBlock(int flush) {
        if (!streamReady) {
            // The payload then stays empty, and finish returns an empty span.
            blockFill = 0;  // nothing can be kept; the block is only emptied so that add stays in bounds
            return;
        }
        // The chain continues from the last block's final step, the same way unpackBlock carries
        // it.
        packBlock(std::span(block.data(), blockFill), fieldCount(version), previous, planes.data());
        stream.next_in = planes.data();
        stream.avail_in = static_cast<uInt>(blockFill * stepBytes(version));
        blockFill = 0;
        while (true) {
            if (payloadFill == payload.size()) {
                // Doubles the buffer when it is full, so deflate always has room and the loop
                // cannot stall on a full buffer.
                payload.resize(payload.size() * 2);
            }
            stream.next_out = payload.data() + payloadFill;
            stream.avail_out = static_cast<uInt>(payload.size() - payloadFill);
            const int result = deflate(&stream, flush);
            payloadFill = payload.size() - stream.avail_out;
            // With Z_FINISH, the loop stops only at the stream end. With Z_NO_FLUSH, it stops once
            // all input is taken and deflate stopped short of filling the room, so nothing more is
            // waiting.
            if (result == Z_STREAM_END || (flush == Z_NO_FLUSH && stream.avail_in == 0 && stream.avail_out > 0)) {
                return;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                return;
            }
        }
    }

    void push(const ReplayStep& step) {
        // Only a full block is deflated here. finish flushes the partial remainder.
        block[blockFill++] = step;
        if (blockFill == kReplayBlockSteps) {
            deflateBlock(Z_NO_FLUSH);
        }
    }

    // The battle turned out to have steps of several lengths: its steps so far are inflated again and the
    // whole battle is kept in version 1. Only experiments and tests get here; the game's steps are all alike.
    void rewriteAsVersion1() {
        // Closes the current stream, so its payload can be inflated as a complete version 2
        // stream.
        deflateBlock(Z_FINISH);
        std::vector<ReplayStep> steps;
        steps.reserve(count);
        {
            // Read as version 2 with the first length, so every step comes back with that length.
            // Validation is off because these are the compressor's own steps.
            StepInflater inflater(std::span(payload.data(), payloadFill), count, 2, stepSeconds, false);
            std::array<ReplayStep, kReplayBlockSteps> out{};
            std::string ignored;
            for (long n; (n = inflater.next(out, ignored)) > 0;) {
                steps.insert(steps.end(), out.begin(), out.begin() + n);
            }
        }
        // For example, lengths 1/60, 1/60, 1/30, 1/60 give firstOther 2 and otherLengths {1/30,
        // 1/60}. Steps 2 and 3 get those lengths back.
        for (std::size_t i = firstOther; i < steps.size(); ++i) {
            steps[i].dt = otherLengths[i - firstOther];
        }
        version = 1;
        // The stream and chain restart from zero. `count` is kept, since the same steps are pushed
        // again.
        restartStream();
        for (const ReplayStep& step : steps) {
            push(step);
        }
    }
};

StepCompressor::StepCompressor() : impl(std::make_unique<Impl>()) {
    impl->streamReady = deflateInit(&impl->stream, Z_BEST_COMPRESSION) == Z_OK;
    // Sized in advance so a normal battle never reallocates while it is played.
    impl->payload.resize(kReservedPayloadBytes);
}

StepCompressor::~StepCompressor() {
    if (impl->streamReady) {
        deflateEnd(&impl->stream);
    }
}

void StepCompressor::reset() {
    impl->restartStream();
    impl->count = 0;
    impl->version = kReplayFormatVersion;
    impl->stepSeconds = kReplayDefaultStepSeconds;
    impl->uniform = true;
    impl->firstOther = 0;
    impl->otherLengths.clear();
}

bool StepCompressor::add(const ReplayStep& step) {
    Impl& s = *impl;
    // At the limit the step is dropped and nothing changes.
    if (s.count >= kMaxReplaySteps) {
        return false;
    }
    if (s.count == 0) {
        s.stepSeconds = step.dt;
    } else if (s.uniform && std::bit_cast<std::uint32_t>(step.dt) != std::bit_cast<std::uint32_t>(s.stepSeconds)) {
        s.uniform = false;
        s.firstOther = s.count;
    }
    if (!s.uniform) {
        s.otherLengths.push_back(step.dt);
    }
    s.push(step);
    s.count += 1;
    return true;
}

std::uint32_t StepCompressor::count() const { return impl->count; }

std::span<const std::uint8_t> StepCompressor::finish() {
    // The version check keeps a second finish from rewriting again.
    if (!impl->uniform && impl->version != 1) {
        impl->rewriteAsVersion1();
    }
    impl->deflateBlock(Z_FINISH);
    // An empty span when zlib never started.
    return std::span(impl->payload.data(), impl->streamReady ? impl->payloadFill : 0);
}

std::uint32_t StepCompressor::formatVersion() const { return impl->version; }

// 0 signals that lengths are stored per step in version 1.
float StepCompressor::stepSeconds() const { return impl->version == 1 ? 0.0f : impl->stepSeconds; }

std::size_t StepCompressor::heldBytes() const {
    // Capacity rather than fill, since the reserved buffers stay allocated.
    return impl->payload.capacity() + impl->otherLengths.capacity() * sizeof(float) + sizeof(Impl);
}

}  // namespace brimvale
