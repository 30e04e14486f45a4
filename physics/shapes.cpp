/*
 * Builds body shapes as vertex lists around the origin and derives mass and inertia from any such
 * list; make_body_shape picks the box for four vertices and the regular polygon otherwise.
 */
#include "physics/shapes.h"

#include <cmath>

BodyShape make_box(float width, float height) {
    BodyShape v;
    v.count = 4;
    float hw = width * 0.5f, hh = height * 0.5f;
    v[0] = Vec3(-hw, -hh);
    v[1] = Vec3(hw, -hh);
    v[2] = Vec3(hw, hh);
    v[3] = Vec3(-hw, hh);
    return v;
}

BodyShape make_regular_polygon(int32_t n, float width, float height) {
    BodyShape v;
    if (n <= 0 || n > MAX_BODY_VERTICES)
        return v;
    v.count = n;
    if (n == 1)
        return v; // the single vertex at the origin
    // Dividing by the square root of 2 puts the ellipse through the box corners: at 45 degrees,
    // cos times rx is width/2, so width 2 gives rx of about 1.414.
    float rx = width / std::sqrt(2.0f);
    float ry = height / std::sqrt(2.0f);
    float theta = HALF_TURN / static_cast<float>(n);
    float step = FULL_TURN / static_cast<float>(n);
    for (int32_t k = 0; k < n; ++k) {
        v[k] = Vec3(std::cos(theta) * rx, std::sin(theta) * ry);
        theta += step;
    }
    return v;
}

BodyShape make_body_shape(int32_t vertex_count, float width, float height) {
    return vertex_count == 4 ? make_box(width, height)
                             : make_regular_polygon(vertex_count, width, height);
}

BodyShape make_mound_triangle(float half_width, float half_height) {
    BodyShape v;
    v.count = 3;
    v[0] = Vec3(half_width, half_height);
    v[1] = Vec3(-half_width, half_height);
    v[2] = Vec3(0.0f, -half_height);
    return v;
}

float polygon_mass(const Vec3* vertices, int32_t n, float density) {
    if (n < 2)
        return 5.0f * density;
    float area = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // Each term is twice the area of the triangle from the origin to one edge, so the sum
        // halved below is the polygon's area when the origin lies inside it.
        const Vec3& previous = vertices[i == 0 ? n - 1 : i - 1];
        area += std::fabs(perp_dot(previous, vertices[i]));
    }
    // A two-vertex shape is given 10 here, which the halving below turns into 5 x density.
    if (n <= 2)
        area = 10.0f;
    return area * density * 0.5f;
}

float polygon_inertia(const Vec3* vertices, int32_t n, float mass) {
    if (n <= 1)
        return 0.0f;
    float numerator = 0.0f;
    float denominator = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const Vec3& a = vertices[i == 0 ? n - 1 : i - 1];
        const Vec3& b = vertices[i];
        float c = std::fabs(perp_dot(a, b));
        // Each edge triangle adds c times its corner dot products; dividing by the total c and
        // scaling by mass/6 gives the inertia before the 1.75 factor.
        numerator += c * (dot(b, b) + dot(a, b) + dot(a, a));
        denominator += c;
    }
    // A shape without area (a segment through the origin) would divide 0 by 0.
    if (!(denominator > 0.0f))
        return 0.0f;
    return (numerator / denominator) * mass * (1.0f / 6.0f) * 1.75f;
}
