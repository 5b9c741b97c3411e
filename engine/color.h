#pragma once

#include <cstdint>

namespace engine {

// Straight (not premultiplied) RGBA, laid out like SDL's colour record: packed as a 32-bit value, red sits
// in the lowest byte and alpha in the highest.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static constexpr Color rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255) {
        return Color{red, green, blue, alpha};
    }
    static constexpr Color fromPacked(std::uint32_t value) {
        return Color{static_cast<std::uint8_t>(value & 0xffu), static_cast<std::uint8_t>((value >> 8) & 0xffu),
                     static_cast<std::uint8_t>((value >> 16) & 0xffu), static_cast<std::uint8_t>(value >> 24)};
    }
    constexpr std::uint32_t packed() const {
        return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) | (std::uint32_t{a} << 24);
    }
    friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kTransparent{0, 0, 0, 0};
} // namespace colors

} // namespace engine
