/*
 * Draws the hero's rank badge at a fixed spot in the hero panel: a dark framed square, the
 * portrait if there is one, then decorations in the rank's metal colour that accumulate rank by
 * rank, each rank keeping everything drawn for the ranks below it.
 */
#include "battle/view/hud_layout.h"
#include "battle/view/hud_parts.h"

namespace brimvale::hud {

namespace {

void line(engine::Graphics& graphics, float x0, float y0, float x1, float y1, engine::Color color) {
    graphics.drawLine(engine::Vec2{x0, y0}, engine::Vec2{x1, y1}, color);
}

}  // namespace

// The portrait in a metal frame that gains rivets, feet, a gem, side marks, a chevron and a crown rank by rank.
void drawRankBadge(engine::Graphics& graphics, const engine::Texture* portrait, std::int32_t rank) {
    const engine::Color metal = rankMetal(rank);
    const engine::Color dark = rankDark(rank);
    graphics.fillRect(engine::Rect{15, 18, 42, 35}, engine::Color{8, 12, 17, 255});
    graphics.fillRect(engine::Rect{16, 19, 40, 33}, dark);
    graphics.fillRect(engine::Rect{16, 19, 40, 2}, metal);
    graphics.fillRect(engine::Rect{16, 19, 2, 33}, metal);
    // Without a portrait the frame is still drawn; with one, its top-left 46 by 38 texels are
    // scaled into a 32 by 25 box.
    if (portrait != nullptr) {
        graphics.drawTexture(*portrait, engine::Rect{0, 0, 46, 38}, engine::Rect{20, 23, 32, 25});
    }
    // Rank 0 or below draws only plain dashes along the top and bottom edges and none of the rank
    // decorations.
    if (rank <= 0) {
        for (int k = 0; k < 4; ++k) {
            const auto x = static_cast<float>(21 + 8 * k);
            line(graphics, x, 20, x + 3, 21, dark);
            line(graphics, x, 50, x + 4, 50, metal);
        }
        return;
    }
    // Rank 1 has rivets of radius 1; from rank 2 they have radius 2.
    const float rivet = rank == 1 ? 1.0f : 2.0f;
    for (const engine::Vec2 at : {engine::Vec2{18, 21}, engine::Vec2{18, 49}, engine::Vec2{53, 21},
                                  engine::Vec2{53, 49}}) {
        graphics.fillCircle(at, rivet, metal);
    }
    if (rank >= 2) {
        graphics.fillRect(engine::Rect{16, 50, 7, 2}, metal);
        graphics.fillRect(engine::Rect{50, 50, 7, 2}, metal);
    }
    if (rank >= 3) {
        graphics.fillCircle(engine::Vec2{36, 19}, 4.0f, dark);
        graphics.fillCircle(engine::Vec2{36, 19}, 3.0f, metal);
        graphics.fillCircle(engine::Vec2{36, 19}, 1.5f, rankGem(rank));
    }
    if (rank >= 4) {
        // The pairs of side marks number rank − 2, each 4 pixels lower: rank 4 draws 2 pairs and
        // rank 7 draws 5.
        for (int k = 0; k <= rank - 3; ++k) {
            const auto y = static_cast<float>(4 * k);
            line(graphics, 16, 31 + y, 12, 26 + y, metal);
            line(graphics, 56, 31 + y, 60, 26 + y, metal);
        }
    }
    if (rank >= 5) {
        line(graphics, 28, 52, 36, 56, metal);
        line(graphics, 36, 56, 44, 52, metal);
    }
    if (rank >= 6) {
        for (const float x : {30.0f, 36.0f, 42.0f}) {
            // The middle spike of the crown rises higher, to y 11 against 13 for the outer two.
            const float tip = x == 36.0f ? 11.0f : 13.0f;
            line(graphics, x - 3, 17, x, tip, metal);
            line(graphics, x, tip, x + 3, 17, metal);
        }
    }
    if (rank >= 7) {
        // From rank 7, cream lines along the top and right insides and a cream dot above the crown
        // are added.
        line(graphics, 19, 22, 52, 22, kCream);
        line(graphics, 53, 22, 53, 48, kCream);
        graphics.fillCircle(engine::Vec2{36, 10}, 1.5f, kCream);
    }
}

}  // namespace brimvale::hud
