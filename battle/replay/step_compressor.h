#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/replay/replay_format.h"

namespace brimvale {

// Turns steps into the replay payload as they come, a block at a time, so a long battle never holds more than
// its compressed steps and one block: the deflate state is made once and reused by every battle.
//
// Steps of one length (every battle the game plays) are kept in the format of version 2, one entry a step and
// the length once in the header; a battle whose steps differ in length is kept in version 1, a length a step.
class StepCompressor {
public:
    StepCompressor();
    ~StepCompressor();
    StepCompressor(const StepCompressor&) = delete;
    StepCompressor& operator=(const StepCompressor&) = delete;

    // Forgets every step, for a new battle.
    void reset();
    // False once kMaxReplaySteps steps are held; the step is then dropped.
    bool add(const ReplayStep& step);
    std::uint32_t count() const;
    // Compresses what is left and returns the whole payload; `add` must not follow before `reset`.
    std::span<const std::uint8_t> finish();
    // The format and step length of what `finish` returned.
    std::uint32_t formatVersion() const;
    float stepSeconds() const;
    // Bytes held now, compressed output and buffers together (the deflate state excluded).
    std::size_t heldBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Inflates the steps of a payload a block at a time, so that a battle can be played from a replay without
// ever holding its steps, and a damaged stream is refused at the block where the damage is.
class StepInflater {
public:
    // `stepSeconds` is the header's step length for version 2 and unused for version 1. Only the compressor,
    // inflating its own steps again, has no need to refuse steps the game never takes.
    StepInflater(std::span<const std::uint8_t> payload, std::uint32_t count, std::uint32_t formatVersion,
                 float stepSeconds, bool refuseStepsTheGameNeverTakes = true);
    ~StepInflater();
    StepInflater(const StepInflater&) = delete;
    StepInflater& operator=(const StepInflater&) = delete;

    // The next block of up to kReplayBlockSteps steps, written to the front of `out`; their number, 0 after the
    // last block. After the last block the stream must end exactly there. -1 with `error` on any damage.
    long next(std::span<ReplayStep, kReplayBlockSteps> out, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Inflates exactly `count` steps from `payload`; false with `error` when the stream is damaged, ends early or
// holds more than that. Memory grows with what really inflates, whatever `count` claims.
bool decompressSteps(std::span<const std::uint8_t> payload, std::uint32_t count, std::uint32_t formatVersion,
                     float stepSeconds, std::vector<ReplayStep>& steps, std::string& error);

}  // namespace brimvale
