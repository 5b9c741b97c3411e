/*
 * Paints every building kind as one front-on sprite into a strip of square frames, for summer or
 * winter. writeBuildings translates and clips to frame k at x = k × kBuildingFrame, and
 * drawBuilding picks a drawer by kind. Each drawer works in frame-local pixels around the shared
 * ground line and centre, calling the helpers in painter's order: ground shadow, wall face, doors
 * and windows, roof, then chimneys, banners and props, each later call covering the earlier ones.
 * The season's Materials, chosen once, supply every colour and switch on the winter extras.
 */
#include "tools/assetgen/world/world_art.h"

#include "tools/assetgen/common/color.h"
#include "tools/assetgen/common/random.h"
#include "tools/assetgen/common/shapes.h"
#include "tools/assetgen/common/sprite_pair.h"

#include <cmath>
#include <numbers>
#include <string>

namespace assetgen::world {

namespace {

constexpr double kPi = std::numbers::pi;
// The footprint's bottom edge sits 20 pixels above the frame's bottom, centred horizontally, as the scene
// places building frames.
constexpr double kGroundLine = 140.0;
// Both constants are frame-local pixels, and every drawer places its footprint from them.
constexpr double kCentre = 80.0;

struct Materials {
    Rgba wall;
    Rgba timber;
    Rgba stone;
    Rgba roof;
    Rgba thatch;
    Rgba snow;
    // snow is read only in branches guarded by winter, so the summer entry's snow colour is never
    // drawn.
    bool winter;
};

Materials materials(bool winter) {
    if (winter) {
        return {rgb(176, 160, 134), rgb(74, 54, 40), rgb(138, 140, 146), rgb(88, 70, 86), rgb(150, 128, 90),
            rgb(236, 242, 250), true};
    }
    return {rgb(214, 194, 150), rgb(104, 70, 44), rgb(150, 146, 136), rgb(170, 74, 52), rgb(196, 160, 84),
        rgb(0, 0, 0, 0), false};
}

void rect(cairo_t* cr, double x, double y, double w, double h, Rgba color) {
    cairo_rectangle(cr, x, y, w, h);
    setSource(cr, color);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba color) {
    setSource(cr, color);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// The shadow falls to the lower right. It starts 4 in from x0 and reaches 14 past x1, its right
// edge slants from top + 14 up to top, and it ends 2 below the ground line.
void groundShadow(cairo_t* cr, double x0, double x1, double top, double bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 4, bottom + 2);
    cairo_line_to(cr, x1 + 14, bottom + 2);
    cairo_line_to(cr, x1 + 14, top + 14);
    cairo_line_to(cr, x1, top);
    cairo_line_to(cr, x0 + 4, top);
    cairo_close_path(cr);
    setSource(cr, rgb(10, 16, 8, 0.35));
    cairo_fill(cr);
}

// A wall face from x0 to x1 standing on the ground line, `height` tall.
void wallFace(cairo_t* cr, double x0, double x1, double height, const Materials& m, bool stone, bool timbered) {
    const double top = kGroundLine - height;
    rect(cr, x0, top, x1 - x0, height, stone ? m.stone : m.wall);
    if (stone) {
        setSource(cr, darken(m.stone, 0.3));
        cairo_set_line_width(cr, 0.6);
        // Stone coursing puts a line every 5 pixels and vertical joints every 8 pixels, each
        // rising 5 to the course above and offset by 4 on alternate courses. With height 34, top
        // is 106: the course at 111 (111 / 5 = 22, even) gets no shift, while 116 (23, odd) is
        // shifted by 4.
        for (double y = top + 5; y < kGroundLine; y += 5) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
            const double shift = (static_cast<int>(y) / 5 % 2) * 4.0;
            for (double x = x0 + shift; x < x1; x += 8) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y - 5);
            }
        }
        // All mortar lines are collected into one path and stroked once.
        cairo_stroke(cr);
    }
    if (timbered) {
        // Posts are spaced evenly with at least two gaps. A 60-pixel wall gives round(3.75) = 4
        // gaps of 15, and the extra 0.1 lets floating-point steps still reach the post at x1.
        for (double x = x0; x <= x1 + 0.1; x += (x1 - x0) / std::max(2.0, std::round((x1 - x0) / 16))) {
            rect(cr, x - 1.2, top, 2.4, height, m.timber);
        }
        rect(cr, x0, top, x1 - x0, 2.2, m.timber);
        strokeLine(cr, x0 + 2, top + height * 0.5, x1 - 2, top + height * 0.5, 1.6, m.timber);
    }
    // Every wall, stone or not, gets a 3-pixel dark plinth along the ground.
    rect(cr, x0, kGroundLine - 3, x1 - x0, 3, darken(m.stone, 0.2));
    // Shade towards the ground and on the right-hand corner.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, kGroundLine);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.25);
    cairo_rectangle(cr, x0, top, x1 - x0, height);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void door(cairo_t* cr, double x, double width, double height, const Materials& m) {
    const double top = kGroundLine - height;
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, kGroundLine);
    cairo_line_to(cr, x - width / 2, top + width / 2);
    // From pi to 2 pi the arc runs over the top in Cairo's y-down space. So the straight sides
    // stop width/2 below top and the arch reaches exactly top.
    cairo_arc(cr, x, top + width / 2, width / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + width / 2, kGroundLine);
    cairo_close_path(cr);
    setSource(cr, darken(m.timber, 0.35));
    // The same path is filled and then outlined, so fill_preserve must come before the stroke.
    cairo_fill_preserve(cr);
    setSource(cr, darken(m.timber, 0.6));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    strokeLine(cr, x, top + 2, x, kGroundLine, 0.6, darken(m.timber, 0.6));
    // The knob sits a quarter width right of centre, 60% of the way down.
    ellipsePath(cr, x + width * 0.25, top + height * 0.6, 0.8, 0.8);
    setSource(cr, rgb(210, 180, 90));
    cairo_fill(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h, const Materials& m) {
    rect(cr, x - w / 2 - 1, y - 1, w + 2, h + 2, m.timber);
    // Winter glass is a warm yellow, summer glass a dark grey.
    rect(cr, x - w / 2, y, w, h, m.winter ? rgb(250, 206, 110) : rgb(46, 54, 64));
    strokeLine(cr, x, y, x, y + h, 0.7, m.timber);
    strokeLine(cr, x - w / 2, y + h / 2, x + w / 2, y + h / 2, 0.7, m.timber);
}

// A gabled roof over the footprint from x0 to x1, whose eaves stand `wallHeight` above the ground and whose
// ridge runs left to right; `depth` is the footprint's depth in pixels.
void gableRoof(cairo_t* cr, double x0, double x1, double wallHeight, double depth, Rgba roof, const Materials& m,
    bool thatched) {
    // front is the eave line, 2 below the wall top so the roof overlaps it. back is the far eave,
    // raised by 0.8 of the depth, and the ridge sits 38% of the way from back to front. For the
    // cottage (wall 22, depth 60) that gives front 120, back 70 and ridge 89.
    const double front = kGroundLine - wallHeight + 2;
    const double back = kGroundLine - wallHeight - depth * 0.8;
    const double ridge = back + (front - back) * 0.38;
    const double over = 5.0;
    // Back slope (in shade), then the front slope facing the viewer.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - over, ridge);
    // The back slope tapers 3 inward at the far eave and the front slope flares 2 outward at the
    // near eave. Both overhang the walls by 5.
    cairo_line_to(cr, x0 - over + 3, back);
    cairo_line_to(cr, x1 + over - 3, back);
    cairo_line_to(cr, x1 + over, ridge);
    cairo_close_path(cr);
    setSource(cr, darken(roof, 0.3));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - over, ridge);
    cairo_line_to(cr, x1 + over, ridge);
    cairo_line_to(cr, x1 + over + 2, front);
    cairo_line_to(cr, x0 - over - 2, front);
    cairo_close_path(cr);
    setSource(cr, roof);
    cairo_fill(cr);
    // Courses of tiles or straw.
    setSource(cr, darken(roof, 0.22));
    cairo_set_line_width(cr, thatched ? 0.8 : 0.7);
    // Courses run every 3 pixels on thatch and every 4.5 on tiles. Tiles also get 4.5-long
    // vertical joints every 5 pixels across and every 9 down, all stroked together below.
    for (double y = ridge + 4; y < front - 1; y += thatched ? 3.0 : 4.5) {
        cairo_move_to(cr, x0 - over - 1, y);
        cairo_line_to(cr, x1 + over + 1, y);
    }
    if (!thatched) {
        for (double x = x0 - over + 3; x < x1 + over; x += 5) {
            for (double y = ridge + 4; y < front - 1; y += 9) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 4.5);
            }
        }
    }
    cairo_stroke(cr);
    strokeLine(cr, x0 - over - 2, front, x1 + over + 2, front, 1.4, darken(roof, 0.45));
    // The ridge cap is drawn last, over the courses, in a lighter shade.
    strokeLine(cr, x0 - over, ridge, x1 + over, ridge, 2.0, lighten(roof, 0.15));
    if (m.winter) {
        // Snow lies thick on both slopes, thinning towards the eaves, with icicles below.
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - over + 1, ridge + 0.5);
        cairo_line_to(cr, x0 - over + 3, back + 1);
        cairo_line_to(cr, x1 + over - 3, back + 1);
        cairo_line_to(cr, x1 + over - 1, ridge + 0.5);
        // The snow's lower edge is traced right to left in 6-pixel steps, 55% ± 15% of the way
        // from ridge to eave. sin(x × 0.7) depends only on x, so the same wall always gets the
        // same outline.
        for (double x = x1 + over - 1; x > x0 - over; x -= 6) {
            cairo_line_to(cr, x - 3, ridge + (front - ridge) * (0.55 + 0.15 * std::sin(x * 0.7)));
        }
        cairo_close_path(cr);
        setSource(cr, m.snow);
        cairo_fill(cr);
        for (double x = x0 - over + 4; x < x1 + over - 2; x += 7) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 1.2, front);
            cairo_line_to(cr, x + 1.2, front);
            // Icicles hang every 7 pixels, and fmod(x × 1.7, 3) sets each length between 3 and
            // just under 6.
            cairo_line_to(cr, x, front + 3 + std::fmod(x * 1.7, 3.0));
            cairo_close_path(cr);
            setSource(cr, rgb(210, 230, 246));
            cairo_fill(cr);
        }
    }
}

void chimney(cairo_t* cr, double x, double top, const Materials& m, bool smoke) {
    // A 7 × 12 stack with a wider dark cap. For the cottage, top 78 puts the stack across the
    // ridge at 89.
    rect(cr, x - 3.5, top, 7, 12, m.stone);
    rect(cr, x - 4.5, top - 1, 9, 2.5, darken(m.stone, 0.3));
    if (m.winter) {
        rect(cr, x - 4.5, top - 2.5, 9, 2, m.snow);
    }
    if (smoke) {
        for (int i = 0; i < 4; ++i) {
            // Four puffs drift up and to the right, each larger and fainter, with alpha falling
            // from 0.35 to 0.14.
            ellipsePath(cr, x + i * 2.5, top - 5 - i * 5, 3 + i, 2.5 + i * 0.8);
            setSource(cr, rgb(200, 200, 200, 0.35 - i * 0.07));
            cairo_fill(cr);
        }
    }
}

void banner(cairo_t* cr, double x, double top, Rgba cloth) {
    strokeLine(cr, x, top, x, top + 26, 1.4, rgb(70, 50, 34));
    cairo_new_path(cr);
    // The flag has a swallowtail notch at x + 9, between its corners at 3 and 11.
    cairo_move_to(cr, x + 0.7, top + 1);
    cairo_line_to(cr, x + 12, top + 3);
    cairo_line_to(cr, x + 9, top + 7);
    cairo_line_to(cr, x + 12, top + 11);
    cairo_line_to(cr, x + 0.7, top + 12);
    cairo_close_path(cr);
    setSource(cr, cloth);
    cairo_fill(cr);
    ellipsePath(cr, x + 5, top + 6.5, 1.8, 1.8);
    setSource(cr, rgb(236, 210, 120));
    cairo_fill(cr);
}

void drawCottage(cairo_t* cr, const Materials& m) {
    // The cottage is 60 wide, with 22-pixel timbered walls and a thatched roof 60 deep.
    const double x0 = kCentre - 30, x1 = kCentre + 30;
    groundShadow(cr, x0, x1, kGroundLine - 64, kGroundLine);
    wallFace(cr, x0, x1, 22, m, false, true);
    door(cr, kCentre - 10, 9, 15, m);
    window(cr, kCentre + 12, kGroundLine - 16, 8, 7, m);
    gableRoof(cr, x0, x1, 22, 60, m.thatch, m, true);
    chimney(cr, x1 - 12, kGroundLine - 62, m, true);
    // A water barrel and a woodpile at the corner.
    ellipsePath(cr, x1 + 6, kGroundLine - 4, 4, 5);
    setSource(cr, m.timber);
    cairo_fill(cr);
    strokeLine(cr, x1 + 2, kGroundLine - 5, x1 + 10, kGroundLine - 5, 0.8, rgb(60, 60, 60));
}

void drawGreatHall(cairo_t* cr, const Materials& m) {
    // The widest building is 124 across, with stone walls 34 tall and a tiled roof 90 deep (front
    // 108, ridge near 62).
    const double x0 = kCentre - 62, x1 = kCentre + 62;
    groundShadow(cr, x0, x1, kGroundLine - 96, kGroundLine);
    wallFace(cr, x0, x1, 34, m, true, false);
    door(cr, kCentre, 18, 26, m);
    for (double x : {x0 + 16, x0 + 38, x1 - 38, x1 - 16}) {
        window(cr, x, kGroundLine - 26, 9, 12, m);
    }
    gableRoof(cr, x0, x1, 34, 90, m.roof, m, false);
    // The hall's tower over the door, with a banner.
    const double tx0 = kCentre - 14, tx1 = kCentre + 14;
    rect(cr, tx0, kGroundLine - 118, 28, 54, m.stone);
    for (double x = tx0; x < tx1; x += 7) {
        rect(cr, x, kGroundLine - 124, 4.5, 7, m.stone);
    }
    rect(cr, tx0, kGroundLine - 118, 28, 2, darken(m.stone, 0.3));
    window(cr, kCentre, kGroundLine - 106, 6, 10, m);
    // A horizontal gradient lights the tower's left and darkens its right, merlons included.
    cairo_pattern_t* shade = cairo_pattern_create_linear(tx0, 0, tx1, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.25);
    cairo_rectangle(cr, tx0, kGroundLine - 124, 28, 60);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    if (m.winter) {
        rect(cr, tx0 - 1, kGroundLine - 126, 30, 2.5, m.snow);
    }
    // Banner top at 4 puts the flag above the merlons at 16.
    banner(cr, kCentre + 2, kGroundLine - 136, rgb(48, 84, 168));
}

void drawBarracks(cairo_t* cr, const Materials& m) {
    const double x0 = kCentre - 46, x1 = kCentre + 46;
    groundShadow(cr, x0, x1, kGroundLine - 64, kGroundLine);
    wallFace(cr, x0, x1, 26, m, false, true);
    door(cr, kCentre, 12, 19, m);
    // Shields hung along the wall.
    for (double x : {x0 + 14, x0 + 28, x1 - 28, x1 - 14}) {
        ellipsePath(cr, x, kGroundLine - 17, 4.5, 5);
        setSource(cr, rgb(52, 88, 164));
        cairo_fill(cr);
        ellipsePath(cr, x, kGroundLine - 17, 1.5, 1.5);
        setSource(cr, rgb(220, 200, 120));
        cairo_fill(cr);
    }
    gableRoof(cr, x0, x1, 26, 60, m.roof, m, false);
    banner(cr, x1 - 4, kGroundLine - 104, rgb(48, 84, 168));
    // A rack of spears beside the door.
    for (int i = 0; i < 3; ++i) {
        // Each spear leans 1 pixel over its 26-pixel shaft, with a 4-pixel steel head above it.
        strokeLine(cr, x1 + 5 + i * 3, kGroundLine, x1 + 4 + i * 3, kGroundLine - 26, 1.0, rgb(110, 84, 52));
        strokeLine(cr, x1 + 4 + i * 3, kGroundLine - 26, x1 + 4 + i * 3, kGroundLine - 30, 1.4, rgb(190, 190, 196));
    }
}

void drawLumberMill(cairo_t* cr, const Materials& m) {
    // The mill is off-centre, 72 wide. Its shadow runs 20 further right to lie under the log pile.
    const double x0 = kCentre - 46, x1 = kCentre + 26;
    groundShadow(cr, x0, x1 + 20, kGroundLine - 64, kGroundLine);
    wallFace(cr, x0, x1, 24, m, false, true);
    door(cr, x0 + 20, 14, 20, m);
    window(cr, x1 - 14, kGroundLine - 17, 8, 7, m);
    // In summer the roof is lightened timber; in winter it uses the shared roof colour.
    gableRoof(cr, x0, x1, 24, 60, m.winter ? m.roof : lighten(m.timber, 0.15), m, false);
    // Log pile on the right, saw-blade wheel on the wall.
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3 - row; ++i) {
            // Logs stack as a pyramid of 3, 2 and 1, each row shifted 4 right and 7 up. Snow caps
            // the log where row == 2 - i, which is the rightmost log of each row.
            const double lx = x1 + 10 + i * 8 + row * 4;
            const double ly = kGroundLine - 4 - row * 7;
            ellipsePath(cr, lx, ly, 4, 4);
            setSource(cr, m.timber);
            cairo_fill(cr);
            ellipsePath(cr, lx, ly, 2.6, 2.6);
            setSource(cr, rgb(212, 176, 120));
            cairo_fill(cr);
            if (m.winter && row == 2 - i) {
                ellipsePath(cr, lx - 0.5, ly - 3.5, 3.5, 1.4);
                setSource(cr, m.snow);
                cairo_fill(cr);
            }
        }
    }
    ellipsePath(cr, x1 - 4, kGroundLine - 40, 9, 9);
    setSource(cr, rgb(176, 178, 184));
    cairo_fill(cr);
    // Twelve teeth at 30° steps, each a short stroke from radius 9 out to 11, angled 0.3 radians
    // ahead.
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        strokeLine(cr, x1 - 4 + std::cos(a) * 9, kGroundLine - 40 + std::sin(a) * 9, x1 - 4 + std::cos(a + 0.3) * 11,
            kGroundLine - 40 + std::sin(a + 0.3) * 11, 1.2, rgb(150, 152, 158));
    }
    ellipsePath(cr, x1 - 4, kGroundLine - 40, 2, 2);
    setSource(cr, rgb(80, 80, 86));
    cairo_fill(cr);
}

void drawSmithy(cairo_t* cr, const Materials& m) {
    const double x0 = kCentre - 46, x1 = kCentre + 46;
    groundShadow(cr, x0, x1, kGroundLine - 64, kGroundLine);
    wallFace(cr, x0, x1, 26, m, true, false);
    // An open forge front glowing orange.
    rect(cr, kCentre - 14, kGroundLine - 20, 28, 20, rgb(40, 26, 20));
    glow(cr, kCentre, kGroundLine - 8, 14, rgb(255, 140, 40, 0.8));
    rect(cr, kCentre - 15, kGroundLine - 22, 30, 3, m.timber);
    window(cr, x0 + 14, kGroundLine - 19, 8, 8, m);
    gableRoof(cr, x0, x1, 26, 60, darken(m.stone, 0.2), m, false);
    // With wall 26 and depth 60 the ridge lands at 85, so a stack from 72 to 84 stands just above
    // it.
    chimney(cr, x1 - 16, kGroundLine - 68, m, true);
    // Anvil in front.
    cairo_new_path(cr);
    cairo_move_to(cr, x1 + 2, kGroundLine - 8);
    cairo_line_to(cr, x1 + 14, kGroundLine - 8);
    cairo_line_to(cr, x1 + 11, kGroundLine - 5);
    cairo_line_to(cr, x1 + 10, kGroundLine);
    cairo_line_to(cr, x1 + 5, kGroundLine);
    cairo_line_to(cr, x1 + 5, kGroundLine - 5);
    cairo_close_path(cr);
    setSource(cr, rgb(60, 62, 70));
    cairo_fill(cr);
}

void drawWatchTower(cairo_t* cr, const Materials& m) {
    // The stone base is inset 4 on each side, 36 wide and 78 tall (top 62). The timber platform
    // covers 50 to 64, with posts every 8 pixels from 42 to 52 above it.
    const double x0 = kCentre - 22, x1 = kCentre + 22;
    groundShadow(cr, x0, x1 + 20, kGroundLine - 64, kGroundLine);
    // Stone base rising high, a wooden platform with a pointed roof on top.
    wallFace(cr, x0 + 4, x1 - 4, 78, m, true, false);
    door(cr, kCentre, 10, 16, m);
    window(cr, kCentre, kGroundLine - 52, 5, 9, m);
    rect(cr, x0 - 2, kGroundLine - 90, x1 - x0 + 4, 14, m.timber);
    for (double x = x0; x <= x1; x += 8) {
        rect(cr, x - 1, kGroundLine - 98, 2, 10, darken(m.timber, 0.2));
    }
    // The pyramid roof runs from its apex at 8 down to eaves at 44, 6 past the platform on each
    // side. The triangle from the apex to the right eave and back to 4 right of centre is shaded.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 6, kGroundLine - 96);
    cairo_line_to(cr, kCentre, kGroundLine - 132);
    cairo_line_to(cr, x1 + 6, kGroundLine - 96);
    cairo_close_path(cr);
    setSource(cr, m.roof);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kCentre, kGroundLine - 132);
    cairo_line_to(cr, x1 + 6, kGroundLine - 96);
    cairo_line_to(cr, kCentre + 4, kGroundLine - 96);
    cairo_close_path(cr);
    setSource(cr, darken(m.roof, 0.3));
    cairo_fill(cr);
    // Winter snow covers the apex and the left slope with a jagged lower edge.
    if (m.winter) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCentre, kGroundLine - 132);
        cairo_line_to(cr, kCentre - 16, kGroundLine - 106);
        cairo_line_to(cr, kCentre - 6, kGroundLine - 110);
        cairo_line_to(cr, kCentre + 4, kGroundLine - 104);
        cairo_line_to(cr, kCentre + 14, kGroundLine - 110);
        cairo_close_path(cr);
        setSource(cr, m.snow);
        cairo_fill(cr);
    }
    // Banner top at 2, so the pole rises past the apex at 8.
    banner(cr, kCentre, kGroundLine - 138, rgb(48, 84, 168));
}

void drawBuilding(cairo_t* cr, int kind, const Materials& m) {
    // Kinds 0 to 4 have their own drawers; any other value, negative ones included, draws the
    // watch tower.
    switch (kind) {
    case 0: drawCottage(cr, m); break;
    case 1: drawGreatHall(cr, m); break;
    case 2: drawBarracks(cr, m); break;
    case 3: drawLumberMill(cr, m); break;
    case 4: drawSmithy(cr, m); break;
    default: drawWatchTower(cr, m); break;
    }
}

} // namespace

bool writeBuildings(const std::filesystem::path& root, bool winter) {
    const Materials m = materials(winter);
    // This is the same relative path, summer or winter, that the battlefield sample loads.
    const std::string path = std::string("buildings/") + (winter ? "winter" : "summer") + ".png";
    // The strip is kBuildingFrame × kBuildingKinds wide and one frame tall. Each kind is
    // translated and clipped to its own frame, so overhanging shadows, props or icicles are cut at
    // the frame edge instead of landing in the next frame.
    return writeSpritePair(root, path, kBuildingFrame * kBuildingKinds, kBuildingFrame, [&](cairo_t* cr) {
        for (int kind = 0; kind < kBuildingKinds; ++kind) {
            cairo_save(cr);
            cairo_translate(cr, kind * kBuildingFrame, 0);
            cairo_rectangle(cr, 0, 0, kBuildingFrame, kBuildingFrame);
            cairo_clip(cr);
            drawBuilding(cr, kind, m);
            cairo_restore(cr);
        }
    });
}

} // namespace assetgen::world
