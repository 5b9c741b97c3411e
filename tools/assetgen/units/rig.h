#pragma once

#include "tools/assetgen/common/color.h"

#include <cairo.h>
#include <vector>

namespace assetgen::units {

// A point or direction. Model space: x to the figure's right, y forward, z up, in battlefield pixels with the
// feet at the origin. World space: x east, y south (towards the viewer), z up.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double s);
double dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
double length(Vec3 a);
Vec3 normalized(Vec3 a);
Vec3 lerp(Vec3 a, Vec3 b, double t);

// A rotation (or any linear map), columns are the images of x, y and z.
struct Mat3 {
    Vec3 cx{1.0, 0.0, 0.0};
    Vec3 cy{0.0, 1.0, 0.0};
    Vec3 cz{0.0, 0.0, 1.0};
};

Vec3 operator*(const Mat3& m, Vec3 v);
Mat3 operator*(const Mat3& a, const Mat3& b);
Mat3 rotationX(double angle); // pitch: positive turns +z towards +y (up towards forward)
Mat3 rotationY(double angle); // roll: positive turns +z towards +x
Mat3 rotationZ(double angle); // yaw: positive turns +y towards +x (forward towards the right)
// A turn about any axis through the origin (right-handed about the normalised axis).
Mat3 rotationAbout(Vec3 axis, double angle);

// A direction hanging down (pitch 0), swung forward by pitch (pi/2 horizontal forward, pi straight up) and
// out to the side by `out` (positive to the right).
Vec3 swingDirection(double pitch, double out);

enum class PartShape { Ellipsoid, Limb, Polygon, GroundEllipse };

struct Part {
    PartShape shape = PartShape::Ellipsoid;
    Vec3 a;                  // centre, or first end of a limb
    Vec3 b;                  // second end of a limb
    Vec3 radii;              // ellipsoid semi-axes; a limb uses x at a and y at b
    Mat3 orientation;        // ellipsoid axes in model space
    std::vector<Vec3> points;
    Rgba color;
    double depthBias = 0.0;  // added to the nearness used for painting order
    bool outlined = true;
    bool shaded = true;
};

struct GlowSpot {
    Vec3 at;
    double radius = 0.0;
    Rgba color;
};

// A figure made of shaded solids, drawn back to front for any facing.
struct Model {
    std::vector<Part> parts;
    std::vector<GlowSpot> glows;

    void ball(Vec3 centre, double radius, Rgba color, double depthBias = 0.0);
    void ellipsoid(Vec3 centre, Vec3 radii, Rgba color, const Mat3& orientation = {}, double depthBias = 0.0);
    void limb(Vec3 from, Vec3 to, double fromRadius, double toRadius, Rgba color, double depthBias = 0.0);
    void polygon(std::vector<Vec3> points, Rgba color, double depthBias = 0.0);
    // Lies flat on the ground under everything else (pools, scorch marks).
    void groundEllipse(Vec3 centre, double rx, double ry, Rgba color);
    void glow(Vec3 at, double radius, Rgba color);
    // Applies a model-space transform to every part (for falls and tumbles).
    void transform(const Mat3& m, Vec3 offset = {});
    // Scales positions and sizes about the feet.
    void scaleAll(double factor);
    // Appends another model's parts and glows.
    void append(const Model& other);
};

struct ViewSettings {
    double facing = 0.0;       // radians clockwise from north
    double outlineWidth = 0.9; // silhouette outline in base pixels
    Rgba outlineColor{0.07, 0.05, 0.05, 1.0};
};

// Draws the model with its feet at the current origin of the context.
void drawModel(cairo_t* cr, const Model& model, const ViewSettings& view);

} // namespace assetgen::units
