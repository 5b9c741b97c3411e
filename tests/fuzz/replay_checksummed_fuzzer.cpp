#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "battle/replay/replay_format.h"
#include "tests/fuzz/replay_fuzz_input.h"

// Any bytes as a replay file whose checksums are right, so the header's values and the payload's inflating
// are reached: a file damaged by hand, not by chance.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file = brimvale::fuzz::withChecksumsMadeRight(std::span(data, size));
    std::string error;
    const auto replay = brimvale::decodeReplay(file, error);
    brimvale::fuzz::checkDecoded(replay, error);
    return 0;
}
