#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {

// The shuffled play order over a music playlist. A new cycle never starts with the track that just played
// (when there are at least two tracks).
class MusicPlaylistOrder {
public:
    // The order becomes 0..count-1 shuffled uniformly; position back to the start.
    void reshuffle(std::size_t count, std::optional<std::uint64_t> justPlayed, std::mt19937& random);
    bool atEnd() const { return position_ >= order_.size(); }
    // The next playlist index of the order; call only when not atEnd().
    std::uint64_t take() { return order_[position_++]; }
    const std::vector<std::uint64_t>& order() const { return order_; }
    std::size_t position() const { return position_; }

private:
    std::vector<std::uint64_t> order_;
    std::size_t position_ = 0;
};

} // namespace engine
