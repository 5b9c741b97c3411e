#pragma once

namespace engine {

// Points and rectangles of the 960 x 540 logical screen. The engine keeps its own point type so that it never
// depends on the product's battlefield vector; the two convert member by member.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// An image's size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

inline constexpr int kLogicalWidth = 960;
inline constexpr int kLogicalHeight = 540;

} // namespace engine
