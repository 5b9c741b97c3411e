#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "battle/replay/replay_format.h"
#include "tests/fuzz/replay_fuzz_input.h"

// Any bytes as a replay file: the reader refuses what is not a whole, undamaged replay, and nothing else.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto replay = brimvale::decodeReplay(std::span(data, size), error);
    brimvale::fuzz::checkDecoded(replay, error);
    return 0;
}
