/*
 * Cuts frames from a five-column sheet using plain arithmetic. The facing picks the column and the
 * mirroring, the row is clamped to the rows the sheet holds, and the frame side sets both
 * rectangles.
 */
#include "battle/view/sprite_frame.h"

#include <array>
#include <cmath>

namespace brimvale {

std::int32_t spriteColumn(std::uint32_t direction) {
    static constexpr std::array<std::int32_t, 8> kColumns = {0, 1, 2, 3, 4, 3, 2, 1};
    // direction % 8 wraps any facing; 6 gives column 2, drawn mirrored.
    return kColumns[direction % 8u];
}

bool spriteMirrored(std::uint32_t direction) { return direction % 8u > 4u; }

std::int32_t clampSpriteRow(std::int32_t row, std::int32_t rows) {
    if (row < 0 || rows <= 0) {
        return 0;
    }
    return row >= rows ? rows - 1 : row;
}

std::uint8_t floorByte(float value) {
    const float whole = std::floor(value);
    if (!std::isfinite(whole)) {
        return 0;
    }
    // Masking the 64-bit integer wraps instead of saturating: 300 gives 44 and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(whole) & 0xff);
}

std::uint8_t alphaByte(float alpha) { return floorByte(255.0f * alpha); }

SpriteFrame spriteFrame(int textureWidth, int textureHeight, Vec2 screen, std::uint32_t direction, std::int32_t row,
                        bool pixelArt, float scale, float squash) {
    SpriteFrame frame;
    const float side = static_cast<float>(textureWidth) / 5.0f;
    const int wholeSide = static_cast<int>(side);
    // A sheet narrower than 5 pixels has no whole side, so rows is 0 and every row clamps to 0.
    const std::int32_t rows = wholeSide > 0 ? textureHeight / wholeSide : 0;
    frame.column = spriteColumn(direction);
    frame.mirrored = spriteMirrored(direction);
    frame.row = clampSpriteRow(row, rows);
    frame.source = engine::Rect{static_cast<float>(frame.column) * side, static_cast<float>(frame.row) * side, side, side};
    const float size = side / (pixelArt ? 1.0f : 2.0f) * scale;
    const float keep = 1.0f - squash;
    // For a 320-wide upscaled sheet at scale 1, the side is 64 and size is 32. The frame is 64 x
    // 64 from x - 32 with its top at y - 48, and squash 0.5 makes it 32 high from y - 24.
    frame.destination = engine::Rect{screen.x - size, screen.y - 1.5f * size * keep, 2.0f * size, 2.0f * size * keep};
    return frame;
}

}  // namespace brimvale
