/*
 * Supplies the vector and column-matrix maths used to pose figures, a Model that collects
 * primitive parts and glow spots in model space, and the cairo renderer for such a model. Builders
 * such as addQuadruped call the Model adders; models can then be moved, scaled or merged with
 * transform, scaleAll and append. drawModel turns model space into world space by the view's
 * facing and orders parts far to near by projected depth plus bias. It paints ground ellipses
 * first, then the remaining parts inside drawOutlined, and glows last. Every shape is projected by
 * a fixed orthographic camera, then filled with a shading gradient or a flat colour and optionally
 * outlined.
 */
#include "tools/assetgen/units/rig.h"

#include "tools/assetgen/common/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::units {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 normalized(Vec3 a) {
    const double l = length(a);
    // Vectors shorter than 1e-9 give the up axis (0, 0, 1) rather than dividing by almost zero, so
    // the result is always of unit length.
    return l > 1e-9 ? a * (1.0 / l) : Vec3{0.0, 0.0, 1.0};
}
Vec3 lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

// Mat3 holds its columns cx, cy, cz, and a vector maps to their sum weighted by its components. A
// product of two matrices applies b first, then a, column by column.
Vec3 operator*(const Mat3& m, Vec3 v) { return m.cx * v.x + m.cy * v.y + m.cz * v.z; }
Mat3 operator*(const Mat3& a, const Mat3& b) { return {a * b.cx, a * b.cy, a * b.cz}; }

// Each rotation's columns are the turned basis vectors; it keeps its own axis fixed and mixes the
// other two by the angle's cosine and sine.
Mat3 rotationX(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {{1.0, 0.0, 0.0}, {0.0, c, -s}, {0.0, s, c}};
}
Mat3 rotationY(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {{c, 0.0, -s}, {0.0, 1.0, 0.0}, {s, 0.0, c}};
}
Mat3 rotationZ(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}};
}

// Turns each basis vector about the unit axis k to form the columns; an axis too short to
// normalize becomes z, as in normalized.
Mat3 rotationAbout(Vec3 axis, double angle) {
    const Vec3 k = normalized(axis);
    const double c = std::cos(angle), s = std::sin(angle);
    auto turn = [&](Vec3 v) { return v * c + cross(k, v) * s + k * (dot(k, v) * (1.0 - c)); };
    return {turn({1.0, 0.0, 0.0}), turn({0.0, 1.0, 0.0}), turn({0.0, 0.0, 1.0})};
}

// Gives a unit vector: (0, 0) points straight down, pitch leans it towards +y and out leans it
// towards +x. For example, pitch π/2 with out 0 gives (0, 1, 0).
Vec3 swingDirection(double pitch, double out) {
    return {std::sin(out), std::sin(pitch) * std::cos(out), -std::cos(pitch) * std::cos(out)};
}

// A ball is an ellipsoid with three equal radii and a default-constructed orientation.
void Model::ball(Vec3 centre, double radius, Rgba color, double depthBias) {
    ellipsoid(centre, {radius, radius, radius}, color, {}, depthBias);
}

void Model::ellipsoid(Vec3 centre, Vec3 radii, Rgba color, const Mat3& orientation, double depthBias) {
    Part part;
    part.shape = PartShape::Ellipsoid;
    part.a = centre;
    part.radii = radii;
    part.orientation = orientation;
    part.color = color;
    part.depthBias = depthBias;
    parts.push_back(std::move(part));
}

// The end radii go in radii.x and radii.y; radii.z is set to zero and not read when drawing.
void Model::limb(Vec3 from, Vec3 to, double fromRadius, double toRadius, Rgba color, double depthBias) {
    Part part;
    part.shape = PartShape::Limb;
    part.a = from;
    part.b = to;
    part.radii = {fromRadius, toRadius, 0.0};
    part.color = color;
    part.depthBias = depthBias;
    parts.push_back(std::move(part));
}

void Model::polygon(std::vector<Vec3> points, Rgba color, double depthBias) {
    Part part;
    part.shape = PartShape::Polygon;
    part.points = std::move(points);
    part.color = color;
    part.depthBias = depthBias;
    parts.push_back(std::move(part));
}

// Ground ellipses are flat-filled without outline or shading, keep the default depth bias, and are
// left in place by transform.
void Model::groundEllipse(Vec3 centre, double rx, double ry, Rgba color) {
    Part part;
    part.shape = PartShape::GroundEllipse;
    part.a = centre;
    part.radii = {rx, ry, 0.0};
    part.color = color;
    part.outlined = false;
    part.shaded = false;
    parts.push_back(std::move(part));
}

void Model::glow(Vec3 at, double radius, Rgba color) {
    glows.push_back({at, radius, color});
}

void Model::transform(const Mat3& m, Vec3 offset) {
    for (Part& part : parts) {
        // Ground ellipses are skipped, so they stay where they were placed while the figure moves.
        if (part.shape == PartShape::GroundEllipse) {
            continue;
        }
        part.a = m * part.a + offset;
        part.b = m * part.b + offset;
        // Pre-multiplying applies the new turn after the part's own orientation.
        part.orientation = m * part.orientation;
        for (Vec3& p : part.points) {
            p = m * p + offset;
        }
    }
    for (GlowSpot& spot : glows) {
        spot.at = m * spot.at + offset;
    }
}

// Scales about the origin, ground ellipses included. Orientations stay as they are, since a
// uniform scale turns nothing.
void Model::scaleAll(double factor) {
    for (Part& part : parts) {
        part.a = part.a * factor;
        part.b = part.b * factor;
        part.radii = part.radii * factor;
        for (Vec3& p : part.points) {
            p = p * factor;
        }
    }
    for (GlowSpot& spot : glows) {
        spot.at = spot.at * factor;
        spot.radius *= factor;
    }
}

// Appended parts come after this model's own, so where depths tie, the stable sort in drawModel
// paints them on top.
void Model::append(const Model& other) {
    parts.insert(parts.end(), other.parts.begin(), other.parts.end());
    glows.insert(glows.end(), other.glows.begin(), other.glows.end());
}

namespace {

// The camera looks down from the south at 30 degrees above the horizon (orthographic).
constexpr double kSinElevation = 0.5;
constexpr double kCosElevation = 0.8660254037844386;

struct Screen {
    double x = 0.0;
    double y = 0.0;
};

// Screen x is world x. Screen y grows with world y and falls with height: (0, 10, 0) lands at y 5,
// and (0, 0, 10) lands at y −8.66.
Screen project(Vec3 world) {
    return {world.x, world.y * kSinElevation - world.z * kCosElevation};
}

// The component towards the camera; larger is nearer. (0, 10, 0) gives 8.66 and (0, 0, 10) gives
// 5.
double nearness(Vec3 world) {
    return world.y * kCosElevation + world.z * kSinElevation;
}

Rgba outlineOf(Rgba color) {
    // The outline is a darkened copy, 0.2 more opaque up to 1; the 0.85 alpha of tone::kBlood
    // becomes 1.
    return withAlpha(darken(color, 0.62), std::min(1.0, color.a + 0.2));
}

// One part with its sort key, which is its projected depth plus its depthBias.
struct Placed {
    const Part* part = nullptr;
    double depth = 0.0;
    std::size_t order = 0;
};

// Light, base and dark stops of a part's shading gradient, all at the part's own opacity.
void addShadeStops(cairo_pattern_t* gradient, Rgba base, double lift, double drop) {
    const Rgba light = lighten(base, lift), dark = darken(base, drop);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, light.r, light.g, light.b, base.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, dark.r, dark.g, dark.b, base.a);
}

// Fills the current path, with the shading gradient when there is one (and releases it), else in the part's
// flat colour; then outlines it and clears the path.
void fillAndOutline(cairo_t* cr, const Part& part, cairo_pattern_t* shade) {
    if (shade != nullptr) {
        cairo_set_source(cr, shade);
        // fill_preserve keeps the path for the stroke. The gradient is destroyed here, so callers
        // must not use it afterwards.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
    } else {
        setSource(cr, part.color);
        cairo_fill_preserve(cr);
    }
    if (part.outlined) {
        setSource(cr, outlineOf(part.color));
        cairo_set_line_width(cr, 0.55);
        cairo_stroke(cr);
    }
    // Clears the path for the next part whether or not it was stroked.
    cairo_new_path(cr);
}

void drawEllipsoid(cairo_t* cr, const Part& part, const Mat3& toWorld) {
    const Vec3 centre = toWorld * part.a;
    const Mat3 axes = toWorld * part.orientation;
    const Screen c = project(centre);
    // The outline of an orthographically projected ellipsoid is the ellipse whose covariance is the sum of
    // the projected semi-axes' outer products.
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    // The semi-axes are the oriented axes times the radii. Projection is linear, so the centre's
    // offset plays no part in the ellipse's shape.
    const Vec3 semi[3] = {axes.cx * part.radii.x, axes.cy * part.radii.y, axes.cz * part.radii.z};
    for (const Vec3& axis : semi) {
        const Screen p = project(axis);
        sxx += p.x * p.x;
        sxy += p.x * p.y;
        syy += p.y * p.y;
    }
    // l1 and l2 are the eigenvalues of that covariance, that is, the squared screen radii. The
    // root and l2 are floored so rounding cannot give a NaN or a zero scale. For radius-3
    // semi-axes along x, y and z, sxx is 9, syy is 2.25 + 6.75 = 9 and sxy is 0, so both radii are
    // 3 and the ball stays a circle.
    const double trace = sxx + syy;
    const double det = sxx * syy - sxy * sxy;
    const double root = std::sqrt(std::max(0.0, trace * trace / 4.0 - det));
    const double l1 = trace / 2.0 + root, l2 = std::max(1e-6, trace / 2.0 - root);
    // (sxy, l1 − sxx) is the major eigenvector, and its angle tilts the ellipse. With no cross
    // term, the larger of sxx and syy picks a flat or upright major axis.
    const double angle = std::abs(sxy) > 1e-9 ? std::atan2(l1 - sxx, sxy) : (sxx >= syy ? 0.0 : std::numbers::pi / 2);
    const double rx = std::sqrt(l1), ry = std::sqrt(l2);

    // The unit circle is laid down under the scaled transform, and the state is restored before
    // stroking. The path keeps its ellipse shape while the outline width is not scaled.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_restore(cr);

    cairo_pattern_t* shade = nullptr;
    // A radial gradient with its bright focus up and left of centre. The outer radius is 1.35
    // times the ellipse's larger half-extent, so it reaches past the far rim.
    if (part.shaded) {
        const double hx = std::sqrt(sxx), hy = std::sqrt(syy);
        const double radius = std::max(hx, hy) * 1.35;
        shade = cairo_pattern_create_radial(c.x - 0.35 * hx, c.y - 0.45 * hy, 0.0, c.x - 0.2 * hx, c.y - 0.25 * hy,
                                            radius);
        addShadeStops(shade, part.color, 0.32, 0.32);
    }
    fillAndOutline(cr, part, shade);
}

void drawLimb(cairo_t* cr, const Part& part, const Mat3& toWorld) {
    const Screen a = project(toWorld * part.a);
    const Screen b = project(toWorld * part.b);
    const double ra = part.radii.x, rb = part.radii.y;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    cairo_new_path(cr);
    // When one end circle lies inside the other, the hull is just the bigger circle.
    if (d <= std::abs(ra - rb) + 1e-6) {
        const bool aBigger = ra >= rb;
        cairo_arc(cr, aBigger ? a.x : b.x, aBigger ? a.y : b.y, std::max(ra, rb), 0.0, 2.0 * std::numbers::pi);
    } else {
        // The hull of the two end circles: the tangent lines meet the circles at the angle phi off the axis.
        const double axis = std::atan2(dy, dx);
        // Equal radii give phi π/2, a capsule of two half circles. With ra 2, rb 1 and d 4, phi is
        // about 1.32, so the a arc spans about 209° and the b arc about 151°. Each cairo_arc joins
        // the current point with a straight line, which draws the tangent segments.
        const double phi = std::acos(std::clamp((ra - rb) / d, -1.0, 1.0));
        cairo_arc(cr, a.x, a.y, ra, axis + phi, axis + 2.0 * std::numbers::pi - phi);
        cairo_arc(cr, b.x, b.y, rb, axis - phi, axis + phi);
        cairo_close_path(cr);
    }
    cairo_pattern_t* shade = nullptr;
    if (part.shaded && d > 1e-6) {
        // Lit from the upper left: the side of the limb facing that way is brighter.
        double nx = -dy / d, ny = dx / d;
        // Flips the normal towards the upper left, so the light stop at the gradient's start falls
        // on that side.
        if (nx * -0.6 + ny * -0.8 < 0.0) {
            nx = -nx;
            ny = -ny;
        }
        const double r = std::max(ra, rb);
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        // The gradient runs across the limb at its midpoint, over twice the larger radius.
        shade = cairo_pattern_create_linear(mx + nx * r, my + ny * r, mx - nx * r, my - ny * r);
        addShadeStops(shade, part.color, 0.28, 0.3);
    }
    fillAndOutline(cr, part, shade);
}

void drawPolygon(cairo_t* cr, const Part& part, const Mat3& toWorld) {
    // Fewer than three points give neither a face nor a normal, so nothing is drawn.
    if (part.points.size() < 3) {
        return;
    }
    std::vector<Vec3> world;
    world.reserve(part.points.size());
    for (const Vec3& p : part.points) {
        world.push_back(toWorld * p);
    }
    Rgba color = part.color;
    if (part.shaded) {
        // The normal comes from the first three points and is turned to face the camera, so
        // winding order does not change the shade.
        Vec3 normal = normalized(cross(world[1] - world[0], world[2] - world[0]));
        const Vec3 towardsViewer{0.0, kCosElevation, kSinElevation};
        if (dot(normal, towardsViewer) < 0.0) {
            normal = normal * -1.0;
        }
        const Vec3 light = normalized(Vec3{-0.45, 0.35, 0.82});
        // Brightness runs from 0.72 for faces turned from the light up to 1.14 for faces square to
        // it. A face pointing straight up gets about 0.72 + 0.42 × 0.82 ≈ 1.07.
        color = scaled(color, 0.72 + 0.42 * std::max(0.0, dot(normal, light)));
    }
    cairo_new_path(cr);
    for (std::size_t i = 0; i < world.size(); ++i) {
        const Screen s = project(world[i]);
        if (i == 0) {
            cairo_move_to(cr, s.x, s.y);
        } else {
            cairo_line_to(cr, s.x, s.y);
        }
    }
    cairo_close_path(cr);
    setSource(cr, color);
    cairo_fill_preserve(cr);
    if (part.outlined) {
        // The outline comes from the part's own colour, not the shaded one.
        setSource(cr, outlineOf(part.color));
        cairo_set_line_width(cr, 0.55);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void drawGroundEllipse(cairo_t* cr, const Part& part, const Mat3& toWorld) {
    const Screen c = project(toWorld * part.a);
    cairo_new_path(cr);
    // With kSinElevation 0.5 the factor is 1, so radii.y is used unchanged as the screen
    // half-height.
    ellipsePath(cr, c.x, c.y, part.radii.x, part.radii.y * kSinElevation * 2.0);
    setSource(cr, part.color);
    cairo_fill(cr);
}

// The sort depth is taken at the ellipsoid's centre, the limb's midpoint or the polygon's mean
// point, each in world space.
double partDepth(const Part& part, const Mat3& toWorld) {
    switch (part.shape) {
    case PartShape::Ellipsoid:
        return nearness(toWorld * part.a);
    case PartShape::Limb:
        return nearness(toWorld * lerp(part.a, part.b, 0.5));
    case PartShape::Polygon: {
        Vec3 sum;
        for (const Vec3& p : part.points) {
            sum = sum + p;
        }
        // The max keeps an empty point list from dividing by zero.
        return nearness(toWorld * (sum * (1.0 / std::max<std::size_t>(1, part.points.size()))));
    }
    case PartShape::GroundEllipse:
        // Ground ellipses sort before every other part.
        return -1e9;
    }
    return 0.0;
}

} // namespace

void drawModel(cairo_t* cr, const Model& model, const ViewSettings& view) {
    // Model forward (+y) turns to the facing: north is world −y, east world +x.
    const double c = std::cos(view.facing), s = std::sin(view.facing);
    // The columns map model axes to world axes. At facing 0, model +y goes to world −y (north) and
    // +x stays +x. At facing π/2, model +y goes to +x (east).
    const Mat3 toWorld{{c, s, 0.0}, {s, -c, 0.0}, {0.0, 0.0, 1.0}};

    std::vector<Placed> placed;
    placed.reserve(model.parts.size());
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        placed.push_back({&model.parts[i], partDepth(model.parts[i], toWorld) + model.parts[i].depthBias, i});
    }
    // Ascending depth paints far parts first; the stable sort keeps equal-depth parts in the order
    // they were added.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });

    // Ground marks go under the outlined figure.
    for (const Placed& p : placed) {
        // Ground ellipses are painted in their own pass, outside drawOutlined.
        if (p.part->shape == PartShape::GroundEllipse) {
            drawGroundEllipse(cr, *p.part, toWorld);
        }
    }
    // Every other part is painted inside this callback, in the sorted far-to-near order.
    drawOutlined(cr, view.outlineColor, view.outlineWidth, [&] {
        for (const Placed& p : placed) {
            switch (p.part->shape) {
            case PartShape::Ellipsoid:
                drawEllipsoid(cr, *p.part, toWorld);
                break;
            case PartShape::Limb:
                drawLimb(cr, *p.part, toWorld);
                break;
            case PartShape::Polygon:
                drawPolygon(cr, *p.part, toWorld);
                break;
            case PartShape::GroundEllipse:
                break;
            }
        }
    });
    // Glows go over the finished figure in the order they were added, without depth sorting.
    for (const GlowSpot& spot : model.glows) {
        const Screen at = project(toWorld * spot.at);
        glow(cr, at.x, at.y, spot.radius, spot.color);
    }
}

} // namespace assetgen::units
