// Shape builders and mass properties of the convex polygons rigid bodies are
// made of. Shapes are centred on the body's origin; their vertices run the
// same way round for every builder, which the collision code relies on for
// its outward edge normals. Pure functions, any thread.
#pragma once

#include <cstdint>

#include "core/vec3.h"

// The most vertices a body has (the game's shapes have three to six). Shapes
// live inside the body, so making one allocates nothing.
constexpr int32_t MAX_BODY_VERTICES = 8;

// A convex polygon's vertices around its origin, by value.
struct BodyShape {
    Vec3 vertices[MAX_BODY_VERTICES];
    int32_t count = 0;

    Vec3& operator[](int32_t i) { return vertices[i]; }
    const Vec3& operator[](int32_t i) const { return vertices[i]; }
};

// The game's half turn is 3.1515925, not pi, and the shape and character code
// derives its other angles from it. Regular polygons built with it are
// slightly uneven (a pentagon's last gap is about 1.6 % narrower); bodies show it.
constexpr float HALF_TURN = 3.1515925f;
constexpr float QUARTER_TURN = 1.5757962f;
constexpr float EIGHTH_TURN = 0.7878981f;
constexpr float FULL_TURN = 6.303185f;

// A shape's extent along an axis: the least and greatest projection.
struct Interval {
    float min = 0.0f;
    float max = 0.0f;
};

// Projection of every vertex on `axis` (unnormalised). Needs count >= 1.
// Inline: the separating-axis test calls it for nearly every axis it tries.
inline Interval get_interval(const Vec3* vertices, int32_t count, const Vec3& axis) {
    if (count == 4) {
        // Boxes, most of what is tested: unrolled, the same extremes.
        const float d0 = dot_xy(vertices[0], axis), d1 = dot_xy(vertices[1], axis);
        const float d2 = dot_xy(vertices[2], axis), d3 = dot_xy(vertices[3], axis);
        const float low01 = d1 < d0 ? d1 : d0, low23 = d3 < d2 ? d3 : d2;
        const float high01 = d1 > d0 ? d1 : d0, high23 = d3 > d2 ? d3 : d2;
        return Interval{low23 < low01 ? low23 : low01, high23 > high01 ? high23 : high01};
    }
    Interval r;
    r.min = r.max = dot_xy(vertices[0], axis);
    for (int32_t i = 1; i < count; ++i) {
        float d = dot_xy(vertices[i], axis);
        r.min = d < r.min ? d : r.min;
        r.max = d > r.max ? d : r.max;
    }
    return r;
}

// (-w/2, -h/2), (w/2, -h/2), (w/2, h/2), (-w/2, h/2): top-left first, clockwise on screen.
BodyShape make_box(float width, float height);

// n <= 0 or beyond MAX_BODY_VERTICES gives no vertices; n = 1 the single
// vertex (0, 0, 0); otherwise vertex k sits at angle HALF_TURN/n + k *
// FULL_TURN/n on the ellipse through the box's corners.
BodyShape make_regular_polygon(int32_t n, float width, float height);

// The shape of a body of `vertex_count` vertices in a width x height box: the
// box itself for 4, else the regular polygon through its corners.
BodyShape make_body_shape(int32_t vertex_count, float width, float height);

// (hw, hh), (-hw, hh), (0, -hh): base at the bottom, apex at the top.
BodyShape make_mound_triangle(float half_width, float half_height);

// Area x density for a convex polygon around its origin; a point weighs
// 5 x density, and a segment counts as area 5.
float polygon_mass(const Vec3* vertices, int32_t n, float density);

// The textbook polygon inertia about the origin times 1.75: every body is
// 75 % harder to turn. 0 for a point or a shape with no area.
float polygon_inertia(const Vec3* vertices, int32_t n, float mass);
