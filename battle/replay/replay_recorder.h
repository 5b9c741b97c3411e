#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/replay/replay_format.h"
#include "battle/replay/step_compressor.h"

namespace brimvale {

// A finished recording: its header and the complete file.
struct RecordedReplay {
    ReplayHeader header;
    std::vector<std::uint8_t> bytes;
};

// Sits beside the one call of Battle::step and keeps exactly what it was given. Steps are compressed as they
// come (a block at a time), so recording costs a few stores a frame and a 600-s battle holds a few hundred
// kilobytes; the buffers are made once and reused by every battle.
class ReplayRecorder {
public:
    // After the battle's reset: what it was reset with and the tables it runs on. Drops any recording in
    // progress.
    void begin(const Battle& battle, std::int32_t mapChoice);
    // One step, as given to Battle::step. Ignored when not recording.
    void record(float dt, Vec2 move, bool dashHeld);
    bool recording() const { return active; }
    // The battle being recorded is that day's daily battle (its seed and map must be the day's).
    void markDaily(const CalendarDate& day) {
        if (active) {
            header.daily = day;
        }
    }
    // Ends the recording with the battle's result and final digest. Empty when nothing was being recorded or
    // the battle outgrew kMaxReplaySteps.
    std::optional<RecordedReplay> finish(const Battle& battle);
    // Memory the recording holds now.
    std::size_t heldBytes() const { return steps.heldBytes(); }

private:
    StepCompressor steps;
    ReplayHeader header;
    bool active = false;
    bool overflowed = false;
};

}  // namespace brimvale
