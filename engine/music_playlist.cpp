#include "engine/music_playlist.h"

#include <utility>

namespace engine {

void MusicPlaylistOrder::reshuffle(std::size_t count, std::optional<std::uint64_t> justPlayed, std::mt19937& random) {
    order_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        order_[i] = i;
    }
    // Fisher-Yates with an explicit draw per step, so the order depends only on the generator's outputs.
    for (std::size_t i = count; i > 1; --i) {
        std::uniform_int_distribution<std::size_t> pick(0, i - 1);
        std::swap(order_[i - 1], order_[pick(random)]);
    }
    if (justPlayed && count >= 2 && order_[0] == *justPlayed) {
        std::swap(order_[0], order_[1]);
    }
    position_ = 0;
}

} // namespace engine
