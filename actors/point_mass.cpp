/*
 * Places, steps, links and draws point masses. Verlet integration reads velocity from the two
 * positions, and link satisfaction moves positions only, so its pull becomes velocity at the next
 * integrate.
 */
#include "actors/point_mass.h"

#include <algorithm>
#include <cmath>

#include "core/colour.h"
#include "render/renderer.h"

void start(PointMass& point, const Vec3& position) {
    point.position = position;
    // Equal positions imply no motion, so the first integrate step adds gravity alone.
    point.previous_position = position;
    point.previous_dt = POINT_START_DT;
}

void integrate(PointMass& point, float dt) {
    Vec3 step;
    if (point.previous_dt > 0.0f)
        step = (point.position - point.previous_position) * (dt / point.previous_dt);
    // Drag scales the rescaled step: with dt and previous dt both 1/60 and a step of 1, it adds
    // -10 / 3600, about -0.0028.
    Vec3 acceleration = Vec3(0.0f, POINT_GRAVITY, 0.0f) + step * POINT_DRAG;
    point.previous_position = point.position;
    point.position += step + acceleration * (dt * dt);
    point.previous_dt = dt;
}

void make_link(Link& link, int32_t a, int32_t b, const PointMass* points) {
    link.first = a;
    link.second = b;
    link.natural_length = length(link, points);
    link.rest_length = link.natural_length;
}

float length(const Link& link, const PointMass* points) {
    return length(points[link.second].position - points[link.first].position);
}

void satisfy(const Link& link, PointMass* points, float dt) {
    float stiffness = link.mode == LINK_STIFF ? LINK_STIFF_STRENGTH : LINK_SOFT_STRENGTH;
    PointMass& first = points[link.first];
    PointMass& second = points[link.second];
    Vec3 d = second.position - first.position;
    float len = length(d);
    if (!(len > 0.0001f))
        return;
    // At 60 steps a second, a stiff link's factor 30 * 1/60 is 0.5. With rest 1 and length 1.1,
    // each end moves 0.05, closing the gap in one step; a soft link closes 2% of it.
    float correction = (link.rest_length - len) * stiffness * dt;
    Vec3 direction = d * (1.0f / len);
    first.position -= direction * correction;
    second.position += direction * correction;
}

void debug_draw(const Link& link, const PointMass* points, Renderer_c& renderer) {
    float len = length(link, points);
    // Strain times ten, so being a tenth off the rest length gives 1.
    float t = std::fabs(len - link.rest_length) / link.rest_length * 10.0f;
    // A link of rest length 0 (or NaN strain) shows as fully strained.
    t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
    uint32_t colour = pack_colour(t, 1.0f - t, 0.0f, 0.9f);
    renderer.add_line_vertex(true, points[link.first].position, colour);
    renderer.add_line_vertex(false, points[link.second].position, colour);
}
