#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/replay/replay_format.h"

namespace brimvale {

// Turns steps into the replay payload as they come, a block at a time, so a long battle never holds more than
// its compressed steps and one block: the deflate state is made once and reused by every battle.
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
    // Bytes held now, compressed output and buffers together (the deflate state excluded).
    std::size_t heldBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Inflates exactly `count` steps from `payload`; false with `error` when the stream is damaged, ends early or
// holds more than that.
bool decompressSteps(std::span<const std::uint8_t> payload, std::uint32_t count, std::vector<ReplayStep>& steps,
                     std::string& error);

}  // namespace brimvale
