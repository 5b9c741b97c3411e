#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "battle/replay/replay_format.h"
#include "tests/fuzz/replay_fuzz_input.h"

// Any bytes as the inflated steps of a replay with a sound header and a valid zlib stream, so the decoding of
// the steps themselves is what gets fuzzed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file = brimvale::fuzz::replayAroundSteps(std::span(data, size));
    std::string error;
    const auto replay = brimvale::decodeReplay(file, error);
    brimvale::fuzz::checkDecoded(replay, error);
    return 0;
}
